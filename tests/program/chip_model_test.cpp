/*
 * Checks the chip model that replays port writes, and the bytes programBytes builds for it. A
 * register latches only on the rising edge of WR. The model counts a violation for each line that
 * moves while WR is low, for a write to a port other than 888, and for a byte with bit 7 set. A
 * section reads back only once all its addresses are latched: 0 to 7 for section 0, 8 to 15 for
 * section 1. Each byte holds WR in bit 0, the data in bits 1 and 2 and the address in bits 3 to 6.
 */
#include "program/chip_model.h"

#include <gtest/gtest.h>

#include "program/program_bytes.h"

namespace zqf {
namespace {

// Wraps each value as a write to port 888, the port the model accepts; the "write to another port"
// case below uses 889 to get a violation.
std::vector<PortWrite> onPort(std::initializer_list<std::uint32_t> values) {
    std::vector<PortWrite> w;
    for (const std::uint32_t v : values) w.push_back({888, v});
    return w;
}

TEST(ChipModel, LatchesOnTheRisingEdgeOfWrOnly) {
    ChipModel chip;
    // Address 5, data 2: byte 45. Setting the lines and lowering WR latches nothing yet.
    chip.replay(onPort({45, 44}));
    EXPECT_EQ(chip.reg(5), std::nullopt);
    // WR goes from 44 back up to 45 here, and that rising edge is what latches data 2 into address
    // 5.
    chip.apply({888, 45});
    EXPECT_EQ(chip.reg(5), 2);
    EXPECT_TRUE(chip.violations().empty());
    // Lines changed with WR high are not latched.
    chip.apply({888, 8 * 5 + 2 * 1 + 1});
    // Byte 43 differs from 45 only in its data bits (data 1); WR was already high, so there is no
    // edge and reg(5) keeps 2.
    EXPECT_EQ(chip.reg(5), 2);
}

TEST(ChipModel, ReportsLinesThatMoveWhileWrIsLow) {
    struct Case {
        const char* name;
        std::vector<PortWrite> writes;
        std::size_t violations;
    };
    // Decoded: {1, 8} lowers WR while moving to address 1; {3, 2, 0, 1} drops data 1 to 0 with WR
    // low; {1, 0, 9} raises WR on address 1; 129 sets bit 7; {13, 12, 13} holds address 1, data 2
    // through the whole pulse.
    const Case cases[] = {
        {"address changes as WR falls", onPort({1, 8}), 1},
        {"data changes during the pulse", onPort({3, 2, 0, 1}), 1},
        {"address changes as WR rises", onPort({1, 0, 9}), 1},
        {"write to another port", {{889, 1}}, 1},
        {"bit 7 set", onPort({129}), 1},
        {"a clean strobe", onPort({13, 12, 13}), 0},
    };
    for (const Case& c : cases) {
        // A fresh model for each case, so each count covers only that case's writes.
        ChipModel chip;
        chip.replay(c.writes);
        EXPECT_EQ(chip.violations().size(), c.violations) << c.name;
    }
}

TEST(ChipModel, SectionIsUnknownUntilAllItsAddressesAreWritten) {
    ChipModel chip;
    // Two (mode, N_F, N_Q) sections give 16 bytes, and strobedWrites sends each one as three
    // writes (lines set, WR low, WR high), 48 in all.
    const auto writes = strobedWrites(programBytes({{1, 10, 100}, {3, 5, 64}}));
    chip.replay({writes.begin(), writes.begin() + 47});  // address 15 strobed low, not yet released
    // Section 0 is complete because addresses 0 to 7 have been latched; section 1 still lacks
    // address 15.
    EXPECT_EQ(chip.section(0), (SectionCodes{1, 10, 100}));
    EXPECT_EQ(chip.section(1), std::nullopt);
    // The 48th write raises WR on address 15 and completes section 1.
    chip.apply(writes.back());
    EXPECT_EQ(chip.section(1), (SectionCodes{3, 5, 64}));
}

// modeField maps 1 to 4 onto 0, 2, 1, 3: for example mode 3 gives 2 (binary 10), and swapped that
// is 1 (01); modeOfField undoes it.
TEST(ProgramBytes, ModeFieldExchangesTheBitsOfModeMinusOne) {
    EXPECT_EQ(modeField(1), 0);
    EXPECT_EQ(modeField(2), 2);
    EXPECT_EQ(modeField(3), 1);
    EXPECT_EQ(modeField(4), 3);
    EXPECT_EQ(modeField(0), 2);  // sent as mode 2
    for (int mode = 1; mode <= 4; ++mode) EXPECT_EQ(modeOfField(modeField(mode)), mode);
}

TEST(ProgramBytes, EveryByteKeepsBit7ClearAndItsAddressInBits3To6) {
    // Uses the largest codes in both sections, so no field can spill into the address bits or bit
    // 7; bit 0 is WR, high in every byte.
    const auto bytes = programBytes({{4, 63, 127}, {4, 63, 127}});
    for (std::size_t a = 0; a < 16; ++a) {
        EXPECT_EQ(bytes[a] & 0x80, 0);
        EXPECT_EQ((bytes[a] >> 3) & 0xF, static_cast<int>(a));
        EXPECT_EQ(bytes[a] & 1, 1);
    }
}

}  // namespace
}  // namespace zqf
