#include "chip/chip_model.h"

#include <gtest/gtest.h>

#include "chip/address_map.h"
#include "port/parallel_cable.h"
#include "program/program_bytes.h"

namespace zqf {
namespace {

// Writes given as the parallel cable's data bytes, which are easy to read: 8 x address + 2 x
// data + WR.
std::vector<ChipLines> asBytes(std::initializer_list<std::uint8_t> bytes) {
    std::vector<ChipLines> w;
    for (const std::uint8_t b : bytes) w.push_back(linesOfDataByte(b));
    return w;
}

TEST(ChipModel, LatchesOnTheRisingEdgeOfWrOnly) {
    ChipModel chip;
    // Address 5, data 2: byte 45. Setting the lines and lowering WR latches nothing yet.
    chip.replay(asBytes({45, 44}));
    EXPECT_EQ(chip.reg(5), std::nullopt);
    chip.apply(linesOfDataByte(45));
    EXPECT_EQ(chip.reg(5), 2);
    EXPECT_TRUE(chip.violations().empty());
    // Lines changed with WR high are not latched.
    chip.apply(linesOfDataByte(8 * 5 + 2 * 1 + 1));
    EXPECT_EQ(chip.reg(5), 2);
}

TEST(ChipModel, ReportsLinesThatMoveWhileWrIsLow) {
    struct Case {
        const char* name;
        std::vector<ChipLines> writes;
        std::size_t violations;
    };
    const Case cases[] = {
        {"address changes as WR falls", asBytes({1, 8}), 1},
        {"data changes during the pulse", asBytes({3, 2, 0, 1}), 1},
        {"address changes as WR rises", asBytes({1, 0, 9}), 1},
        {"address beyond A3", {ChipLines{.a = 16}}, 1},
        {"a clean strobe", asBytes({13, 12, 13}), 0},
    };
    for (const Case& c : cases) {
        ChipModel chip;
        chip.replay(c.writes);
        EXPECT_EQ(chip.violations().size(), c.violations) << c.name;
    }
}

TEST(ChipModel, SectionIsUnknownUntilAllItsAddressesAreWritten) {
    ChipModel chip;
    const auto writes = strobedWrites(programLines({{1, 10, 100}, {3, 5, 64}}));
    chip.replay({writes.begin(), writes.begin() + 47});  // address 15 strobed low, not yet released
    EXPECT_EQ(chip.section(0), (SectionCodes{1, 10, 100}));
    EXPECT_EQ(chip.section(1), std::nullopt);
    chip.apply(writes.back());
    EXPECT_EQ(chip.section(1), (SectionCodes{3, 5, 64}));
}

TEST(AddressMap, ModeFieldExchangesTheBitsOfModeMinusOne) {
    EXPECT_EQ(modeField(1), 0);
    EXPECT_EQ(modeField(2), 2);
    EXPECT_EQ(modeField(3), 1);
    EXPECT_EQ(modeField(4), 3);
    EXPECT_EQ(modeField(0), 2);  // sent as mode 2
    for (const int mode : {-1, 5, 10}) EXPECT_EQ(modeField(mode), std::nullopt) << mode;
    for (int mode = 1; mode <= 4; ++mode) EXPECT_EQ(modeOfField(*modeField(mode)), mode);
}

// Every value each field can hold comes back from the data at its eight addresses.
TEST(AddressMap, FieldsReadBackFromTheirAddresses) {
    for (int field = 0; field < 4; ++field)
        for (int nf = 0; nf < 64; ++nf)
            for (int nq = 0; nq < 128; ++nq) {
                const FieldValues v{field, nf, nq};
                std::array<int, kAddressesPerSection> data{};
                for (std::size_t k = 0; k < data.size(); ++k)
                    data[k] = slotData(kSectionSlots[k], v);
                const FieldValues back = fieldsOfData(data);
                ASSERT_EQ(back.modeField, field);
                ASSERT_EQ(back.nf, nf);
                ASSERT_EQ(back.nq, nq);
            }
}

TEST(ProgramLines, EveryAddressCarriesItsNumberWithWrHigh) {
    const auto lines = programLines({{4, 63, 127}, {4, 63, 127}});
    for (std::size_t a = 0; a < lines.size(); ++a) {
        EXPECT_EQ(lines[a].a, a);
        EXPECT_TRUE(lines[a].wr);
        EXPECT_EQ(parallelDataByte(lines[a]) & 0x80, 0);
    }
}

}  // namespace
}  // namespace zqf
