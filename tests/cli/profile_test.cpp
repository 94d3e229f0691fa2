/*
 * Checks the in-process "profile" command. With --json it prints a part's limits as one line: a
 * constant and two ten-entry arrays. As text it prints one row per limit. Malformed or unknown
 * arguments exit with the usage status.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "run_cli.h"

namespace zqf::cli {
namespace {

TEST(CliProfile, JsonListsTheLimitsOfThePart) {
    const Result r = runCli({"profile", "--part", "ZQF317", "--json"});
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(
        r.out,
        "{\"Pi\": 3.1415901184082031, "
        "\"FclkMax\": [2513272, 2670352, 3141590, 3141590, 4398226, 4398226, 3769908, "
        "4712385, 3141590, 2513272], "
        "\"FoMax\": [25133, 37699, 31416, 31416, 62832, 31416, 25133, 47124, 43982, 25133]}\n");
}

TEST(CliProfile, TextShowsOneRowPerLimit) {
    // The "--part=NAME" form is accepted as well as a separate value.
    const Result r = runCli({"profile", "--part=ZQF318"});
    EXPECT_EQ(r.status, kOk);
    // Each row is a right-aligned index followed by two right-aligned columns; rows 1 and 10 pin
    // both ends of the table.
    EXPECT_NE(r.out.find("  1     25132721       251327\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" 10      7539816        75398\n"), std::string::npos) << r.out;
}

TEST(CliProfile, UsageErrorsExitWithTwo) {
    // The cases are an unknown part, a missing --part, --part with no value, an unknown option, an
    // unknown command and no arguments at all.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"profile", "--part", "ZQF320"},
                                               {"profile"},
                                               {"profile", "--part"},
                                               {"profile", "--part", "ZQF317", "--bogus"},
                                               {"nosuchcommand"},
                                               {}}) {
        expectUsageError(args);
    }
}

}  // namespace
}  // namespace zqf::cli
