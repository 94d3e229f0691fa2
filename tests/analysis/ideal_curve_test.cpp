#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/response_analysis.h"
#include "analysis_fixtures.h"

namespace zqf {
namespace {

using namespace testing_analysis;

constexpr double kFclk = 150000;

TEST(IdealCurve, ButterworthIsDown3dBAtItsCutoffAndFollowsTheTextbookElsewhere) {
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const DesignedFilter f = lowPass(Response::Butterworth, n, butterworth(n, 1000, kFclk),
                                         1000, 3000, 15, .7, kFclk);
        const ResponseAnalysis r = analyseDesign(f);
        const Curve& ideal = r.curve(CurveKind::Ideal);
        EXPECT_NEAR(r.gainDb(), 0, 1e-12);
        EXPECT_NEAR(ideal.db[at(r, 1000)], -3.0103, 1e-4);
        for (std::size_t i = 0; i < r.freqs.size(); i += 37) {
            const double x = r.freqs[i] / 1000;
            EXPECT_NEAR(ideal.db[i], -10 * std::log10(1 + std::pow(x, 2 * n)), 1e-9) << r.freqs[i];
        }
        // n poles, each -45 degrees at the cutoff.
        EXPECT_NEAR(ideal.phaseDeg[at(r, 1000)], -45.0 * n, 1e-9);
    }
}

// T_n(x) for x >= 1.
double chebyshevPolynomial(int n, double x) { return std::cosh(n * std::acosh(x)); }

TEST(IdealCurve, ChebyshevRipplesBetween0AndMinusRAndEndsItAtThePassEdge) {
    for (int n = 2; n <= 7; ++n)
        for (const double ripple : {0.1, 0.5, 1.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "n " << n << ", R " << ripple);
            const DesignedFilter f =
                lowPass(Response::Chebyshev, n, chebyshev(n, ripple, 1000, kFclk), 1000, 2000, 20,
                        ripple, kFclk);
            const ResponseAnalysis r = analyseDesign(f);
            const Curve& ideal = r.curve(CurveKind::Ideal);
            // Even orders start at -R (the gain constant), odd ones at 0 dB.
            EXPECT_NEAR(r.gainDb(), n % 2 ? 0 : -ripple, 1e-9);
            EXPECT_NEAR(ideal.db[at(r, 1000)], -ripple, 1e-9);
            const double eps2 = std::pow(10, ripple / 10) - 1;
            const double t = chebyshevPolynomial(n, 2);
            EXPECT_NEAR(ideal.db[at(r, 2000)], -10 * std::log10(1 + eps2 * t * t), 1e-9);
            for (std::size_t i = 0; r.freqs[i] <= 1000; ++i) {
                EXPECT_LE(ideal.db[i], 1e-9);
                EXPECT_GE(ideal.db[i], -ripple - 1e-9);
            }
        }
}

TEST(IdealCurve, GainConstantPutsEachTypesReferencePointAtThePrototypeValue) {
    // An even-order Chebyshev (R = 1 dB) is at -R at the reference point: infinite frequency for
    // high-pass, the centre for band-pass, DC for notch. The sections are off-centre on purpose,
    // so only K brings the reference there.
    const double ripple = 1.0;
    const std::vector<Section> lp = chebyshev(2, ripple, 1000, kFclk);
    const struct {
        FilterType type;
        SectionKind kind;
        int mode;
        double probe;  // Hz, standing in for the reference point
        double tolerance;
        bool sectionsAtReference;  // the sections alone are already at 0 dB there
    } cases[] = {
        {FilterType::HighPass, SectionKind::HighPass, 3, 1e10, 1e-6, true},
        {FilterType::BandPass, SectionKind::BandPass, 1, 1000, 1e-9, false},
        {FilterType::Notch, SectionKind::Notch, 1, 1e-4, 1e-9, false},
    };
    for (const auto& c : cases) {
        DesignedFilter f = lowPass(Response::Chebyshev, 2, {}, 0, 0, 20, ripple, kFclk);
        f.type = c.type;
        f.centre = 1000;
        f.sections = {coded(c.kind, lp[0].fo, lp[0].q, kFclk, c.mode),
                      coded(c.kind, 1250, 3, kFclk, c.mode)};
        f.mask = {800, 1250, 600, 1600, 20, ripple};
        const ResponseAnalysis r = analyseDesign(
            f, c.probe > 2000 ? GridOptions{2, 500.0, c.probe} : GridOptions{2, c.probe, 2000.0});
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_NEAR(r.curve(CurveKind::Ideal).db[at(r, c.probe)], -ripple, c.tolerance);
        EXPECT_EQ(std::fabs(r.gainDb() + ripple) < 1e-9, c.sectionsAtReference);
    }
}

TEST(IdealCurve, AllPassHasUnitGainAndNoMask) {
    DesignedFilter f;
    f.type = FilterType::AllPass;
    f.fclk = kFclk;
    f.order = 2;
    f.sections = {coded(SectionKind::AllPass, 1000, 2, kFclk, 4)};
    const ResponseAnalysis r = analyseDesign(f);
    EXPECT_EQ(r.gain, 1);
    EXPECT_FALSE(r.bands.has_value());
    for (const double db : r.curve(CurveKind::Ideal).db) EXPECT_NEAR(db, 0, 1e-9);
    // An all-pass section turns by 360 degrees; its delay at the centre is 2 Q / (pi fo).
    EXPECT_NEAR(r.curve(CurveKind::Ideal).phaseDeg.back(), -360, 1);
    const ResponseAnalysis centre = analyseDesign(f, {2, 1000, 2000});
    EXPECT_NEAR(centre.curve(CurveKind::Ideal).delayS.front(), 2 * 2 / (std::numbers::pi * 1000),
                1e-12);
    const std::vector<std::string> verdicts = r.verdicts();
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_EQ(verdicts[0].rfind("ideal: group delay ripple ", 0), 0u) << verdicts[0];
}

}  // namespace
}  // namespace zqf
