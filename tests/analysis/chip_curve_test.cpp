#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/response_analysis.h"
#include "analysis_fixtures.h"

namespace zqf {
namespace {

using namespace testing_analysis;

// One section alone, designed at 1 kHz, with the codes for clock ratio `ratio`.
ResponseAnalysis single(SectionKind kind, int mode, double q, double ratio, GridOptions grid) {
    const double fclk = 1000 * ratio;
    DesignedFilter f;
    f.type = FilterType::BandPass;  // any type with a mask; K is read at the centre
    f.fclk = fclk;
    f.order = 1;
    f.centre = 1000;
    f.mask = {900, 1100, 500, 2000, 20, 1};
    f.sections = {coded(kind, 1000, q, fclk, mode)};
    return analyseDesign(f, grid);
}

double worstDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

TEST(ChipCurve, ApproachesTheCodedCurveAsTheClockRatioGrows) {
    const struct {
        SectionKind kind;
        int mode;
    } outputs[] = {{SectionKind::LowPass, 1},
                   {SectionKind::BandPass, 2},
                   {SectionKind::HighPass, 3},
                   {SectionKind::Notch, 1},
                   {SectionKind::AllPass, 4}};
    for (const auto& o : outputs) {
        SCOPED_TRACE(kindName(o.kind));
        double previous = INFINITY;
        for (const double ratio : {150.0, 1500.0, 15000.0, 150000.0}) {
            const ResponseAnalysis r = single(o.kind, o.mode, 2, ratio, {300, 100, 5000});
            const double gap =
                worstDifference(r.curve(CurveKind::Chip).db, r.curve(CurveKind::Coded).db);
            EXPECT_LT(gap, previous) << "ratio " << ratio;
            previous = gap;
        }
        EXPECT_LT(previous, 0.01);
    }
}

// The effective section of a chip factor: its poles mapped back with s = fclk ln z.
ModelledError effectiveOf(const Factor& chip, double fo, double q) {
    using C = std::complex<double>;
    // The denominator is u^2 + p1 u + p0 in u = z - 1: z^2 + (p1 - 2) z + (1 - p1 + p0).
    const double c1 = chip.den.p1 - 2, c0 = 1 - chip.den.p1 + chip.den.p0;
    const C root = std::sqrt(C(c1 * c1 - 4 * c0));
    const C s1 = std::log((-c1 + root) / 2.0) * chip.fclk;
    const C s2 = std::log((-c1 - root) / 2.0) * chip.fclk;
    const double w = std::sqrt((s1 * s2).real());
    const double qe = w / -(s1 + s2).real();
    return {(w / (2 * std::numbers::pi * fo) - 1) * 100, (qe / q - 1) * 100};
}

TEST(ChipCurve, EffectiveFoAndQErrorsAreTheChartsModelReadForEachMode) {
    // Reference values of the charts' model (tests/analysis/error_chart_model_reference.py).
    const struct {
        double ratio, q, foPercent, qPercent;
    } plotted[] = {{100, 1, 1.643901074161, -1.583870055537},
                   {63.5, 1.25, 2.112038212073, -1.985008619090},
                   {200, 7.11, 0.114855516868, -0.106489228901}};
    for (const auto& p : plotted)
        for (const int mode : {1, 2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", ratio " << p.ratio);
            // The section as coded: only the row's coded Fo, Q and clock matter here.
            SectionAnalysis row;
            row.designed = {SectionKind::LowPass, 1000, p.q, mode, 0.0, 0.0};
            row.fclk = 1000 * p.ratio;
            row.foCoded = 1000;
            row.qCoded = p.q;
            const ModelledError e = effectiveOf(chipFactor(row, FilterType::LowPass), 1000, p.q);
            // Modes 1 and 3 as plotted; mode 4 scaled by the charts' notes; mode 2 read at
            // ratio x sqrt 2 and Q / sqrt 2.
            if (mode == 2) {
                const auto chart =
                    modelledError(p.ratio * std::numbers::sqrt2, p.q / std::numbers::sqrt2);
                ASSERT_TRUE(chart.has_value());
                EXPECT_NEAR(e.foPercent, chart->foPercent, 1e-8);
                EXPECT_NEAR(e.qPercent, chart->qPercent, 1e-8);
            } else {
                const double foScale = mode == 4 ? 1.5 : 1, qScale = mode == 4 ? 3 : 1;
                EXPECT_NEAR(e.foPercent, p.foPercent * foScale, 1e-8);
                EXPECT_NEAR(e.qPercent, p.qPercent * qScale, 1e-8);
            }
        }
}

TEST(ChipCurve, LowPassOutputHasUnitGainAtDcAndStopsAtTheClocksHalf) {
    const ResponseAnalysis r = single(SectionKind::LowPass, 1, 0.7, 150, {500, 1, 300000});
    const Curve& chip = r.curve(CurveKind::Chip);
    EXPECT_NEAR(chip.db.front(), r.gainDb(), 1e-6);
    for (std::size_t i = 0; i < r.freqs.size(); ++i) {
        EXPECT_EQ(std::isnan(chip.db[i]), r.freqs[i] > 75000) << r.freqs[i];
        EXPECT_FALSE(std::isnan(r.curve(CurveKind::Coded).db[i]));
    }
}

// -d(phase)/dw by central differences on the curve's own points.
void expectDelayIsThePhaseSlope(const ResponseAnalysis& r, CurveKind kind) {
    const Curve& c = r.curve(kind);
    for (std::size_t i = 1; i + 1 < r.freqs.size(); i += 50) {
        if (std::isnan(c.phaseDeg[i + 1])) break;
        const double dw = 2 * std::numbers::pi * (r.freqs[i + 1] - r.freqs[i - 1]);
        const double slope = -(c.phaseDeg[i + 1] - c.phaseDeg[i - 1]) * std::numbers::pi / 180 / dw;
        EXPECT_NEAR(c.delayS[i], slope, 1e-4 * std::fabs(c.delayS[i]) + 1e-9)
            << curveName(kind) << " at " << r.freqs[i];
    }
}

TEST(Curves, GroupDelayIsTheSlopeOfTheUnwrappedPhase) {
    for (const SectionKind kind : {SectionKind::LowPass, SectionKind::BandPass}) {
        const ResponseAnalysis r = single(kind, 1, 3, 120, {40000, 100, 60000});
        for (const CurveKind curve : kCurveKinds) expectDelayIsThePhaseSlope(r, curve);
    }
    DesignedFilter f = lowPass(Response::Chebyshev, 5, chebyshev(5, 0.5, 1000, 150000), 1000, 2000,
                               30, 0.5, 150000);
    const ResponseAnalysis r = analyseDesign(f, {40000, 100, 70000});
    for (const CurveKind curve : kCurveKinds) expectDelayIsThePhaseSlope(r, curve);
    // Five poles turn the phase by 450 degrees without a jump.
    const std::vector<double>& phase = r.curve(CurveKind::Ideal).phaseDeg;
    EXPECT_NEAR(phase.back(), -450, 3);
    for (std::size_t i = 1; i < phase.size(); ++i) EXPECT_LT(std::fabs(phase[i] - phase[i - 1]), 5);
}

}  // namespace
}  // namespace zqf
