#include "foq/program_matrix.h"

#include <gtest/gtest.h>

#include "port/recording_port.h"
#include "program/send.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

using Rows = std::vector<std::string>;

Globalvariables codes(std::int16_t modeA, std::int16_t nfA, std::int16_t nqA, std::int16_t modeB,
                      std::int16_t nfB, std::int16_t nqB) {
    Globalvariables g;
    g.ModeA = modeA;
    g.NRatioA = nfA;
    g.NQA = nqA;
    g.ModeB = modeB;
    g.NRatioB = nfB;
    g.NQB = nqB;
    return g;
}

Rows firstSection(const Rows& rows) { return {rows.begin(), rows.begin() + 8}; }

TEST(ProgramMatrix, ShowsTheWorkedExample) {
    EXPECT_EQ(
        programMatrix(codes(1, 21, 79, 1, 21, 10)),
        (Rows{"  0  0", "  1  0", "  1  0", "  1  0", "  1  1", "  1  1", "  0  0", "  1  X",
              "  0  0", "  1  0", "  1  0", "  1  0", "  0  1", "  0  1", "  0  0", "  0  X"}));
}

// The mode row shows the mode field as Send writes it: for mode 2 D0 = 0, D1 = 1.
TEST(ProgramMatrix, Mode2Example) {
    EXPECT_EQ(
        firstSection(programMatrix(codes(2, 56, 59, 1, 0, 0))),
        (Rows{"  0  1", "  0  0", "  0  1", "  1  1", "  1  1", "  0  1", "  1  1", "  0  X"}));
}

TEST(ProgramMatrix, ModeRowIsModeMinusOneWithItsBitsExchanged) {
    const std::vector<std::pair<std::int16_t, std::string>> cases = {
        {1, "  0  0"},
        {2, "  0  1"},
        {3, "  1  0"},
        {4, "  1  1"},
        {0, "  0  1"},  // Send writes mode 0 as mode 2
        // No field value for these: a visible placeholder keeps the later rows in place.
        {5, "  ?  ?"},
        {-1, "  ?  ?"},
        {10, "  ?  ?"}};
    for (const auto& [mode, row] : cases) {
        const Rows rows = programMatrix(codes(1, 0, 0, mode, 0, 0));
        ASSERT_EQ(rows.size(), 16u);
        EXPECT_EQ(rows[8], row) << mode;
        EXPECT_EQ(rows[15], "  0  X") << mode;  // Filter B's bit 6 stays at address 15
    }
}

TEST(ProgramMatrix, CodesOutsideTheirRangesShowTheirLowBits) {
    // 128 keeps only bit 7, which no row shows.
    EXPECT_EQ(
        firstSection(programMatrix(codes(1, 0, 128, 1, 0, 0))),
        (Rows{"  0  0", "  0  0", "  0  0", "  0  0", "  0  0", "  0  0", "  0  0", "  0  X"}));
    // -3 is ...11111101 in two's complement.
    EXPECT_EQ(
        firstSection(programMatrix(codes(1, -3, -1, 1, 0, 0))),
        (Rows{"  0  0", "  1  0", "  1  1", "  1  1", "  1  1", "  1  1", "  1  1", "  1  X"}));
    // 106 (a 50 % Fo error) = 0b1101010 shows as 42; the extremes of an Integer likewise.
    const Rows big = programMatrix(codes(1, 106, -32768, 1, 32767, 127));
    EXPECT_EQ(Rows(big.begin() + 1, big.begin() + 8),
              (Rows{"  0  1", "  0  1", "  0  1", "  0  0", "  0  0", "  0  0", "  0  X"}));
    EXPECT_EQ(Rows(big.begin() + 9, big.end()),
              (Rows{"  1  1", "  1  1", "  1  1", "  1  1", "  1  1", "  1  1", "  1  X"}));
}

// What the matrix shows is what Send writes: every data bit of every address, for each mode.
TEST(ProgramMatrix, RowsAreTheDataBitsSendWrites) {
    for (std::int16_t mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        const auto other = static_cast<std::int16_t>(4 - mode);
        const Rows rows = programMatrix(codes(mode, 45, 83, other, 18, 126));
        RecordingPortWriter port;
        ScriptedDialogs dialogs;
        const std::string m = std::to_string(mode), o = std::to_string(other);
        ASSERT_EQ(sendProgram({m, "45", "83", o, "18", "126"}, port, dialogs).status,
                  SendStatus::Sent);
        for (std::size_t a = 0; a < 16; ++a) {
            const ChipLines& w = port.writes()[3 * a];
            ASSERT_EQ(w.a, a);
            EXPECT_EQ(rows[a].substr(0, 3), std::string("  ") + (w.d0 ? '1' : '0')) << a;
            const char d1 = a % 8 == 7 ? 'X' : (w.d1 ? '1' : '0');  // N_Q has no bit 7
            EXPECT_EQ(rows[a].substr(3), std::string("  ") + d1) << a;
        }
    }
}

TEST(ProgramMatrix, AddressColumnReadsTheSixteenAddresses) {
    for (std::size_t a = 0; a < 16; ++a) {
        std::string expected;
        for (int b = 3; b >= 0; --b) expected += std::string("   ") + (((a >> b) & 1u) ? '1' : '0');
        if (a == 0) expected += ' ';
        EXPECT_EQ(kMatrixAddressRows[a], expected) << a;
    }
}

}  // namespace
}  // namespace zqf
