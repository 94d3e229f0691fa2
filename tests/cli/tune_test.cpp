#include <gtest/gtest.h>

#include "run_cli.h"

namespace zqf::cli {
namespace {

std::vector<std::string> tune(std::vector<std::string> more) {
    std::vector<std::string> args = {"tune", "--part", "ZQF317", "--type", "lp"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CliTune, JsonListsTheCandidatesBestFirstWithTheSearchedRange) {
    const Result r = runCli(tune({"--clock-min", "140000", "--clock-max", "160000",
                                  "--clock-source", "divider:16000000", "--top", "2", "--json"}));
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.err, "");
    // 16 MHz / 107 is the divider clock of the range that codes both centres closest.
    EXPECT_TRUE(contains(r.out,
                         "{\"events\": [], \"candidates\": [{\"fclk\": 149532.703125, "
                         "\"fclk_text\": \"149532.7\", \"worst_fo_error_pct\": 0.00438"))
        << r.out;
    EXPECT_TRUE(contains(r.out, "\"divisor\": 107}")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"slot\": \"1B\", \"fo\": 1303.99045"));
    EXPECT_TRUE(contains(r.out, "\"chip\": {\"meets\": false"));
    EXPECT_TRUE(contains(r.out,
                         "\"searched\": {\"clock_min\": 140000, \"clock_max\": 160000, "
                         "\"source\": \"divider:16000000\"}}\n"));
}

// Both sections share one centre, so every range codes it exactly and the Q errors tie too:
// the chip curve's margin, best at the fastest clock, decides.
TEST(CliTune, TextShowsOneRowPerCandidateWithItsVerdicts) {
    const Result r = runCli(tune({"--clock-min", "140000", "--clock-max", "160000", "--top", "1"}));
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find("    ideal")),
              "Clocks 140000 Hz to 160000 Hz, source any, 11 ranges of constant codes\n"
              "Clock (Hz)     Worst Fo err  Worst Q err   N_F / N_Q\n"
              "159767.66      0.0000 %      0.4046 %      14/9, 14/79\n");
    EXPECT_TRUE(contains(r.out, "    chip: "));
}

TEST(CliTune, CompensationAnswersThePromptsAndIsReported) {
    const Result r = runCli({"tune", "--part", "ZQF317", "--type", "ap", "--clock-min", "135000",
                             "--clock-max", "165000", "--compensate", "--top", "1", "--json"});
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_TRUE(contains(r.out, "\"answers_fo\": [\"")) << r.out;
    EXPECT_FALSE(contains(r.out, "\"answers_fo\": [\"0\"]")) << r.out;
}

TEST(CliTune, RefusalsAndUsageErrors) {
    expectUsageError(tune({"--clock-source", "crystal"}));
    expectUsageError(tune({"--top", "0"}));
    expectUsageError(tune({"--clock-min", "abc"}));
    // A design that ends on a refusal searches nothing.
    const Result refused = runCli(tune({"--fclk", "1"}));
    EXPECT_EQ(refused.status, kRefused);
    EXPECT_EQ(refused.out, "");
    // A range no clock of which codes the sections says so.
    const Result empty = runCli(tune({"--clock-min", "1000", "--clock-max", "2000"}));
    EXPECT_EQ(empty.status, kRefused);
    EXPECT_TRUE(contains(empty.err, "within N_F 1 to 63")) << empty.err;
}

}  // namespace
}  // namespace zqf::cli
