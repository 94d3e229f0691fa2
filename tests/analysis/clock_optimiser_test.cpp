#include "analysis/clock_optimiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/sc_loop.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "num/numeric_text.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

struct PresetCase {
    FilterType type;
    Response response;
};

const PresetCase kPresets[] = {
    {FilterType::LowPass, Response::Butterworth},  {FilterType::LowPass, Response::Chebyshev},
    {FilterType::HighPass, Response::Butterworth}, {FilterType::HighPass, Response::Chebyshev},
    {FilterType::BandPass, Response::Butterworth}, {FilterType::BandPass, Response::Chebyshev},
    {FilterType::Notch, Response::Butterworth},    {FilterType::Notch, Response::Chebyshev},
    {FilterType::AllPass, Response::Butterworth}};

std::string nameOf(const PresetCase& p) {
    return std::string(presetFor(p.type).edge1Caption) +
           (p.response == Response::Chebyshev ? " cheb" : "");
}

DesignInputs presetInputs(const PresetCase& p, const std::string& fclk = "150000") {
    DesignInputs in;
    in.ripple = kRippleTexts[kRippleOnActivation];
    applyType(in, p.type);
    if (p.type != FilterType::AllPass) applyResponse(in, p.response);
    in.fclk = fclk;
    return in;
}

DesignedFilter presetDesign(const PresetCase& p) {
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    ScriptedDialogs dialogs;
    const DesignResult r = getResults(presetInputs(p), g, dialogs);
    EXPECT_TRUE(r.filter) << nameOf(p);
    return r.filter.value_or(DesignedFilter{});
}

TunePart part317() { return {kPi, 700000}; }

// The codes Get Results lists at `fclk`, its prompts answered as the candidate says.
std::vector<std::pair<int, int>> getResultsCodes(const PresetCase& p, const ClockCandidate& c,
                                                 bool compensate) {
    DesignInputs in = presetInputs(p, c.fclkText);
    in.askErrors = compensate;
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    ScriptedDialogs quiet;
    CompensatingDialogs dialogs(quiet, c.answers);
    const DesignResult r = getResults(in, g, dialogs);
    std::vector<std::pair<int, int>> codes;
    if (r.filter)
        for (const Section& s : r.filter->sections)
            if (s.kind != SectionKind::Pole)
                codes.emplace_back(static_cast<int>(*s.nf), static_cast<int>(*s.nq));
    return codes;
}

std::vector<std::pair<int, int>> predictedCodes(const ClockCandidate& c) {
    std::vector<std::pair<int, int>> codes;
    for (const TunedSection& t : c.sections) codes.emplace_back(t.nf, t.nq);
    return codes;
}

// The smallest worst Fo error of a sweep at `steps` equal steps over [lo, hi].
double sweptBest(const DesignedFilter& d, double lo, double hi, int steps, bool compensate) {
    double best = INFINITY;
    for (int i = 0; i <= steps; ++i) {
        const float f = static_cast<float>(lo + (hi - lo) * i / steps);
        const auto c = evaluateClock(d, part317(), f, compensate);
        if (c) best = std::min(best, c->worstFoErrorPct);
    }
    return best;
}

// The search finds the best clock exactly: no point of a fine sweep beats it (up to the tie
// width), on every preset, with and without compensation.
TEST(ClockOptimiser, NoPointOfAFineSweepBeatsTheSearch) {
    for (const PresetCase& p : kPresets) {
        const DesignedFilter d = presetDesign(p);
        for (const bool compensate : {false, true}) {
            if (compensate && p.type != FilterType::LowPass && p.type != FilterType::Notch)
                continue;  // the compensated sweep is slow; two types show it
            TuneOptions o;
            o.clockMin = 148000;
            o.clockMax = 152000;
            o.compensate = compensate;
            const ClockSearch s = searchClock(d, part317(), o);
            ASSERT_FALSE(s.candidates.empty()) << nameOf(p);
            const double found = s.candidates.front().worstFoErrorPct;
            const double swept =
                sweptBest(d, 148000, 152000, compensate ? 3000 : 20000, compensate);
            EXPECT_LE(found, swept + 1e-5) << nameOf(p) << " compensate " << compensate;
            // The sweep is fine enough to come close, so the comparison means something.
            EXPECT_LE(swept - found, 0.01) << nameOf(p);
            EXPECT_GE(s.intervals, 2) << nameOf(p);
        }
    }
}

// The interval ends are code boundaries: just below and at each one the codes differ, and the
// best clock of a range holding one boundary is no worse than either side's.
TEST(ClockOptimiser, CandidatesAreDistinctCodeSetsWithinTheRange) {
    const DesignedFilter d = presetDesign(kPresets[1]);
    TuneOptions o;
    o.clockMin = 135000;
    o.clockMax = 165000;
    o.top = 8;
    const ClockSearch s = searchClock(d, part317(), o);
    ASSERT_EQ(s.candidates.size(), 8u);
    std::set<std::vector<std::pair<int, int>>> codeSets;
    for (std::size_t i = 0; i < s.candidates.size(); ++i) {
        const ClockCandidate& c = s.candidates[i];
        EXPECT_GE(c.fclk, 135000.0f);
        EXPECT_LE(c.fclk, 165000.0f);
        codeSets.insert(predictedCodes(c));
        if (i > 0) {
            EXPECT_GE(c.worstFoErrorPct, s.candidates[i - 1].worstFoErrorPct - 1e-5);
        }
    }
    EXPECT_EQ(codeSets.size(), s.candidates.size());
}

// What a candidate reports is what Get Results lists at its clock, with and without the
// compensation's answers, over each preset's whole default range.
TEST(ClockOptimiser, PredictedCodesAreTheCodesGetResultsLists) {
    for (const PresetCase& p : kPresets) {
        const DesignedFilter d = presetDesign(p);
        for (const bool compensate : {false, true}) {
            TuneOptions o;
            o.compensate = compensate;
            const ClockSearch s = searchClock(d, part317(), o);
            ASSERT_FALSE(s.candidates.empty()) << nameOf(p);
            std::vector<ClockCandidate> checked = s.candidates;
            for (int i = 0; i <= 60; ++i) {
                const auto f = static_cast<float>(s.clockMin + (s.clockMax - s.clockMin) * i / 60);
                if (auto c = evaluateClock(d, part317(), f, compensate)) checked.push_back(*c);
            }
            for (const ClockCandidate& c : checked)
                EXPECT_EQ(predictedCodes(c), getResultsCodes(p, c, compensate))
                    << nameOf(p) << " at " << c.fclkText << " compensate " << compensate;
        }
    }
}

TEST(ClockOptimiser, DividerClocksAreTheOscillatorOverAWholeNumber) {
    const DesignedFilter d = presetDesign(kPresets[0]);
    TuneOptions o;
    o.clockMin = 135000;
    o.clockMax = 165000;
    o.source = {ClockSource::Kind::Divider, 16e6, {}};
    o.top = 20;
    const ClockSearch s = searchClock(d, part317(), o);
    ASSERT_FALSE(s.candidates.empty());
    for (const ClockCandidate& c : s.candidates) {
        ASSERT_TRUE(c.divisor);
        EXPECT_EQ(c.fclk, static_cast<float>(16e6 / static_cast<double>(*c.divisor)));
    }
    // Every divider clock in the range, one by one: none is better than the first candidate.
    double best = INFINITY;
    for (int k = 97; k <= 119; ++k) {
        const double f = 16e6 / k;
        if (f < 135000 || f > 165000) continue;
        if (auto c = evaluateClock(d, part317(), static_cast<float>(f), false))
            best = std::min(best, c->worstFoErrorPct);
    }
    EXPECT_DOUBLE_EQ(s.candidates.front().worstFoErrorPct, best);
}

TEST(ClockOptimiser, ListClocksAreOnlyTheListedOnesInTheRange) {
    const DesignedFilter d = presetDesign(kPresets[4]);
    TuneOptions o;
    o.clockMin = 100000;
    o.clockMax = 200000;
    const std::vector<double> list = {143000, 147456, 150000, 153600, 99000, 250000};
    o.source = {ClockSource::Kind::List, 0, list};
    const ClockSearch s = searchClock(d, part317(), o);
    ASSERT_EQ(s.candidates.size(), 4u);
    double best = INFINITY;
    for (const double f : {143000.0, 147456.0, 150000.0, 153600.0})
        best = std::min(best,
                        evaluateClock(d, part317(), static_cast<float>(f), false)->worstFoErrorPct);
    for (const ClockCandidate& c : s.candidates)
        EXPECT_TRUE(std::find(list.begin(), list.begin() + 4, static_cast<double>(c.fclk)) !=
                    list.begin() + 4)
            << c.fclkText;
    EXPECT_DOUBLE_EQ(s.candidates.front().worstFoErrorPct, best);
}

// The two-section presets reach 0.05 % with any clock within 10 % of the specified one.
TEST(ClockOptimiser, TwoSectionPresetsReachTheTolerance) {
    for (const PresetCase& p : kPresets) {
        const DesignedFilter d = presetDesign(p);
        if (d.sections.size() != 2) continue;
        TuneOptions o;
        o.clockMin = 135000;
        o.clockMax = 165000;
        const ClockSearch s = searchClock(d, part317(), o);
        ASSERT_FALSE(s.candidates.empty()) << nameOf(p);
        EXPECT_LE(s.candidates.front().worstFoErrorPct, 0.05) << nameOf(p);
        const auto atSpecified = evaluateClock(d, part317(), 150000.0f, false);
        EXPECT_GT(atSpecified->worstFoErrorPct, 0.2) << nameOf(p);  // what there is to gain
    }
}

// The inverse of the loop: the section built for the compensated centre and Q behaves as the
// target, in every mode, over the ratios N_F makes (about 71 to 200) and low to high Qs.
TEST(Compensation, TheLoopOfTheCompensatedSectionHasTheTargetCentreAndQ) {
    for (const int mode : {1, 2, 3, 4})
        for (const double ratio : {72.0, 110.0, 199.0})
            for (const double q : {0.5, 0.707, 2.0, 10.0, 30.0}) {
                const auto c = compensationFor(mode, ratio, q);
                ASSERT_TRUE(c) << mode << " " << ratio << " " << q;
                const double r = ratio / (1 - c->foFraction), qc = q * (1 + c->qFraction);
                const auto e = modelledErrorInMode(mode, r, qc);
                ASSERT_TRUE(e);
                EXPECT_NEAR(ratio / r * (1 + e->foPercent / 100), 1, 1e-12);
                EXPECT_NEAR(qc * (1 + e->qPercent / 100) / q, 1, 1e-12);
                EXPECT_GT(c->foFraction, 0);  // this loop raises the centre and lowers Q
                EXPECT_GT(c->qFraction, 0);
            }
}

// Where the codes allow it the compensated section is within 0.05 % of its targets; where they
// do not, the candidate says so.
TEST(Compensation, ResidualWithinToleranceOrReported) {
    const PresetCase allPass = kPresets[8];
    TuneOptions o;
    o.clockMin = 135000;
    o.clockMax = 165000;
    o.compensate = true;
    const ClockSearch s = searchClock(presetDesign(allPass), part317(), o);
    ASSERT_FALSE(s.candidates.empty());
    const ClockCandidate& best = s.candidates.front();
    EXPECT_LE(best.worstFoErrorPct, kCompensationTolerancePct);
    EXPECT_LE(best.worstQErrorPct, kCompensationTolerancePct);
    EXPECT_TRUE(compensationShortfalls(best).empty());
    // Compensation moves the codes: without it the same clock lists other ones.
    const auto plain = evaluateClock(presetDesign(allPass), part317(), best.fclk, false);
    EXPECT_NE(predictedCodes(*plain), predictedCodes(best));

    // N_Q of the Butterworth low-pass steps by about 0.8 %: the window must say it.
    const auto lp = evaluateClock(presetDesign(kPresets[0]), part317(), 150000.0f, true);
    const std::vector<std::string> lines = compensationShortfalls(*lp);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().substr(0, 4), "1A: ");
}

TEST(ClockOptimiser, RangeWithoutUsableCodesIsAProblemNotACrash) {
    TuneOptions o;
    o.clockMin = 1000;
    o.clockMax = 2000;  // every N_F far below 1
    const ClockSearch s = searchClock(presetDesign(kPresets[0]), part317(), o);
    EXPECT_TRUE(s.candidates.empty());
    o.clockMin = 5000;
    o.clockMax = 4000;
    EXPECT_FALSE(searchClock(presetDesign(kPresets[0]), part317(), o).problem.empty());
}

TEST(ClockSource, ReadsTheThreeKindsAndRefusesTheRest) {
    std::string error;
    for (const char* good : {"any", "divider:16000000", "list:150000,147456.5"}) {
        const auto s = parseClockSource(good, error);
        ASSERT_TRUE(s) << good;
        EXPECT_EQ(clockSourceText(*s), good);
    }
    for (const char* bad :
         {"", "divider:", "divider:-5", "list:", "list:1,,2", "list:1,x", "crystal", "ANY"}) {
        error.clear();
        EXPECT_FALSE(parseClockSource(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(ClockOptimiser, ClockTextTypesTheSingleExactly) {
    for (const float f : {150000.0f, 163864.12f, 1.5e6f + 0.125f, 2.0f, 3999999.8f})
        EXPECT_EQ(parseSingle(clockText(f)), f) << clockText(f);
    EXPECT_EQ(clockText(150000.0f), "150000");
}

}  // namespace
}  // namespace zqf
