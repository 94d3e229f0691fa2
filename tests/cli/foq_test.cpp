/*
 * Runs the foq command, which takes a clock, a centre frequency and a Q for each of filters A and
 * B and reports an N for the ratio and an N for Q per filter. The tests pin the default JSON, a
 * refusal that still stores the typed modes with zero codes, part limits noted as warnings rather
 * than events, the order in which --answer values meet the error prompts, and the text layout with
 * messages on the error side. Each test builds its own argument list and compares either whole
 * outputs or substrings found with contains.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "run_cli.h"

namespace zqf::cli {
namespace {

// With defaults alone both filters are in mode 1 with ratio code 21, Q codes 79 for A and 10 for
// B, and the stored map repeats the same codes.
TEST(CliFoq, DefaultsGiveTheScreensResultsAsJson) {
    const Result r = runCli({"foq", "--part", "ZQF317", "--json"});
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "{\"events\": [], \"warnings\": [], \"n_ratio_a\": [\"21\"], \"n_q_a\": [\"79\"], "
              "\"n_ratio_b\": [\"21\"], \"n_q_b\": [\"10\"], \"sc_error\": false, "
              "\"stored\": {\"ModeA\": 1, \"ModeB\": 1, \"NRatioA\": 21, \"NRatioB\": 21, "
              "\"NQA\": 79, \"NQB\": 10}}\n");
}

// Q 0.5 in filter A is refused with the Deactivation message; every list is empty and every stored
// code 0, but ModeB keeps the typed 3 while ModeA stays 1.
TEST(CliFoq, RefusalExitsWithOneAndKeepsTheTypedModes) {
    const Result r = runCli({"foq", "--part", "ZQF317", "--q-a", "0.5", "--mode-b=3", "--json"});
    EXPECT_EQ(r.status, kRefused);
    EXPECT_EQ(
        r.out,
        "{\"events\": [{\"kind\": \"message\", \"caption\": \"Deactivation\", \"text\": "
        "\"Q=0.5 in Filter A deactivates BOTH filters, only achievable in Filter B\"}], "
        "\"warnings\": [], \"n_ratio_a\": [], \"n_q_a\": [], \"n_ratio_b\": [], \"n_q_b\": [], "
        "\"sc_error\": false, "
        "\"stored\": {\"ModeA\": 1, \"ModeB\": 3, \"NRatioA\": 0, \"NRatioB\": 0, "
        "\"NQA\": 0, \"NQB\": 0}}\n");
}

// ZQF317 with a 4 MHz clock and a 30 kHz centre: codes, and a note beside the events (no box).
TEST(CliFoq, PartLimitsAreNotedAsWarnings) {
    // A 4 MHz clock and a 30 kHz centre are above the 400000 Hz and 4000 Hz named in the note, yet
    // the codes are still worked out and printed.
    const std::vector<std::string> args = {"foq",     "--part", "ZQF317", "--fclk-a",
                                           "4000000", "--fo-a", "30000"};
    const std::string note =
        "Filter A: clock 4000000 Hz and centre 30000 Hz are above the ZQF317 limits of 400000 Hz "
        "and 4000 Hz for mode 1 with N for Q 79 (see Table 1 in Datasheet)";
    std::vector<std::string> json = args;
    json.push_back("--json");
    const Result r = runCli(json);
    EXPECT_EQ(r.status, kOk);
    EXPECT_TRUE(contains(r.out, "{\"events\": [], \"warnings\": [\"" + note +
                                    "\"], \"n_ratio_a\": [\"21\"], \"n_q_a\": [\"79\"]"))
        << r.out;

    // Without --json the same note follows the N for Q row on standard output, and the error text
    // stays empty because no box is raised.
    const Result text = runCli(args);
    EXPECT_EQ(text.status, kOk);
    EXPECT_EQ(text.err, "");
    EXPECT_TRUE(contains(text.out, "N for Q =                79       10\n" + note + "\n"))
        << text.out;
}

// The two answers go to filter A's two prompts; filter B's two prompts then take the offered 0,
// giving four prompts and two zero answers.
TEST(CliFoq, AnswersFeedThePromptsInOrderThenTheOfferedZero) {
    const Result r = runCli(
        {"foq", "--part", "ZQF318", "--sc-error", "--answer", "10", "--answer", "10", "--json"});
    EXPECT_EQ(r.status, kOk);
    // The expected prompt holds a run of 45 spaces between its sentences, rebuilt here rather than
    // typed out.
    const std::string spaces45(45, ' ');
    EXPECT_TRUE(contains(r.out,
                         "{\"kind\": \"prompt\", \"title\": \"Error Correction\", "
                         "\"prompt\": \"Please enter value of percentage error for Q in "
                         "Filter A due to switching capacitors." +
                             spaces45 + "Q is 1.31 and the Ratio is 133.33\", \"answer\": \"10\"}"))
        << r.out;
    // Each loop restarts its search one past the last match, so it counts every occurrence of its
    // pattern in the output.
    std::size_t prompts = 0, zeros = 0;
    for (auto at = r.out.find("\"kind\": \"prompt\""); at != std::string::npos;
         at = r.out.find("\"kind\": \"prompt\"", at + 1))
        ++prompts;
    for (auto at = r.out.find("\"answer\": \"0\"}"); at != std::string::npos;
         at = r.out.find("\"answer\": \"0\"}", at + 1))
        ++zeros;
    EXPECT_EQ(prompts, 4u);
    EXPECT_EQ(zeros, 2u);  // Filter B's prompts take the offered 0
    // Answered prompts and offered zeros raise no message event.
    EXPECT_FALSE(contains(r.out, "\"kind\": \"message\""));
    EXPECT_TRUE(contains(r.out, "\"n_ratio_a\": [\"30\"], \"n_q_a\": [\"83\"]"));
    EXPECT_TRUE(contains(r.out, "\"sc_error\": true"));
}

// The empty answer is recorded as null and followed by the No % Error message for Q of filter A,
// and the next prompt still comes after it.
TEST(CliFoq, EmptyAnswerIsACancelReportedAsNoError) {
    const Result r = runCli({"foq", "--part", "ZQF319", "--sc-error", "--answer=", "--json"});
    EXPECT_EQ(r.status, kOk);
    EXPECT_TRUE(contains(r.out,
                         "\"answer\": null}, {\"kind\": \"message\", \"caption\": "
                         "\"No % Error\", \"text\": \"No %error calculated for Q, Filter "
                         "A\"}, {\"kind\": \"prompt\""))
        << r.out;
}

// The text layout is a header naming the two filters and two rows with the values aligned under
// them; with mode A set to 2, filter A's codes move to 56 and 59.
TEST(CliFoq, TextShowsTheListsAndMessagesOnStandardError) {
    const Result ok = runCli({"foq", "--part", "ZQF317", "--mode-a", "2"});
    EXPECT_EQ(ok.status, kOk);
    EXPECT_EQ(ok.out,
              "                   Filter A Filter B\n"
              "N for the Ratio =        56       21\n"
              "N for Q =                59       10\n");
    EXPECT_EQ(ok.err, "");

    // Three faults at once, but only the non-numeric --fo-b message appears, so that check comes
    // ahead of the other two.
    const Result refused =
        runCli({"foq", "--part", "ZQF317", "--q-a", "100", "--fclk-a=-400000", "--fo-b", "abc"});
    EXPECT_EQ(refused.status, kRefused);
    EXPECT_EQ(refused.err, "Value Error: Values must be numerical!\n");

    // Without --fo-b both remaining messages appear, one line each, the Q one before the ratio
    // one; the 79 check shows no code list was printed.
    const Result twoMessages =
        runCli({"foq", "--part", "ZQF317", "--q-a", "100", "--fclk-a=-400000"});
    EXPECT_EQ(twoMessages.status, kRefused);
    EXPECT_EQ(twoMessages.err,
              "Error: Enter a Q value between 0.5 and 64 for Filter A!\n"
              "Error: Frequency Ratio(Fclk/Fo) must be between 100.53 and 199.49 for Filter A!\n");
    EXPECT_FALSE(contains(twoMessages.out, "79"));
}

// Each list must be a usage error: no part, an unknown part, an option foq lacks, a value left out
// or followed straight by another option, a repeated option, or a value given to a flag.
TEST(CliFoq, UsageErrorsExitWithTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"foq"},
             {"foq", "--part", "ZQF320"},
             {"foq", "--part", "ZQF317", "--mode", "1"},
             {"foq", "--part", "ZQF317", "--fo-a"},
             {"foq", "--part", "ZQF317", "--fo-a", "--json"},
             {"foq", "--part", "ZQF317", "--q-a", "1", "--q-a", "2"},
             {"foq", "--part", "ZQF317", "--sc-error=yes"}}) {
        expectUsageError(args);
    }
}

}  // namespace
}  // namespace zqf::cli
