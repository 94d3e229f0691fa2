/*
 * Tests of the mask check and what it leans on: margins and verdict text for a two-pole
 * Butterworth against masks it just meets or just misses, the pass and stop bands each filter type
 * gets, the chip curve judged only below fclk / 2, the frequency grid and its option checks,
 * number text, and the verdict line for a single output on synthetic second-order curves. Each
 * analysis comes from analyseDesign on a lowPass fixture; margins are read per curve kind, and
 * verdicts()[0] is the ideal curve's line.
 */
#include "analysis/mask_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "analysis/response_analysis.h"
#include "analysis_fixtures.h"
#include "num/decimal_text.h"

namespace zqf {
namespace {

using namespace testing_analysis;

// A 2-pole Butterworth low-pass with its -3 dB point at 1 kHz: -3.0103 dB at Fp = 1 kHz and
// -40.0004 dB at Fs = 10 kHz (|H|^2 = 1 / (1 + (f / 1 kHz)^4)).
ResponseAnalysis butterworthAgainst(double ripple, int atten) {
    return analyseDesign(lowPass(Response::Butterworth, 2, butterworth(2, 1000, 150000), 1000,
                                 10000, atten, ripple, 150000));
}

TEST(MaskCheck, MarginsAreTheWorstExcessAtTheBandEdges) {
    // Both are losses in positive dB, so the pass margin is the ripple minus atFp and the stop
    // margin is atFs minus the attenuation.
    const double atFp = 10 * std::log10(2.0), atFs = 10 * std::log10(1 + 1e4);
    // R = 3.02 clears the 3.0103 dB loss by about 0.0097, printed as 0.01; A = 40 sits 0.0004 dB
    // under the 40.0004 dB loss.
    const ResponseAnalysis meets = butterworthAgainst(3.02, 40);
    const auto& m = meets.margin(CurveKind::Ideal);
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->meets);
    EXPECT_NEAR(*m->pass, 3.02 - atFp, 1e-9);
    EXPECT_NEAR(*m->stop, atFs - 40, 1e-9);
    EXPECT_EQ(m->passAt, 1000);
    EXPECT_EQ(m->stopAt, 10000);
    EXPECT_EQ(meets.verdicts()[0],
              "ideal: meets the mask, 0.01 dB pass margin, 0.0004 dB stop margin");

    // R = 3.0 is 0.0103 dB short of the loss at Fp, so the pass margin turns negative and the
    // verdict names 1.00 kHz.
    const ResponseAnalysis passFails = butterworthAgainst(3.0, 40);
    EXPECT_FALSE(passFails.margin(CurveKind::Ideal)->meets);
    EXPECT_NEAR(*passFails.margin(CurveKind::Ideal)->pass, 3.0 - atFp, 1e-9);
    EXPECT_EQ(passFails.verdicts()[0], "ideal: fails in the pass band by 0.01 dB at 1.00 kHz");

    // A = 41 exceeds the 40.0004 dB loss by 0.9996, which prints as 1.00 dB.
    const ResponseAnalysis stopFails = butterworthAgainst(3.02, 41);
    EXPECT_FALSE(stopFails.margin(CurveKind::Ideal)->meets);
    EXPECT_NEAR(*stopFails.margin(CurveKind::Ideal)->stop, atFs - 41, 1e-9);
    EXPECT_EQ(stopFails.verdicts()[0], "ideal: fails in the stop band by 1.00 dB at 10.0 kHz");

    // When both sides fail, one line joins them with "and", the pass band first.
    const ResponseAnalysis both = butterworthAgainst(3.0, 41);
    EXPECT_EQ(both.verdicts()[0],
              "ideal: fails in the pass band by 0.01 dB at 1.00 kHz and in the stop band by 1.00 "
              "dB at 10.0 kHz");
}

TEST(MaskCheck, BandsFollowTheType) {
    // One-edge types leave fp2 and fs2 at 0. The frequencies in neither lie in the transition gaps
    // between the edges.
    const struct {
        FilterType type;
        DesignedMask mask;  // fp1, fp2, fs1, fs2
        std::vector<double> passing, stopping, neither;
    } cases[] = {
        {FilterType::LowPass, {100, 0, 200, 0, 30, 0.5}, {0, 100}, {200, 1e9}, {150}},
        {FilterType::HighPass, {200, 0, 100, 0, 30, 0.5}, {200, 1e9}, {0, 100}, {150}},
        {FilterType::BandPass,
         {100, 200, 50, 400, 30, .5},
         {100, 200},
         {0, 50, 400, 1e9},
         {75, 300}},
        {FilterType::Notch, {50, 400, 100, 200, 30, .5}, {0, 50, 400, 1e9}, {100, 200}, {75, 300}},
    };
    for (const auto& c : cases) {
        const auto bands = maskBands(c.type, c.mask);
        ASSERT_TRUE(bands.has_value());
        // Both ends are inclusive, so the edge frequencies themselves count as inside a band.
        const auto in = [](const std::vector<Band>& bs, double f) {
            for (const Band& b : bs)
                if (f >= b.lo && f <= b.hi) return true;
            return false;
        };
        for (const double f : c.passing) EXPECT_TRUE(in(bands->pass, f)) << f;
        for (const double f : c.stopping) EXPECT_TRUE(in(bands->stop, f)) << f;
        for (const double f : c.neither)
            EXPECT_FALSE(in(bands->pass, f) || in(bands->stop, f)) << f;
    }
    // An all-pass has no mask, so it gets no bands.
    EXPECT_FALSE(maskBands(FilterType::AllPass, {}).has_value());
}

TEST(MaskCheck, ChipCurveIsJudgedOnlyUpToTheClocksHalf) {
    // A low-pass whose stop band reaches past fclk / 2: the chip's margin comes from the points
    // it has; the coded curve is judged on all of them.
    const DesignedFilter f = lowPass(Response::Butterworth, 4, butterworth(4, 1000, 150000), 1000,
                                     3000, 20, 3.02, 150000);
    // 400 points from 100 Hz to 300 kHz run well past fclk / 2 = 75 kHz.
    const ResponseAnalysis r = analyseDesign(f, {400, 100, 300000});
    EXPECT_LE(r.margin(CurveKind::Chip)->stopAt, 75000);
    EXPECT_GT(r.freqs.back(), 75000);
    EXPECT_TRUE(r.margin(CurveKind::Coded)->stop.has_value());
}

TEST(Grid, HoldsTheLogSpacedPointsAndEveryBandEdge) {
    DesignedFilter f = lowPass(Response::Butterworth, 2, butterworth(2, 1000, 150000), 1234.5,
                               6789.5, 20, 1, 150000);
    // 402 is the 400 log-spaced points from Fp / 10 = 123.45 Hz to fclk / 2 = 75 kHz, plus the two
    // band edges, which fall off that spacing; each edge appears once.
    const ResponseAnalysis defaults = analyseDesign(f);
    EXPECT_EQ(defaults.freqs.size(), 402u);
    EXPECT_DOUBLE_EQ(defaults.freqs.front(), 123.45);
    EXPECT_DOUBLE_EQ(defaults.freqs.back(), 75000);
    for (const double edge : {1234.5, 6789.5})
        EXPECT_EQ(std::count(defaults.freqs.begin(), defaults.freqs.end(), edge), 1);
    EXPECT_TRUE(std::is_sorted(defaults.freqs.begin(), defaults.freqs.end()));
    EXPECT_NEAR(defaults.freqs[2] / defaults.freqs[1], std::pow(75000 / 123.45, 1.0 / 399), 1e-12);

    // 10 requested points plus the two edges make 12.
    const ResponseAnalysis narrow = analyseDesign(f, {10, 2000, 3000});
    EXPECT_EQ(narrow.freqs.size(), 12u);  // the edges lie outside but are always evaluated

    // An empty text means the options are usable. The messages name the command-line flags.
    EXPECT_EQ(gridProblem({1, {}, {}}), "--points must be at least 2");
    EXPECT_EQ(gridProblem({10, 0.0, {}}), "--from must be above 0 Hz");
    EXPECT_EQ(gridProblem({10, 500.0, 400.0}), "--to must be above --from");
    EXPECT_EQ(gridProblem({10, 400.0, 500.0}), "");
}

TEST(NumberTexts, AreLocaleFreeAndWriteNoSignedZero) {
    // Anything that rounds to zero at the given decimals is written without a minus sign; -0.0006
    // rounds to -0.001 and keeps its sign.
    EXPECT_EQ(fixedText(-1e-17, 3), "0.000");
    EXPECT_EQ(fixedText(-0.0004, 3), "0.000");
    EXPECT_EQ(fixedText(-0.0006, 3), "-0.001");
    // Three significant digits, with the unit picked by magnitude: 2104 Hz becomes 2.10 kHz.
    EXPECT_EQ(frequencyText(2104), "2.10 kHz");
    EXPECT_EQ(frequencyText(950), "950 Hz");
    EXPECT_EQ(frequencyText(1.25e6), "1.25 MHz");
    EXPECT_EQ(numberText(0.1), "0.1");
}

}  // namespace
}  // namespace zqf

namespace zqf {
namespace {

// A second-order section's magnitude in dB on a dense log grid, from its transfer function.
struct Synthetic {
    // 4001 points, 1000 per decade; only curve.db is filled.
    std::vector<double> freqs;
    Curve curve;
    Synthetic(SectionKind kind, double fo, double q) {
        for (int i = 0; i <= 4000; ++i) {
            // i = 0 gives 10 Hz, i = 4000 gives 100 kHz, and i = 2000 lands on the 1 kHz centre.
            const double f = 10.0 * std::pow(10.0, i / 1000.0);  // 10 Hz to 100 kHz
            const std::complex<double> s(0.0, f / fo);
            const std::complex<double> d = s * s + s / q + 1.0;
            // Every kind not named falls to the last branch, the notch numerator s^2 + 1.
            const std::complex<double> n = kind == SectionKind::LowPass    ? 1.0
                                           : kind == SectionKind::BandPass ? s / q
                                           : kind == SectionKind::HighPass ? s * s
                                                                           : s * s + 1.0;
            freqs.push_back(f);
            curve.db.push_back(20.0 * std::log10(std::abs(n / d)));
        }
    }
};

// Each output is judged by what it is for, not by its group delay.
TEST(OutputVerdict, FitsTheOutput) {
    // says is a fragment to find inside the line, not the whole line.
    struct Case {
        SectionKind kind;
        double q;
        std::string says;
    };
    // Band-pass, Q 10: the bandwidth is 1000 / 10 = 100 Hz, and the edges are sqrt(1000^2 + 50^2)
    // ± 50, about 951 Hz and 1051 Hz. Low-pass, Q 2: the peak Q / sqrt(1 - 1 / (4 Q^2)) = 2.066
    // gives 6.30 dB at 1000 sqrt(1 - 1 / (2 Q^2)) = 935 Hz.
    const std::vector<Case> cases = {
        // Butterworth: half power at the centre.
        {SectionKind::LowPass, std::sqrt(0.5), "3 dB below its low-frequency gain at 1.00 kHz"},
        {SectionKind::HighPass, std::sqrt(0.5), "3 dB below its high-frequency gain at 1.00 kHz"},
        // Bandwidth fo / Q, the edges geometric about the centre.
        {SectionKind::BandPass, 10.0,
         "peak 0.00 dB at 1.00 kHz, 3 dB bandwidth 100 Hz (951 Hz to 1.05 kHz)"},
        // Q 2 peaks 6.3 dB above the low-frequency gain.
        {SectionKind::LowPass, 2.0, "peak 6.30 dB at 935 Hz"},
        {SectionKind::Notch, 2.0, "notch depth -"},
    };
    for (const Case& c : cases) {
        const Synthetic s(c.kind, 1000.0, c.q);
        const std::string line = outputVerdictLine(CurveKind::Coded, s.curve, s.freqs, c.kind);
        // Each line starts with its curve's name.
        EXPECT_EQ(line.rfind("coded: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_EQ(line.find("group delay"), std::string::npos) << line;
    }
    // The notch's depth is reported at its centre, 1.00 kHz, which the grid holds at i = 2000.
    const Synthetic notch(SectionKind::Notch, 1000.0, 2.0);
    EXPECT_NE(outputVerdictLine(CurveKind::Coded, notch.curve, notch.freqs, SectionKind::Notch)
                  .find("dB at 1.00 kHz"),
              std::string::npos);
}

}  // namespace
}  // namespace zqf
