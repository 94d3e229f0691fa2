#include <gtest/gtest.h>

#include "chip/chip_cascade.h"

namespace zqf {
namespace {

constexpr SectionCodes kS1{1, 40, 119}, kS2{1, 34, 119};

TEST(ChipProgram, AChipWithOneSectionProgramsBothFiltersWithIt) {
    struct Case {
        const char* name;
        ChipProgram chip;
        std::optional<ProgramCodes> sent;
    };
    const Case cases[] = {
        {"two sections", {kS1, kS2}, ProgramCodes{kS1, kS2}},
        {"slot A only", {kS1, std::nullopt}, ProgramCodes{kS1, kS1}},
        {"slot B only", {std::nullopt, kS2}, ProgramCodes{kS2, kS2}},
        {"empty", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(programOf(c.chip), c.sent) << c.name;
}

}  // namespace
}  // namespace zqf
