/*
 * Checks how chip sections and real poles become a built cascade. programOf turns one chip's two
 * optional section slots into the codes that chip is sent. placeInBuildOrder and slotName assign
 * chip slots in build order and leave real poles external. buildCascade takes the design's stages
 * and yields the chips, the build order and any external RC stage. rcStage picks standard resistor
 * and capacitor values for that stage, and the text helpers and decade tables it draws on are
 * checked last.
 */
#include <gtest/gtest.h>

#include "chip/chip_cascade.h"
#include "chip/rc_stage.h"

namespace zqf {
namespace {

// Four code sets, so each test can tell which section landed in which slot.
constexpr SectionCodes kS1{1, 40, 119}, kS2{1, 34, 119}, kS3{1, 44, 124}, kS4{1, 30, 124};

TEST(ChipProgram, AChipWithOneSectionProgramsBothFiltersWithIt) {
    struct Case {
        const char* name;
        ChipProgram chip;
        std::optional<ProgramCodes> sent;
    };
    // A chip with only one slot filled sends that section's codes to both filters. A chip with
    // neither slot filled sends nothing, shown as nullopt.
    const Case cases[] = {
        {"two sections", {kS1, kS2}, ProgramCodes{kS1, kS2}},
        {"slot A only", {kS1, std::nullopt}, ProgramCodes{kS1, kS1}},
        {"slot B only", {std::nullopt, kS2}, ProgramCodes{kS2, kS2}},
        {"empty", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(programOf(c.chip), c.sent) << c.name;
}

// Sections take the slots in the order they were built; a real pole takes none.
TEST(Placement, ChipSectionsFillChip1ThenChip2AndPolesStayOutside) {
    struct Case {
        std::vector<bool> external;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {{false}, {"1A"}},
        {{false, false}, {"1A", "1B"}},
        {{false, false, false}, {"1A", "1B", "2A"}},
        {{false, false, false, false}, {"1A", "1B", "2A", "2B"}},
        {{true, false, false}, {"external", "1A", "1B"}},
        {{false, false, false, true}, {"1A", "1B", "2A", "external"}},
        {{true}, {"external"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> slots;
        // Each placement's section index must equal its position, so placement never reorders
        // sections.
        const std::vector<Placement> placement = placeInBuildOrder(c.external);
        for (std::size_t i = 0; i < placement.size(); ++i) {
            EXPECT_EQ(placement[i].section, static_cast<int>(i));
            slots.push_back(slotName(placement[i]));
        }
        EXPECT_EQ(slots, c.slots);
    }
}

TEST(ChipCascade, ThreeSectionsNeedTwoChipsTheSecondProgrammedAsOneSection) {
    const ChipCascade c = buildCascade(Part::ZQF318, 150000.0, {kS1, kS2, kS3});
    ASSERT_EQ(c.chips.size(), 2u);
    EXPECT_EQ(c.chips[0], (ChipProgram{kS1, kS2}));
    EXPECT_EQ(c.chips[1], (ChipProgram{kS3, std::nullopt}));
    EXPECT_EQ(programOf(c.chips[1]), (ProgramCodes{kS3, kS3}));
    EXPECT_EQ(c.part, Part::ZQF318);
    EXPECT_EQ(c.fclk, 150000.0);
    EXPECT_TRUE(c.external.empty());
    EXPECT_EQ(c.order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cascadeSummary(c), "3 sections on 2 chips");

    // Four sections fill two chips exactly, with no empty slot.
    const ChipCascade four = buildCascade(Part::ZQF317, 150000.0, {kS1, kS2, kS3, kS4});
    EXPECT_EQ(four.chips, (std::vector<ChipProgram>{{kS1, kS2}, {kS3, kS4}}));
}

// The real pole of an odd order is an RC stage; a low-pass one goes first, a high-pass one last,
// whichever end of the design's list it came from; the chip sections keep their build order.
TEST(ChipCascade, TheRealPoleBecomesAnRcStageAtTheEndItsKindTakes) {
    struct Case {
        const char* name;
        std::vector<DesignStage> stages;
        std::vector<int> order;
        std::vector<ChipProgram> chips;
        StagePosition position;
        std::string summary;
    };
    const RealPole lp{RcKind::LowPass, 1000}, hp{RcKind::HighPass, 1000};
    // Case order holds indices into stages. The low-pass pole listed at index 3 still comes first,
    // so order is {3, 0, 1, 2}. The high-pass pole at index 0 goes last, so order is {1, 0}. chips
    // holds only chip-section codes, so a lone pole yields no chip.
    const Case cases[] = {
        {"lp pole listed first",
         {lp, kS1, kS2},
         {0, 1, 2},
         {{kS1, kS2}},
         StagePosition::First,
         "2 sections on 1 chip + RC stage"},
        {"lp pole listed last",
         {kS1, kS2, kS3, lp},
         {3, 0, 1, 2},
         {{kS1, kS2}, {kS3, {}}},
         StagePosition::First,
         "3 sections on 2 chips + RC stage"},
        {"hp pole listed first",
         {hp, kS1},
         {1, 0},
         {{kS1, {}}},
         StagePosition::Last,
         "1 section on 1 chip + RC stage"},
        {"a pole alone", {lp}, {0}, {}, StagePosition::First, "no chip: RC stage only"},
    };
    for (const Case& c : cases) {
        const ChipCascade cascade = buildCascade(Part::ZQF317, 150000.0, c.stages);
        EXPECT_EQ(cascade.order, c.order) << c.name;
        EXPECT_EQ(cascade.chips, c.chips) << c.name;
        ASSERT_EQ(cascade.external.size(), 1u) << c.name;
        EXPECT_EQ(cascade.external[0].position, c.position) << c.name;
        EXPECT_EQ(cascade.external[0].fo, 1000) << c.name;
        EXPECT_EQ(cascadeSummary(cascade), c.summary) << c.name;
    }
}

// Expected values from tests/chip/rc_stage.py, which tries every pair of values.
TEST(RcStage, StandardValuesGiveThePoleClosestToTheDesignedOne) {
    struct Case {
        double fo;
        RcSeries series;
        double r, c, errorPct;
    };
    // e96 is an RcSeries built from E96 and E12. Its case picks 5.9 kohm and 27 nF, against 16
    // kohm and 10 nF from the default series at the same 1000 Hz.
    const RcSeries standard, e96{ESeries::E96, ESeries::E12};
    const Case cases[] = {
        // 10 k / 10 n, 1 k / 100 n and 100 k / 1 n are all exact: the resistor nearest 10 k.
        {1591.5494309189535, standard, 10e3, 10e-9, 0.0}, {1000, standard, 16e3, 10e-9, -0.528161},
        {538.9, standard, 3.6e3, 82e-9, 0.045048},        {766.9, standard, 6.2e3, 33e-9, 1.432181},
        {25000, standard, 4.3e3, 1.5e-9, -1.299260},      {1000, e96, 5.9e3, 27e-9, -0.091059},
    };
    for (const Case& c : cases) {
        const RcStage s = rcStage(2, RcKind::LowPass, c.fo, c.series);
        EXPECT_EQ(s.rOhm, c.r) << c.fo;
        EXPECT_EQ(s.cFarad, c.c) << c.fo;
        EXPECT_NEAR(s.errorPct(), c.errorPct, 1e-6) << c.fo;
        // foBuilt must be exactly the RC formula for the chosen values, not an approximation.
        EXPECT_DOUBLE_EQ(s.foBuilt, 1 / (2 * 3.141592653589793 * s.rOhm * s.cFarad)) << c.fo;
        EXPECT_EQ(s.section, 2);
    }
}

TEST(RcStage, PartValuesReadAsOnAPartsList) {
    // The unit steps up at a thousandfold, so 1e6 reads "1 Mohm". Significant digits stay as they
    // are, so 1.05e3 reads "1.05 kohm".
    const std::pair<double, const char*> ohms[] = {{1e3, "1 kohm"},     {1.05e3, "1.05 kohm"},
                                                   {3.6e3, "3.6 kohm"}, {16e3, "16 kohm"},
                                                   {910e3, "910 kohm"}, {1e6, "1 Mohm"}};
    for (const auto& [value, text] : ohms) EXPECT_EQ(ohmsText(value), text);
    const std::pair<double, const char*> farads[] = {{100e-12, "100 pF"},
                                                     {2.7e-9, "2.7 nF"},
                                                     {10e-9, "10 nF"},
                                                     {82e-9, "82 nF"},
                                                     {1e-6, "1 uF"}};
    for (const auto& [value, text] : farads) EXPECT_EQ(faradsText(value), text);
}

TEST(RcStage, SeriesHoldTheirPreferredValues) {
    // E6 is checked in full. The larger series are checked by their length and by single entries,
    // including the last of E24 and E96.
    EXPECT_EQ(decadeValues(ESeries::E6), (std::vector<double>{1.0, 1.5, 2.2, 3.3, 4.7, 6.8}));
    EXPECT_EQ(decadeValues(ESeries::E12).size(), 12u);
    EXPECT_EQ(decadeValues(ESeries::E24)[23], 9.1);
    EXPECT_EQ(decadeValues(ESeries::E48)[1], 1.05);
    EXPECT_EQ(decadeValues(ESeries::E96)[95], 9.76);
}

}  // namespace
}  // namespace zqf
