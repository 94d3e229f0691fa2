// SPDX-License-Identifier: GPL-3.0-or-later
// How zqfcalc reads its command line: help at every level, the version, and the forms a value
// may take.
#include <gtest/gtest.h>

#include <cctype>

#include "run_cli.h"

namespace zqf::cli {
namespace {

// Each case runs one help request and needs success, an empty error text and every listed piece
// somewhere in the output; the pieces are substrings, so the usage text may grow or be reordered
// without breaking the test.
TEST(CliCommandLine, HelpAtEveryLevelPrintsThatLevelsUsage) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> shows;
    } cases[] = {
        {{"--help"}, {"Usage: zqfcalc", "design", "foq", "matrix", "profile", "send", "--version"}},
        {{"-h"}, {"Usage: zqfcalc", "design", "send"}},
        {{"help"}, {"Usage: zqfcalc", "design", "send"}},
        {{"help", "foq"}, {"Usage: zqfcalc foq", "--fo-a", "3000", "--answer"}},
        {{"design", "--help"}, {"Usage: zqfcalc design", "--type", "--ripple", "--fit-fp"}},
        // Anywhere on the line, even where a value was expected.
        {{"design", "--part", "ZQF317", "--fclk", "-h"}, {"Usage: zqfcalc design", "--atten"}},
        {{"matrix", "-h"}, {"Usage: zqfcalc matrix", "--nq-b"}},
        {{"send", "--help"}, {"Usage: zqfcalc send", "--dry-run", "--device"}},
        {{"profile", "--json", "--help"}, {"Usage: zqfcalc profile", "--part"}},
    };
    // c.args[0] in the failure message tells which case failed, since several cases share the same
    // first word.
    for (const auto& c : cases) {
        const Result r = runCli(c.args);
        EXPECT_EQ(r.status, kOk) << c.args[0];
        EXPECT_EQ(r.err, "");
        for (const std::string& piece : c.shows) EXPECT_TRUE(contains(r.out, piece)) << r.out;
    }
}

// The whole output must be "zqfcalc ", a version made only of digits and dots that starts with a
// digit, and one newline.
TEST(CliCommandLine, VersionIsOneLine) {
    const Result r = runCli({"--version"});
    EXPECT_EQ(r.status, kOk);
    const std::string prefix = "zqfcalc ";
    // The size check comes first so the substr below has a non-negative length and front() has a
    // character to read: an output of just "zqfcalc \n" would leave the version empty.
    ASSERT_GT(r.out.size(), prefix.size() + 1) << r.out;
    // This takes everything between the prefix and the last character; the equality below then
    // proves the output starts with the prefix and ends with a newline, and the digit check keeps
    // any second newline out of the version.
    const std::string version = r.out.substr(prefix.size(), r.out.size() - prefix.size() - 1);
    EXPECT_EQ(r.out, prefix + version + "\n");
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.front())) &&
                version.find_first_not_of("0123456789.") == std::string::npos)
        << r.out;
}

// Each pair must print the same: a different spelling of the same request.
TEST(CliCommandLine, SpellingsThatMeanTheSame) {
    // lp is the base design request that with extends, so the two sides of each pair differ only
    // in the spelling of the appended options.
    const std::vector<std::string> lp = {"design", "--part", "ZQF317", "--type", "lp", "--json"};
    // args is taken by value, so with returns a new list and leaves lp and matrix unchanged for
    // the next case.
    const auto with = [](std::vector<std::string> args, std::vector<std::string> more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // matrix lacks the B-side N codes; the cases supply them, one of them as a negative nf-b.
    const std::vector<std::string> matrix = {"matrix", "--mode-a", "1",        "--nf-a", "21",
                                             "--nq-a", "79",       "--mode-b", "1"};
    const struct {
        std::vector<std::string> a, b;
    } cases[] = {
        {{"profile", "--part", "zqf318"}, {"profile", "--part", "ZQF318"}},
        {{"profile", "--part=Zqf319", "--json"}, {"profile", "--part", "ZQF319", "--json"}},
        {with(lp, {"--response", "chebyshev", "--ripple", "0.7"}),
         with(lp, {"--response", "chebyshev", "--ripple", ".7"})},
        {with(lp, {"--ripple", "1"}), with(lp, {"--ripple", "1.0"})},
        // A value that starts with '-' but is no option of the command is a value.
        {with(matrix, {"--nf-b", "-3", "--nq-b", "10"}),
         with(matrix, {"--nf-b=-3", "--nq-b", "10"})},
        {{"foq", "--part", "ZQF317", "--fo-a", "-3000", "--json"},
         {"foq", "--part", "ZQF317", "--fo-a=-3000", "--json"}},
        {with(lp, {"--sc-error", "--answer", "-5", "--answer", "-abc"}),
         with(lp, {"--sc-error", "--answer=-5", "--answer=-abc"})},
        // "--name=" is the empty text, whatever follows it.
        {with(lp, {"--fp=", "--atten", "30"}), with(lp, {"--fp", "", "--atten", "30"})},
    };
    // Both spellings run on their own; status, output and error text must match byte for byte, and
    // neither may be a usage error, so two spellings that were both rejected in the same way would
    // still fail.
    for (const auto& c : cases) {
        const Result a = runCli(c.a), b = runCli(c.b);
        EXPECT_EQ(a.status, b.status) << c.a[0];
        EXPECT_EQ(a.out, b.out);
        EXPECT_EQ(a.err, b.err);
        EXPECT_NE(a.status, kUsage) << a.err;
    }
}

TEST(CliCommandLine, UsageErrorsNameTheOption) {
    const std::vector<std::string> send = {"send",   "--mode-a", "1",        "--nf-a",   "21",
                                           "--nq-a", "79",       "--mode-b", "1",        "--nf-b",
                                           "21",     "--nq-b",   "10",       "--dry-run"};
    // sendRaw puts --raw-io on a dry run, a pairing whose usage error must name both options.
    std::vector<std::string> sendRaw = send;
    sendRaw.push_back("--raw-io");
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> names;
    } cases[] = {
        {{"profile", "--part", "ZQF320"}, {"--part", "ZQF317"}},
        {{"profile", "--part", "ZQF317", "--bogus"}, {"--bogus"}},
        {{"profile", "--part", "ZQF317", "--json=1"}, {"--json"}},
        {{"design", "--part", "ZQF317", "--type", "lp", "--fp", "1", "--fp", "2"}, {"--fp"}},
        {{"design", "--part", "ZQF317", "--type", "lp", "--answer", "--json"}, {"--answer"}},
        {{"design", "--part", "ZQF317", "--type", "lp", "--ripple", ".15"},
         {"--ripple", ".15", ".01", ".7", "3.0"}},
        {{"design", "--part", "ZQF317", "--type", "lowpass"}, {"--type", "notch"}},
        {{"design", "--part", "ZQF317", "--type", "ap", "--mode", "1"}, {"--mode"}},
        {{"matrix", "--mode-a", "1", "--nf-a", "1", "--nq-a", "1", "--mode-b", "1", "--nf-b", "1"},
         {"--nq-b"}},
        {sendRaw, {"--dry-run", "--raw-io"}},
        {{"nosuchcommand"}, {"nosuchcommand", "design"}},
        {{"help", "nosuchcommand"}, {"nosuchcommand", "design"}},
        {{"--nosuchoption"}, {"--nosuchoption"}},
    };
    // runCli is called a second time so the error text can be searched for each expected name.
    for (const auto& c : cases) {
        expectUsageError(c.args);
        const Result r = runCli(c.args);
        for (const std::string& name : c.names) EXPECT_TRUE(contains(r.err, name)) << r.err;
    }
}

// A refused run shows its messages, not an empty results table.
TEST(CliCommandLine, RefusedTextRunPrintsOnlyTheMessages) {
    // A refused run must leave standard output empty and put exactly its message, with a trailing
    // newline, on the error side; the first case shows a low-pass given --fs 900 being refused
    // with the highpass message.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"design", "--part", "ZQF317", "--type", "lp", "--fs", "900"},
         "Frequency error: This is a highpass with Fp1 being greater than Fs1!\n"},
        {{"design", "--part", "ZQF317", "--type", "lp", "--sc-error", "--answer", "abc"},
         "Design Stopped: The percentage error must be a number, such as 5 or 2.5. The design "
         "was stopped and no codes were stored.\n"},
        {{"foq", "--part", "ZQF317", "--q-a", "100"},
         "Error: Enter a Q value between 0.5 and 64 for Filter A!\n"},
    };
    for (const auto& c : cases) {
        const Result r = runCli(c.args);
        EXPECT_EQ(r.status, kRefused);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
    }
}

}  // namespace
}  // namespace zqf::cli
