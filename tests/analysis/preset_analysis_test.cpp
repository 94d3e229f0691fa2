// Real designs through Get Results and the analysis: every preset of every type and response,
// and designs of 2 to 8 poles.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/response_analysis.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

struct Case {
    const char* name;
    FilterType type;
    Response response;
    std::vector<std::pair<std::string DesignInputs::*, const char*>> typed;
    bool fitFp = false;
};

std::optional<DesignedFilter> design(const Case& c, std::string* poles = nullptr) {
    DesignInputs in;
    applyType(in, c.type);
    if (c.type != FilterType::AllPass) applyResponse(in, c.response);
    for (const auto& [field, text] : c.typed) in.*field = text;
    in.fitFp = c.fitFp;
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    ScriptedDialogs dialogs;
    const DesignResult r = getResults(in, g, dialogs);
    if (poles) *poles = r.poles;
    return r.filter;
}

const Case kPresets[] = {
    {"lp butterworth", FilterType::LowPass, Response::Butterworth, {}},
    {"lp chebyshev", FilterType::LowPass, Response::Chebyshev, {}},
    {"hp butterworth", FilterType::HighPass, Response::Butterworth, {}},
    {"hp chebyshev", FilterType::HighPass, Response::Chebyshev, {}},
    {"bp butterworth", FilterType::BandPass, Response::Butterworth, {}},
    {"bp chebyshev", FilterType::BandPass, Response::Chebyshev, {}},
    {"notch butterworth", FilterType::Notch, Response::Butterworth, {}},
    {"notch chebyshev", FilterType::Notch, Response::Chebyshev, {}},
    {"ap", FilterType::AllPass, Response::Butterworth, {}},
};

// The verdict from the curve itself: every point of a pass band at or above -R, every point of
// a stop band at or below -A.
bool curveMeetsMask(const ResponseAnalysis& r, CurveKind kind) {
    const Curve& c = r.curve(kind);
    for (std::size_t i = 0; i < r.freqs.size(); ++i) {
        if (std::isnan(c.db[i])) continue;
        const double f = r.freqs[i];
        for (const Band& b : r.bands->pass)
            if (f >= b.lo && f <= b.hi && c.db[i] < -r.bands->rippleDb) return false;
        for (const Band& b : r.bands->stop)
            if (f >= b.lo && f <= b.hi && c.db[i] > -r.bands->attenDb) return false;
    }
    return true;
}

TEST(PresetAnalysis, EveryPresetHasThreeCurvesAndVerdictsThatMatchThem) {
    for (const Case& c : kPresets) {
        SCOPED_TRACE(c.name);
        const std::optional<DesignedFilter> f = design(c);
        ASSERT_TRUE(f.has_value());
        const ResponseAnalysis r = analyseDesign(*f);
        EXPECT_EQ(r.sections.size(), f->sections.size());
        for (const CurveKind kind : kCurveKinds) {
            const Curve& curve = r.curve(kind);
            EXPECT_EQ(curve.missing, "") << curveName(kind);
            if (c.type == FilterType::AllPass) continue;
            ASSERT_TRUE(r.margin(kind).has_value());
            EXPECT_EQ(r.margin(kind)->meets, curveMeetsMask(r, kind)) << curveName(kind);
            const std::string verdict = r.verdicts()[static_cast<std::size_t>(kind)];
            EXPECT_EQ(verdict.find("meets the mask") != std::string::npos, r.margin(kind)->meets)
                << verdict;
        }
        EXPECT_EQ(r.bands.has_value(), c.type != FilterType::AllPass);
    }
}

double idealAt(const ResponseAnalysis& r, double f) {
    const auto i =
        static_cast<std::size_t>(std::find(r.freqs.begin(), r.freqs.end(), f) - r.freqs.begin());
    if (i == r.freqs.size()) {
        ADD_FAILURE() << f << " Hz is not on the grid";
        return NAN;
    }
    return r.curve(CurveKind::Ideal).db[i];
}

// The sections' Fo and Q are Singles rounded on the way, so the textbook values hold to within
// 0.01 dB.
TEST(PresetAnalysis, ButterworthFittedToFpIsDownByTheSelectedRippleThere) {
    // Fitted to Fp, the design puts its -R point on Fp: R = 3.0 gives the textbook -3 dB corner;
    // the preset's ".7" puts -0.7 dB there.
    using I = DesignInputs;
    for (const char* ripple : {"3.0", ".7", "1.0"}) {
        const Case c{
            "lp fitted", FilterType::LowPass, Response::Butterworth, {{&I::ripple, ripple}}, true};
        const std::optional<DesignedFilter> f = design(c);
        ASSERT_TRUE(f.has_value());
        const ResponseAnalysis r = analyseDesign(*f);
        EXPECT_NEAR(idealAt(r, f->mask.fp1), -std::stod(ripple), 0.01) << ripple;
        EXPECT_NEAR(r.gainDb(), 0, 1e-12);
    }
}

TEST(PresetAnalysis, ChebyshevPresetsAreDownByTheRippleAtTheirPassEdges) {
    for (const Case& c : {kPresets[1], kPresets[3], kPresets[5]}) {
        SCOPED_TRACE(c.name);
        const std::optional<DesignedFilter> f = design(c);
        ASSERT_TRUE(f.has_value());
        const ResponseAnalysis r = analyseDesign(*f);
        const double ripple = f->mask.rippleDb;
        // At the reference point K puts an even order at -R and an odd one at 0 dB.
        const double reference = f->order % 2 ? 0 : -ripple;
        if (c.type == FilterType::BandPass) {
            const ResponseAnalysis centre = analyseDesign(*f, {2, *f->centre, f->fclk / 2});
            EXPECT_NEAR(idealAt(centre, *f->centre), reference, 1e-9);
            // The order's slack widens the band: its -R points lie beyond the pass edges, which
            // sit inside the ripple.
            for (const double edge : {f->mask.fp1, f->mask.fp2}) {
                EXPECT_GT(idealAt(r, edge), -ripple + 0.01) << edge;
                EXPECT_LE(idealAt(r, edge), 1e-9) << edge;
            }
        } else {
            EXPECT_NEAR(r.gainDb(), reference, 1e-12);
            EXPECT_NEAR(idealAt(r, f->mask.fp1), -ripple, 0.01);
        }
    }
}

// The order's slack is split between both sides of the mask, so the rounding quirks of the
// band sections (two-decimal prototype Q's, Single steps) stay inside it: the ideal curve of
// every band preset meets its mask with both margins at or above 0 dB.
TEST(PresetAnalysis, BandPresetsMeetTheirMasksOnTheIdealCurve) {
    for (const Case& c : {kPresets[4], kPresets[5], kPresets[6], kPresets[7]}) {
        SCOPED_TRACE(c.name);
        const std::optional<DesignedFilter> f = design(c);
        ASSERT_TRUE(f.has_value());
        const ResponseAnalysis r = analyseDesign(*f);
        const std::optional<MaskMargins>& m = r.margin(CurveKind::Ideal);
        ASSERT_TRUE(m && m->pass && m->stop);
        EXPECT_GE(*m->pass, 0.0);
        EXPECT_GE(*m->stop, 0.0);
        EXPECT_TRUE(m->meets);
        EXPECT_TRUE(curveMeetsMask(r, CurveKind::Ideal));
    }
}

TEST(PresetAnalysis, DesignsOfTwoToEightPolesAnalyseEverySection) {
    using I = DesignInputs;
    const struct {
        Case c;
        const char* poles;
        int chipSections;
    } cases[] = {
        {{"lp 2",
          FilterType::LowPass,
          Response::Butterworth,
          {{&I::fp1, "4000"}, {&I::atten, "9"}}},
         "2",
         1},
        {{"lp 4", FilterType::LowPass, Response::Butterworth, {}}, "4", 2},
        {{"lp 6", FilterType::LowPass, Response::Butterworth, {{&I::atten, "25"}}}, "6", 3},
        {{"lp 8", FilterType::LowPass, Response::Butterworth, {{&I::atten, "35"}}}, "8", 4},
        {{"hp 7", FilterType::HighPass, Response::Butterworth, {{&I::atten, "30"}}}, "7", 3},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.c.name);
        std::string poles;
        const std::optional<DesignedFilter> f = design(t.c, &poles);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(poles, t.poles);
        const ResponseAnalysis r = analyseDesign(*f, {2000, {}, {}});
        int chip = 0;
        for (const SectionAnalysis& s : r.sections) {
            if (s.designed.kind == SectionKind::Pole) {
                EXPECT_EQ(s.slot, "external");
                continue;
            }
            ++chip;
            EXPECT_TRUE(s.foCoded && s.qCoded) << s.slot;
            // The design's codes are the nearest whole numbers: its coded values are close.
            EXPECT_LT(std::fabs(*s.foErrorPct), 5) << s.slot;
        }
        EXPECT_EQ(chip, t.chipSections);
        for (const CurveKind kind : kCurveKinds) EXPECT_EQ(r.curve(kind).missing, "");
    }
}

}  // namespace
}  // namespace zqf
