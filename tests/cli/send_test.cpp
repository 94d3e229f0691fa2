/*
 * Checks the "send" command, which codes mode, N_F and N_Q for filters A and B into byte writes to
 * a parallel port. --dry-run prints the writes and the register state they leave, as JSON or text,
 * and never touches a port. Refused values exit with kRefused, a missing port with kPortError and
 * bad options with kUsage. One worked example pins the exact output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "run_cli.h"

namespace zqf::cli {
namespace {

// Both filters' settings; the dry-run tests pin the exact writes and register values these
// produce.
const std::vector<std::string> kWorkedExample{"send",   "--mode-a", "1",        "--nf-a", "10",
                                              "--nq-a", "100",      "--mode-b", "3",      "--nf-b",
                                              "5",      "--nq-b",   "64"};

// Takes the base list by value and appends to it, so kWorkedExample itself stays unchanged.
std::vector<std::string> with(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

TEST(CliSend, DryRunJsonListsTheFortyEightWritesAndWhatTheChipWouldHold) {
    const Result r = runCli(with(kWorkedExample, {"--dry-run", "--json"}));
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(r.err, "");
    // The 48 writes are 16 triples, one for each of the 16 register values shown. "filter_a" and
    // "filter_b" echo the settings as numbers.
    EXPECT_EQ(r.out,
              "{\"events\": [], \"writes\": [1, 0, 1, 13, 12, 13, 21, 20, 21, 25, 24, 25, 33, 32, "
              "33, 43, 42, 43, 53, 52, 53, 59, 58, 59, 67, 66, 67, 75, 74, 75, 83, 82, 83, 89, 88, "
              "89, 97, 96, 97, 105, 104, 105, 113, 112, 113, 123, 122, 123], "
              "\"chip\": {\"registers\": [0, 2, 2, 0, 0, 1, 2, 1, 1, 1, 1, 0, 0, 0, 0, 1], "
              "\"filter_a\": {\"mode\": 1, \"n_f\": 10, \"n_q\": 100}, "
              "\"filter_b\": {\"mode\": 3, \"n_f\": 5, \"n_q\": 64}}}\n");
}

TEST(CliSend, DryRunTextShowsEachByteAndItsStrobe) {
    const Result r = runCli(with(kWorkedExample, {"--dry-run"}));
    EXPECT_EQ(r.status, kOk);
    // A text row gives the register index, its byte, then the three writes that strobe it; rows 0
    // and 15 are the first and last triples.
    EXPECT_NE(r.out.find("      0     1  1 0 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("     15   123  123 122 123\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Filter B: mode 3, N_F 5, N_Q 64\n"), std::string::npos) << r.out;
}

TEST(CliSend, RefusalExitsWithOneAndWritesNothing) {
    // An empty value after "--nq-b=" is not a usage error: the run is refused with a message event
    // and an empty writes list.
    const Result json = runCli({"send", "--mode-a", "10", "--nf-a", "1", "--nq-a", "1", "--mode-b",
                                "5", "--nf-b", "1", "--nq-b=", "--dry-run", "--json"});
    EXPECT_EQ(json.status, kRefused);
    EXPECT_EQ(json.out,
              "{\"events\": [{\"kind\": \"message\", \"caption\": \"Value Error\", \"text\": "
              "\"Values must be numerical!\"}], \"writes\": []}\n");
    // N_F of -1 is outside 0 to 63. In text mode the refusal goes to standard error with an
    // "Error: " prefix, and nothing goes to standard output.
    const Result text = runCli({"send", "--mode-a", "1", "--nf-a=-1", "--nq-a", "1", "--mode-b",
                                "1", "--nf-b", "1", "--nq-b", "1", "--dry-run"});
    EXPECT_EQ(text.status, kRefused);
    EXPECT_EQ(text.err, "Error: Enter a value between 0 and 63 for Ratios!\n");
    EXPECT_EQ(text.out, "");
}

TEST(CliSend, WithoutAParallelPortExitsThreeWithOneClearMessage) {
    // This machine has no /dev/parport0 (and ioperm is refused or unavailable); a device path
    // that cannot exist gives the same answer wherever the test runs.
    for (const auto& way :
         std::vector<std::vector<std::string>>{{"--device", "/nonexistent/parport9"}, {}}) {
        auto args = kWorkedExample;
        args.insert(args.end(), way.begin(), way.end());
        // The default-device case is skipped where /dev/parport0 can be opened, because there the
        // send might reach a real port.
        if (way.empty() && std::ifstream("/dev/parport0").good()) continue;
        const Result r = runCli(args);
        EXPECT_EQ(r.status, kPortError) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The single line must start with the port error, name the parport_pc module and say that
        // nothing reached the chip.
        EXPECT_EQ(r.err.rfind("Port Error: Cannot use the parallel port", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("parport_pc"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Nothing was sent to the chip."), std::string::npos) << r.err;
    }
}

TEST(CliSend, UsageErrorsExitWithTwo) {
    // These cases use incomplete settings, --raw-io or --device with --dry-run, a value given to
    // the --dry-run flag, and --part, which send does not take.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"send", "--mode-a", "1"},
             with(kWorkedExample, {"--dry-run", "--raw-io"}),
             with(kWorkedExample, {"--device", "/dev/parport0", "--dry-run"}),
             with(kWorkedExample, {"--dry-run=yes"}),
             with(kWorkedExample, {"--part", "ZQF317"})}) {
        expectUsageError(args);
    }
}

}  // namespace
}  // namespace zqf::cli
