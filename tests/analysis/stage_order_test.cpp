// Stage curves and the order for headroom, against the section formulas evaluated here: the
// codes turned back into Fo and Q by the code formulas, each coded section as the textbook
// biquad and each chip section as the two-integrator loop at z = e^(j w T), multiplied out in
// std::complex. Every order is enumerated here to show the chosen one is the best.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

#include "analysis/response_analysis.h"
#include "analysis/section_order.h"
#include "analysis/stage_curves.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

using cplx = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kTolDb = 1e-6;

// The preset of `type` with `response`, and a stop edge typed over it where one is given.
DesignedFilter preset(FilterType type, Response response, const char* stopEdge = nullptr) {
    DesignInputs in;
    in.ripple = kRippleTexts[kRippleOnActivation];
    applyType(in, type);
    applyResponse(in, response);
    if (stopEdge) in.fs1 = stopEdge;
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    ScriptedDialogs dialogs;
    return *getResults(in, g, dialogs).filter;
}

// One section's response at f, from its codes (modes 1 and 3: ratio (64 + N_F) pi / 2,
// Q = 64 / (128 - N_Q)), as the coded biquad or the chip's loop; the RC stage as designed.
cplx sectionAt(const Section& s, FilterType type, double fclk, CurveKind kind, double f) {
    const cplx j{0, 1};
    if (s.kind == SectionKind::Pole) {
        const cplx x = j * (2 * kPi * f), wp = 2 * kPi * s.fo;
        return type == FilterType::HighPass ? x / (x + wp) : wp / (x + wp);
    }
    EXPECT_TRUE(s.mode == 1 || s.mode == 3) << "the formulas here are those of modes 1 and 3";
    const double ratio = (64 + *s.nf) * kPi / 2, q = 64 / (128 - *s.nq);
    if (kind == CurveKind::Coded) {
        const double w0 = 2 * kPi * fclk / ratio;
        const cplx x = j * (2 * kPi * f), den = x * x + w0 / q * x + w0 * w0;
        switch (s.kind) {
            case SectionKind::LowPass:
                return w0 * w0 / den;
            case SectionKind::HighPass:
                return x * x / den;
            case SectionKind::BandPass:
                return w0 / q * x / den;
            default:
                ADD_FAILURE() << "no formula here for this kind";
                return 0;
        }
    }
    // The loop: a = 2 pi / R, d = a / Q, D(z) = z^2 - (2 - a^2 - d) z + (1 - d).
    const double a = 2 * kPi / ratio, d = a / q;
    const cplx z = std::exp(j * (2 * kPi * f / fclk));
    const cplx den = z * z - (2 - a * a - d) * z + (1 - d);
    switch (s.kind) {
        case SectionKind::LowPass:
            return a * a * z / den;
        case SectionKind::HighPass:
            return (z - 1.0) * (z - 1.0) / den;
        case SectionKind::BandPass:
            return d * (z - 1.0) / den;
        default:
            ADD_FAILURE() << "no formula here for this kind";
            return 0;
    }
}

// The stage after `members`, in dB at f.
double stageAt(const DesignedFilter& fl, const std::vector<std::size_t>& members, CurveKind kind,
               double f) {
    cplx h = 1;
    for (const std::size_t k : members) h *= sectionAt(fl.sections[k], fl.type, fl.fclk, kind, f);
    return 20 * std::log10(std::abs(h));
}

struct Peak {
    double db = -INFINITY, hz = 0;
};

Peak peakOf(const DesignedFilter& fl, const std::vector<std::size_t>& members, CurveKind kind,
            const std::vector<double>& freqs) {
    Peak p;
    for (const double f : freqs)
        if (f <= fl.fclk / 2)
            if (const double db = stageAt(fl, members, kind, f); db > p.db) p = {db, f};
    return p;
}

std::vector<std::size_t> prefix(const std::vector<std::size_t>& order, std::size_t k) {
    return {order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k)};
}

struct Figures {
    double worst, spread;
};

Figures figuresOf(const DesignedFilter& fl, const std::vector<std::size_t>& order, CurveKind kind,
                  const std::vector<double>& freqs) {
    double worst = -INFINITY, lowest = INFINITY;
    for (std::size_t k = 1; k <= order.size(); ++k) {
        const double p = peakOf(fl, prefix(order, k), kind, freqs).db;
        worst = std::max(worst, p);
        lowest = std::min(lowest, p);
    }
    return {worst, worst - lowest};
}

struct Case {
    const char* name;
    FilterType type;
    Response response;
    std::size_t sections;
    const char* stopEdge = nullptr;
};

const Case kCases[] = {
    {"band-pass preset", FilterType::BandPass, Response::Butterworth, 4},
    {"4-pole Chebyshev low-pass preset", FilterType::LowPass, Response::Chebyshev, 2},
    // Five poles: two chip sections and the RC stage.
    {"Chebyshev high-pass, Fs 700 Hz", FilterType::HighPass, Response::Chebyshev, 3, "700"},
};

TEST(StageCurves, PeaksAndReferenceGainsAgreeWithTheSectionFormulasInEveryOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const DesignedFilter fl = preset(c.type, c.response, c.stopEdge);
        ASSERT_EQ(fl.sections.size(), c.sections);
        const AnalysisInput in = designInput(fl);
        const std::vector<double> freqs = frequencyGrid(in, {});
        for (const CurveKind kind : {CurveKind::Coded, CurveKind::Chip}) {
            SCOPED_TRACE(curveName(kind));
            const StageFactors f = stageFactors(in, kind, freqs);
            ASSERT_EQ(f.missing, "");
            std::vector<std::size_t> order(fl.sections.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
            do {
                const StageSet set = stagesInOrder(f, order);
                ASSERT_EQ(set.stages.size(), order.size());
                for (std::size_t k = 0; k < order.size(); ++k) {
                    const Stage& s = set.stages[k];
                    const std::vector<std::size_t> members = prefix(order, k + 1);
                    EXPECT_EQ(s.after, members);
                    const Peak p = peakOf(fl, members, kind, freqs);
                    EXPECT_NEAR(s.peakDb, p.db, kTolDb);
                    EXPECT_NEAR(stageAt(fl, members, kind, s.peakHz), p.db, kTolDb);
                    // The reference point: DC, the centre, and for a high-pass infinite
                    // frequency (far above every section) on the coded curve and the clock's
                    // half on the chip's, which has no infinite frequency.
                    const double refHz = c.type == FilterType::BandPass  ? *fl.centre
                                         : c.type == FilterType::LowPass ? 0.0
                                         : kind == CurveKind::Chip       ? fl.fclk / 2
                                                                         : 1e12;
                    const double ref = stageAt(fl, members, kind, refHz);
                    ASSERT_TRUE(s.refDb.has_value());
                    EXPECT_NEAR(*s.refDb, ref, kTolDb);
                }
            } while (std::next_permutation(order.begin(), order.end()));
        }
    }
}

TEST(StageCurves, TheLastStageIsTheResponseCurveWithoutItsGainConstant) {
    const DesignedFilter fl = preset(FilterType::BandPass, Response::Chebyshev);
    const ResponseAnalysis r = analyseDesign(fl);
    const AnalysisInput in = designInput(fl);
    for (const CurveKind kind : {CurveKind::Coded, CurveKind::Chip}) {
        const StageFactors f = stageFactors(in, kind, r.freqs);
        const StageSet set = designStages(f);
        const std::vector<double> last = stageDb(f, set.stages.back().after);
        for (std::size_t i = 0; i < r.freqs.size(); ++i) {
            if (r.freqs[i] > fl.fclk / 2) {
                EXPECT_TRUE(std::isnan(last[i])) << r.freqs[i];
                continue;
            }
            EXPECT_NEAR(last[i] + r.gainDb(), r.curve(kind).db[i], 1e-9) << r.freqs[i];
        }
    }
}

TEST(SectionOrder, TheChosenOrderIsTheBestOfEveryOrderAndTheTextbookOneAscendsInQ) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const DesignedFilter fl = preset(c.type, c.response, c.stopEdge);
        const AnalysisInput in = designInput(fl);
        const std::vector<double> freqs = frequencyGrid(in, {});
        const OrderChoice choice = chooseOrder(stageFactors(in, CurveKind::Chip, freqs));
        ASSERT_EQ(choice.missing, "");

        std::vector<std::size_t> order(fl.sections.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::vector<std::pair<std::vector<std::size_t>, Figures>> all;
        do {
            all.emplace_back(order, figuresOf(fl, order, CurveKind::Chip, freqs));
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_EQ(choice.ordersTried, all.size());

        double best = INFINITY;
        for (const auto& [o, fig] : all) best = std::min(best, fig.worst);
        double spread = INFINITY;
        for (const auto& [o, fig] : all)
            if (fig.worst <= best + 1e-7) spread = std::min(spread, fig.spread);
        const Figures chosen = figuresOf(fl, choice.best.order, CurveKind::Chip, freqs);
        EXPECT_NEAR(chosen.worst, best, kTolDb);
        EXPECT_NEAR(chosen.spread, spread, kTolDb);
        EXPECT_NEAR(choice.best.worstPeakDb, chosen.worst, kTolDb);
        EXPECT_NEAR(choice.best.spreadDb, chosen.spread, kTolDb);

        // Ascending Q, the RC stage (no Q) first.
        std::vector<double> qs;
        for (const std::size_t k : choice.textbook.order) {
            const Section& s = fl.sections[k];
            qs.push_back(s.kind == SectionKind::Pole ? 0 : s.q);
        }
        EXPECT_TRUE(std::is_sorted(qs.begin(), qs.end()));
        std::vector<std::size_t> sorted = choice.textbook.order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, std::vector<std::size_t>(order.begin(), order.end()));
        EXPECT_LE(choice.best.worstPeakDb, choice.textbook.worstPeakDb + 1e-9);
        EXPECT_LE(choice.best.worstPeakDb, choice.design.worstPeakDb + 1e-9);
    }
}

// Coded all-pass sections have a gain of exactly 1 at every frequency, so every order of them
// ties on every figure: the tie goes to the textbook order, not to the design's or the first
// one tried.
TEST(SectionOrder, TiesGoToTheTextbookOrder) {
    AnalysisInput in;
    in.fclk = 150000;
    for (const auto& [q, nq] : {std::pair{2.0, 96}, {0.7, 37}, {1.3, 79}})
        in.sections.push_back(
            analyseSection({SectionKind::AllPass, 1000, q, 4, 35, nq}, "", in.fclk));
    const OrderChoice c = chooseOrder(stageFactors(in, CurveKind::Coded, frequencyGrid(in, {})));
    ASSERT_EQ(c.missing, "");
    EXPECT_EQ(c.textbook.order, (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(c.best.order, c.textbook.order);
    EXPECT_EQ(c.best.worstPeakDb, 0);
    EXPECT_EQ(c.best.stages.back().slot, "2A");
}

// Two low-pass sections at one centre, Q 2 and Q 3: their product peaks above either alone,
// so both orders share the largest stage peak, and the smaller spread puts Q 3 first, against
// the textbook order.
TEST(SectionOrder, EqualLargestPeaksGoToTheSmallerSpread) {
    AnalysisInput in;
    in.fclk = 150000;
    for (const auto& [q, nq] : {std::pair{2.0, 96}, {3.0, 107}})
        in.sections.push_back(
            analyseSection({SectionKind::LowPass, 1000, q, 1, 31, nq}, "", in.fclk));
    const OrderChoice c = chooseOrder(stageFactors(in, CurveKind::Chip, frequencyGrid(in, {})));
    ASSERT_EQ(c.missing, "");
    EXPECT_EQ(c.textbook.order, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(c.best.order, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(c.best.worstPeakDb, c.textbook.worstPeakDb);
    EXPECT_LT(c.best.spreadDb, c.textbook.spreadDb - 1);
}

TEST(SectionOrder, ACurveThatDoesNotExistIsRefusedWithItsReason) {
    AnalysisInput in;
    in.fclk = 150000;
    // High-pass needs mode 3: in mode 1 the chip has no output for it.
    in.sections.push_back(
        analyseSection({SectionKind::HighPass, 1000, 0.7, 1, 30, 37}, "1A", 150000));
    const OrderChoice c = chooseOrder(stageFactors(in, CurveKind::Chip, frequencyGrid(in, {})));
    EXPECT_NE(c.missing.find("no chip curve: section 1A: mode 1 has no high-pass output"),
              std::string::npos)
        << c.missing;
    EXPECT_TRUE(c.best.stages.empty());
}

TEST(SectionOrder, NoPointAtOrBelowTheClocksHalfIsRefused) {
    const DesignedFilter fl = preset(FilterType::LowPass, Response::Chebyshev);
    const AnalysisInput in = designInput(fl);
    const OrderChoice c = chooseOrder(stageFactors(in, CurveKind::Coded, {fl.fclk, 2 * fl.fclk}));
    EXPECT_EQ(c.missing, "no analysis point lies at or below the clock's half");
}

}  // namespace
}  // namespace zqf
