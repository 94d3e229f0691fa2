/*
 * Checks the matrix command, which turns the mode, N_F and N_Q codes of sections A and B into
 * sixteen rows, one per address, printed as JSON strings or as a text table with data bits,
 * address bits and location. The codes helper always passes all six values in --name=value form,
 * so a negative or empty value stays attached to its option.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "run_cli.h"

namespace zqf::cli {
namespace {

// An empty string gives an option like "--nq-b=", which carries the empty value.
std::vector<std::string> codes(const char* modeA, const char* nfA, const char* nqA,
                               const char* modeB, const char* nfB, const char* nqB) {
    return {"matrix",
            std::string("--mode-a=") + modeA,
            std::string("--nf-a=") + nfA,
            std::string("--nq-a=") + nqA,
            std::string("--mode-b=") + modeB,
            std::string("--nf-b=") + nfB,
            std::string("--nq-b=") + nqB};
}

// The sixteen rows come in address order, each showing D0 and D1 of that location.
TEST(CliMatrix, JsonListsTheSixteenRows) {
    auto args = codes("1", "21", "79", "1", "21", "10");
    args.push_back("--json");
    const Result r = runCli(args);
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(r.out,
              "{\"rows\": [\"  0  0\", \"  1  0\", \"  1  0\", \"  1  0\", \"  1  1\", \"  1  1\", "
              "\"  0  0\", \"  1  X\", \"  0  0\", \"  1  0\", \"  1  0\", \"  1  0\", \"  0  1\", "
              "\"  0  1\", \"  0  0\", \"  0  X\"]}\n");
}

// Codes outside the usual ranges are still printed, not refused: mode 4 with N_F -3 and N_Q 128,
// and mode 0, which row 9 shows as Send writes it; the 17 lines are the header and sixteen
// addresses.
TEST(CliMatrix, TextLinesUpDataBitsAddressAndLocation) {
    const Result r = runCli(codes("4", "-3", "128", "0", "63", "127"));
    EXPECT_EQ(r.status, kOk);
    std::istringstream lines(r.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 17u) << r.out;
    EXPECT_EQ(rows[0], " D0 D1  A3  A2  A1  A0  Location");
    EXPECT_EQ(rows[1], "  1  1   0   0   0   0         0");
    EXPECT_EQ(rows[2], "  1  0   0   0   0   1         1");
    EXPECT_EQ(rows[9], "  0  1   1   0   0   0         8");  // mode 0 as Send writes it
    EXPECT_EQ(rows[16], "  1  X   1   1   1   1        15");
}

// A fraction, letters, 40000 as a mode, an empty value, missing B codes and a --part option that
// matrix lacks must each be a usage error.
TEST(CliMatrix, ValuesMustBeWholeIntegers) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             codes("1", "21", "79", "1", "21", "1.5"),
             codes("1", "21", "79", "1", "abc", "10"),
             codes("40000", "21", "79", "1", "21", "10"),
             codes("1", "21", "79", "1", "21", ""),
             {"matrix", "--mode-a", "1", "--nf-a", "21", "--nq-a", "79"},
             {"matrix", "--part", "ZQF317"}}) {
        expectUsageError(args);
    }
}

}  // namespace
}  // namespace zqf::cli
