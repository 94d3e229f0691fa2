/*
 * Checks how a section's codes become coded centre and Q values, their percentage errors, and the
 * reasons a value or curve is missing. The tests run the chip's code formulas forward and back.
 * They build table rows with analyseSection and analyseCodes from a Section's kind, mode and
 * optional N_F and N_Q, and place sections on chip slots with slotsOf. The last two tests analyse
 * whole designs built with the shared fixtures and read their Ideal, Coded and Chip curves.
 */
#include "analysis/coded_section.h"

#include <gtest/gtest.h>

#include "analysis/response_analysis.h"
#include "analysis_fixtures.h"
#include "chip/chip_codes.h"
#include "foq/foq_solutions.h"

namespace zqf {
namespace {

using namespace testing_analysis;

// Round trip over every code in every mode at one clock: a centre or Q taken from a code must map
// back to that same code, even after narrowing to float.
TEST(CodedSection, CodedValuesGiveBackTheirCodesThroughTheCodeFormulas) {
    const float fclk = 250000;
    for (const std::int16_t mode :
         {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}) {
        for (int nf = 1; nf <= 63; ++nf) {
            // The centre is the clock over the code's ratio, so the ratio code read at this centre
            // must be nf again.
            const double fo = fclk / chip::ratioOfCode(mode, nf);
            EXPECT_EQ(ratioCode(mode, fclk, static_cast<float>(fo)), nf) << mode;
        }
        for (int nq = 1; nq <= 127; ++nq) {
            const auto q = chip::qOfCode(mode, nq);
            ASSERT_TRUE(q.has_value());
            EXPECT_EQ(qCode(mode, static_cast<float>(*q)), nq) << mode;
        }
    }
}

TEST(CodedSection, RowHoldsCodedValuesErrorsAndTheReasonsOneIsMissing) {
    Section s{SectionKind::LowPass, 1000, 0.7, 1, 32.0, 37.0};
    const SectionAnalysis row = analyseSection(s, "1A", 150000);
    ASSERT_TRUE(row.foCoded && row.qCoded && row.foErrorPct && row.qErrorPct);
    EXPECT_DOUBLE_EQ(*row.foCoded, 150000 / chip::ratioOfCode(1, 32));
    EXPECT_DOUBLE_EQ(*row.foErrorPct, (*row.foCoded / 1000 - 1) * 100);
    // The expected coded Q for N_Q 37 in mode 1 is 64/91, about 0.7033, so against the designed
    // 0.7 the error is about +0.47 %.
    EXPECT_DOUBLE_EQ(*row.qErrorPct, (64.0 / 91 / 0.7 - 1) * 100);
    EXPECT_TRUE(row.codedMissing.empty());
    EXPECT_TRUE(row.chipMissing.empty());

    // With N_Q at 128 the centre is still coded, but Q and its error stay empty and the row
    // carries the reason instead.
    s.nq = 128;
    const SectionAnalysis infinite = analyseSection(s, "1A", 150000);
    EXPECT_FALSE(infinite.qCoded.has_value());
    EXPECT_FALSE(infinite.qErrorPct.has_value());
    EXPECT_EQ(infinite.codedMissing, "N_Q = 128 gives no finite Q");

    // A pole section has no codes, so it gets no coded values and no missing reason either.
    const SectionAnalysis pole =
        analyseSection({SectionKind::Pole, 800, 0, 0, {}, {}}, "external", 150000);
    EXPECT_FALSE(pole.foCoded || pole.qCoded || pole.foErrorPct);
    EXPECT_TRUE(pole.codedMissing.empty());
}

// The clock search reads rows from the codes alone; they must be the table's rows but for the
// sampled-data loop's own verdict.
TEST(CodedSection, RowFromTheCodesAloneIsTheTableRowWithoutTheLoopsVerdict) {
    const struct {
        const char* what;
        Section section;
        bool loopFails;
    } cases[] = {
        {"coded low-pass", {SectionKind::LowPass, 1000, 0.7, 1, 32.0, 37.0}, false},
        {"no finite Q", {SectionKind::LowPass, 1000, 0.7, 1, 32.0, 128.0}, false},
        {"no output", {SectionKind::HighPass, 1000, 0.7, 1, 32.0, 37.0}, false},
        {"no codes", {SectionKind::BandPass, 1000, 5, 2, {}, {}}, false},
        {"pole", {SectionKind::Pole, 800, 0, 0, {}, {}}, false},
        // A clock ratio of pi / 2 puts a pole of the loop outside the unit circle.
        {"unstable loop", {SectionKind::LowPass, 1000, 0.7, 1, -63.0, 37.0}, true},
    };
    // Both functions must agree on every coded value and reason; only the chip reason may differ,
    // and only for the unstable loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SectionAnalysis full = analyseSection(c.section, "1A", 150000);
        const SectionAnalysis codes = analyseCodes(c.section, "1A", 150000);
        EXPECT_EQ(codes.foCoded, full.foCoded);
        EXPECT_EQ(codes.qCoded, full.qCoded);
        EXPECT_EQ(codes.foErrorPct, full.foErrorPct);
        EXPECT_EQ(codes.qErrorPct, full.qErrorPct);
        EXPECT_EQ(codes.codedMissing, full.codedMissing);
        // Here analyseCodes leaves chipMissing empty while the full analysis starts its reason
        // with the unstable-loop text.
        if (c.loopFails) {
            EXPECT_TRUE(codes.chipMissing.empty()) << codes.chipMissing;
            EXPECT_EQ(full.chipMissing.rfind("the sampled-data loop has no stable section", 0), 0u)
                << full.chipMissing;
        } else {
            EXPECT_EQ(codes.chipMissing, full.chipMissing);
        }
    }
}

TEST(CodedSection, SlotsFillChipsTwoSectionsAtATimeAndPolesGoOutside) {
    // With six default sections and the fourth a pole, the pole is labelled external and takes no
    // slot, so the fifth section still gets 2B.
    std::vector<Section> s(6);
    s[3].kind = SectionKind::Pole;
    EXPECT_EQ(slotsOf(s), (std::vector<std::string>{"1A", "1B", "2A", "external", "2B", "3A"}));
}

TEST(CodedSection, ASectionInAModeWithoutItsOutputHasNoCodedOrChipCurve) {
    const struct {
        SectionKind kind;
        int mode;
        bool exists;
    } cases[] = {
        {SectionKind::HighPass, 1, false}, {SectionKind::HighPass, 2, false},
        {SectionKind::HighPass, 3, true},  {SectionKind::HighPass, 4, false},
        {SectionKind::Notch, 1, true},     {SectionKind::Notch, 2, true},
        {SectionKind::Notch, 3, false},    {SectionKind::Notch, 4, false},
        {SectionKind::AllPass, 1, false},  {SectionKind::AllPass, 4, true},
        {SectionKind::LowPass, 2, true},   {SectionKind::BandPass, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kindName(c.kind) << " in mode " << c.mode);
        // lowPass only fills the shared fields; type, centre, mask and sections are then reset for
        // a band-pass design whose second section, in slot 1B, is the case under test.
        DesignedFilter f = lowPass(Response::Butterworth, 4, {}, 800, 1600, 20, 1, 150000);
        f.type = FilterType::BandPass;
        f.centre = 1000;
        f.mask = {900, 1100, 500, 2000, 20, 1};
        f.sections = {coded(SectionKind::BandPass, 1000, 2, 150000),
                      coded(c.kind, 1100, 3, 150000, c.mode)};
        const ResponseAnalysis r = analyseDesign(f);
        EXPECT_TRUE(r.curve(CurveKind::Ideal).missing.empty());
        for (const CurveKind kind : {CurveKind::Coded, CurveKind::Chip}) {
            const Curve& curve = r.curve(kind);
            EXPECT_EQ(curve.missing.empty(), c.exists) << curve.missing;
            // Grid point 10 is NaN exactly when the mode lacks the output, and no margin is given
            // for that curve.
            EXPECT_EQ(std::isnan(curve.db[10]), !c.exists);
            EXPECT_EQ(r.margin(kind).has_value(), c.exists);
        }
        if (!c.exists) {
            EXPECT_EQ(r.curve(CurveKind::Coded).missing.rfind("section 1B: mode ", 0), 0u)
                << r.curve(CurveKind::Coded).missing;
            EXPECT_NE(r.verdicts()[1].find("coded: no curve (section 1B: mode"), std::string::npos)
                << r.verdicts()[1];
            // The table row still has its coded values; only the output is missing.
            EXPECT_TRUE(r.sections[1].foCoded.has_value());
        }
    }
}

TEST(CodedSection, NotchZeroSitsAtTheCodedCentreInMode1AndBelowItBySqrt2InMode2) {
    for (const int mode : {1, 2}) {
        DesignedFilter f = lowPass(Response::Butterworth, 2, {}, 0, 0, 20, 1, 150000);
        f.type = FilterType::Notch;
        f.centre = 1000;
        f.mask = {500, 900, 1100, 2000, 20, 1};
        f.sections = {coded(SectionKind::Notch, 1000, 2, 150000, mode)};
        const ResponseAnalysis r = analyseDesign(f, {20000, 300, 3000});
        const std::vector<double>& db = r.curve(CurveKind::Coded).db;
        const std::size_t deepest =
            static_cast<std::size_t>(std::min_element(db.begin(), db.end()) - db.begin());
        // In mode 2 the deepest point of the coded curve is expected at the coded centre over sqrt
        // 2, near 707 Hz for a centre near 1000 Hz, within a relative 1e-4.
        const double zero = *r.sections[0].foCoded / (mode == 2 ? std::sqrt(2.0) : 1.0);
        EXPECT_NEAR(r.freqs[deepest] / zero, 1, 1e-4) << "mode " << mode;
        // The ideal notch stays at the design's centre.
        const std::vector<double>& ideal = r.curve(CurveKind::Ideal).db;
        EXPECT_NEAR(r.freqs[static_cast<std::size_t>(std::min_element(ideal.begin(), ideal.end()) -
                                                     ideal.begin())] /
                        1000,
                    1, 1e-4);
    }
}

}  // namespace
}  // namespace zqf
