// The clock search for one filter of the Fo and Q screen: exact against a fine sweep, the codes
// it predicts are the ones the screen's Get Results lists (with the prompts answered as "Use this
// clock" answers them), the range stays where the screen takes the clock, and the other filter
// keeps its corrections.
#include "analysis/foq_tuning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foq/foq_limits.h"
#include "foq/foq_texts.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

// Both filters as typed; the clocks are those of the screen's defaults.
struct FoqCase {
    const char* name;
    FoqInputs inputs;
};

FoqInputs inputsOf(const char* modeB, const char* foB, const char* qB) {
    FoqInputs in;
    in.modeB = modeB;
    in.foB = foB;
    in.qB = qB;
    return in;
}

const FoqCase kCases[] = {
    {"defaults", FoqInputs{}},
    {"mode 2, high Q", inputsOf("2", "3300", "8.5")},
    {"mode 3", inputsOf("3", "2750", "2.2")},
    {"mode 4", inputsOf("4", "3100", "0.707")},
};

// Answers the screen's correction prompts as "Use this clock" has them answered.
class AnsweringDialogs : public ScriptedDialogs {
   public:
    explicit AnsweringDialogs(std::array<std::string, 4> answers) : m_answers(std::move(answers)) {}
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override {
        if (auto a = foqPromptAnswer(prompt, m_answers)) return a;
        return ScriptedDialogs::input(prompt, title, defaultAnswer);
    }

   private:
    std::array<std::string, 4> m_answers;
};

// The screen's lists after "Use this clock" with `candidate` for `filter`.
FoqResult usedOnScreen(FoqInputs in, FoqFilter filter, const ClockCandidate& candidate,
                       bool compensate) {
    const FoqClockUse use = foqClockUse(filter, candidate, compensate, {});
    (use.clockField == FoqField::FclkA ? in.fclkA : in.fclkB) = use.clockText;
    in.askErrors = use.askErrors;
    Globalvariables g;
    selectPart(g, Part::ZQF318);
    AnsweringDialogs dialogs(use.answers);
    const FoqResult r = getFoqResults(in, g, dialogs);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
    return r;
}

double sweptBest(const Section& s, double lo, double hi, int steps, bool compensate) {
    double best = INFINITY;
    for (int i = 0; i <= steps; ++i) {
        const auto f = static_cast<float>(lo + (hi - lo) * i / steps);
        if (auto c = evaluateSectionClock(s, "B", foqTunePart(s, Part::ZQF318), f, compensate))
            best = std::min(best, c->worstFoErrorPct);
    }
    return best;
}

// On a small range the search's best worst Fo error is that of a sweep at fine steps: none of
// the swept clocks beats it, and the sweep comes close enough for that to mean something.
TEST(FoqTuning, SearchOfOneFilterIsExactAgainstAFineSweep) {
    for (const FoqCase& c : kCases)
        for (const bool compensate : {false, true}) {
            std::string problem;
            const auto s = foqSection(c.inputs, FoqFilter::B, problem);
            ASSERT_TRUE(s) << c.name << ": " << problem;
            TuneOptions o;
            o.compensate = compensate;
            o.clockMin = s->fo * 130;
            o.clockMax = s->fo * 133;
            const ClockSearch found = searchFoqClock(c.inputs, FoqFilter::B, Part::ZQF318, o);
            ASSERT_FALSE(found.candidates.empty()) << c.name << ": " << found.problem;
            const double best = found.candidates.front().worstFoErrorPct;
            const double swept =
                sweptBest(*s, *o.clockMin, *o.clockMax, compensate ? 6000 : 30000, compensate);
            EXPECT_LE(best, swept + 1e-5) << c.name << " compensate " << compensate;
            EXPECT_LE(swept - best, 0.005) << c.name << " compensate " << compensate;
            EXPECT_LT(best, 0.01) << c.name;  // one section on its own clock: nearly exact
        }
}

// Every candidate's codes, and those at clocks across the whole default range, are what Get
// Results lists once its clock is typed and the prompts are answered by the rule of use.
TEST(FoqTuning, PredictedCodesAreTheScreensForEitherFilter) {
    for (const FoqCase& c : kCases)
        for (const FoqFilter filter : {FoqFilter::A, FoqFilter::B})
            for (const bool compensate : {false, true}) {
                TuneOptions o;
                o.compensate = compensate;
                const ClockSearch found = searchFoqClock(c.inputs, filter, Part::ZQF318, o);
                ASSERT_FALSE(found.candidates.empty()) << c.name << ": " << found.problem;
                std::string problem;
                const Section s = *foqSection(c.inputs, filter, problem);
                const TunePart part = foqTunePart(s, Part::ZQF318);
                std::vector<ClockCandidate> checked = found.candidates;
                for (int i = 0; i <= 40; ++i) {
                    const auto f = static_cast<float>(found.clockMin +
                                                      (found.clockMax - found.clockMin) * i / 40);
                    if (auto e = evaluateSectionClock(s, filterName(filter), part, f, compensate))
                        checked.push_back(*e);
                }
                for (const ClockCandidate& k : checked) {
                    const FoqResult r = usedOnScreen(c.inputs, filter, k, compensate);
                    ASSERT_TRUE(r.solved) << c.name << " at " << k.fclkText;
                    const std::size_t first = filter == FoqFilter::A ? 0 : 2;
                    EXPECT_EQ(r.lists[first], std::to_string(k.sections[0].nf))
                        << c.name << " at " << k.fclkText << " compensate " << compensate;
                    EXPECT_EQ(r.lists[first + 1], std::to_string(k.sections[0].nq))
                        << c.name << " at " << k.fclkText << " compensate " << compensate;
                    // The other filter's codes are those of its own typed values.
                    const FoqResult plain = usedOnScreen(c.inputs, filter, k, false);
                    EXPECT_EQ(r.lists[2 - first], plain.lists[2 - first]) << c.name;
                    EXPECT_EQ(r.lists[3 - first], plain.lists[3 - first]) << c.name;
                    EXPECT_EQ(k.sections[0].slot, filterName(filter));
                }
            }
}

// One section on its own clock is hit exactly in every range of constant codes, so the ties go
// to the chip model: the first candidate is the clock whose sampled-data centre error is least.
TEST(FoqTuning, TiesGoToTheSmallestChipModelError) {
    for (const FoqCase& c : kCases) {
        TuneOptions o;
        o.top = 6;
        const ClockSearch s = searchFoqClock(c.inputs, FoqFilter::B, Part::ZQF318, o);
        ASSERT_EQ(s.candidates.size(), 6u) << c.name;
        for (std::size_t i = 0; i < s.candidates.size(); ++i) {
            const ClockCandidate& k = s.candidates[i];
            EXPECT_LT(k.worstFoErrorPct, 1e-4) << c.name;
            ASSERT_TRUE(k.chipFoErrorPct) << c.name;
            if (i > 0) {
                EXPECT_GE(*k.chipFoErrorPct, *s.candidates[i - 1].chipFoErrorPct) << c.name;
            }
        }
        // The lowest clock of the range has the largest error the model gives there.
        std::string problem;
        const Section section = *foqSection(c.inputs, FoqFilter::B, problem);
        auto low = evaluateSectionClock(section, "B", foqTunePart(section, Part::ZQF318),
                                        static_cast<float>(s.clockMin), false);
        ASSERT_TRUE(low);
        const auto e = chipModelErrors(analyseDesign(low->filter).sections.front());
        ASSERT_TRUE(e);
        EXPECT_GT(std::fabs(e->foPct), *s.candidates.front().chipFoErrorPct) << c.name;
    }
}

// The default range is every clock the ratio check takes, up to the part's limit for the
// section; a range asked for beyond it is cut back to it, and the edges are exact Singles.
TEST(FoqTuning, RangeIsWhatTheScreenAndThePartTake) {
    struct RangeCase {
        const char* mode;
        const char* fo;
        const char* q;
        std::optional<Part> part;
    };
    const RangeCase cases[] = {{"1", "3000", "0.541", std::nullopt},
                               {"2", "3300", "8.5", Part::ZQF317},
                               {"1", "3500", "0.541", Part::ZQF317},  // the part's limit binds
                               {"3", "2750", "2.2", Part::ZQF319}};
    int bound = 0;
    for (const RangeCase& rc : cases) {
        const FoqInputs in = inputsOf(rc.mode, rc.fo, rc.q);
        const auto mode = static_cast<std::int16_t>(std::stoi(rc.mode));
        const float fo = std::stof(rc.fo);
        const ClockSearch s = searchFoqClock(in, FoqFilter::B, rc.part, TuneOptions{});
        ASSERT_FALSE(s.candidates.empty()) << rc.fo << ": " << s.problem;
        const auto lo = static_cast<float>(s.clockMin), hi = static_cast<float>(s.clockMax);
        EXPECT_TRUE(ratioAccepted(mode, lo, fo)) << rc.fo;
        EXPECT_FALSE(ratioAccepted(mode, std::nextafter(lo, 0.0f), fo)) << rc.fo;
        EXPECT_TRUE(ratioAccepted(mode, hi, fo)) << rc.fo;
        std::string problem;
        const Section section = *foqSection(in, FoqFilter::B, problem);
        const double limit = foqTunePart(section, rc.part).clockMaxHz;
        if (limit > 0 && limit < static_cast<double>(fo) * 199) {
            EXPECT_EQ(s.clockMax, limit) << rc.fo;
            ++bound;
        } else {
            EXPECT_FALSE(ratioAccepted(mode, std::nextafter(hi, 1e9f), fo)) << rc.fo;
        }
        for (const ClockCandidate& c : s.candidates) {
            EXPECT_GE(c.fclk, lo);
            EXPECT_LE(c.fclk, hi);
        }
    }
    EXPECT_GE(bound, 1);
    // A range reaching past the ratio limits on both sides.
    TuneOptions wide;
    wide.clockMin = 1000;
    wide.clockMax = 1e7;
    const ClockSearch s = searchFoqClock(FoqInputs{}, FoqFilter::A, std::nullopt, wide);
    EXPECT_TRUE(s.problem.empty()) << s.problem;
    EXPECT_EQ(s.clockMin, static_cast<double>(acceptedClocks(1, 3000.0f)->first));
    EXPECT_EQ(s.clockMax, static_cast<double>(acceptedClocks(1, 3000.0f)->second));
}

// A list and a divider offer only clocks they make, and only those the screen takes.
TEST(FoqTuning, SourcesOfferOnlyTheirClocksInsideTheRatioLimits) {
    TuneOptions o;
    // 3000 Hz in mode 1 takes about 301.6 kHz to 598.5 kHz.
    const std::vector<double> list = {250000, 301000, 400000, 409600, 600000, 1e6};
    o.source = {ClockSource::Kind::List, 0, list};
    const ClockSearch listed = searchFoqClock(FoqInputs{}, FoqFilter::B, Part::ZQF318, o);
    std::vector<double> offered;
    for (const ClockCandidate& c : listed.candidates) offered.push_back(c.fclk);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<double>{400000, 409600}));

    o.source = {ClockSource::Kind::Divider, 12e6, {}};
    const ClockSearch divided = searchFoqClock(FoqInputs{}, FoqFilter::B, Part::ZQF318, o);
    ASSERT_FALSE(divided.candidates.empty());
    for (const ClockCandidate& c : divided.candidates) {
        ASSERT_TRUE(c.divisor);
        EXPECT_EQ(c.fclk, static_cast<float>(12e6 / static_cast<double>(*c.divisor)));
        EXPECT_TRUE(ratioAccepted(1, c.fclk, 3000.0f)) << c.fclkText;
    }
}

TEST(FoqTuning, NoSectionIsAProblemNotACrash) {
    FoqInputs in;
    in.foB = "abc";
    const ClockSearch s = searchFoqClock(in, FoqFilter::B, Part::ZQF317, TuneOptions{});
    EXPECT_TRUE(s.candidates.empty());
    EXPECT_NE(s.problem.find("Filter B"), std::string::npos) << s.problem;
    // Filter A's fields are sound: its search goes on.
    EXPECT_FALSE(searchFoqClock(in, FoqFilter::A, Part::ZQF317, TuneOptions{}).candidates.empty());
}

// The rule of use: the filter tuned takes the candidate's answers (or none), the other keeps
// the corrections its prompts took last time, and the box is ticked when either needs it.
TEST(FoqTuning, UseAnswersThePromptsByOneRule) {
    ClockCandidate c;
    c.fclkText = "401234.5";
    c.answers = {{"0.8"}, {"1.25"}};  // Fo, Q
    using Answers = std::vector<std::optional<std::string>>;
    struct UseCase {
        FoqFilter filter;
        bool compensate;
        Answers last;
        bool askErrors;
        std::array<std::string, 4> answers;  // Q of A, Fo of A, Q of B, Fo of B
    };
    const UseCase cases[] = {
        {FoqFilter::B, false, {}, false, {"0", "0", "0", "0"}},
        {FoqFilter::B, true, {}, true, {"0", "0", "1.25", "0.8"}},
        {FoqFilter::A, true, {}, true, {"1.25", "0.8", "0", "0"}},
        // Filter A was corrected by hand last time: it keeps that, B plain.
        {FoqFilter::B, false, {"2", "1.5", "3", "4"}, true, {"2", "1.5", "0", "0"}},
        {FoqFilter::A, true, {"2", "1.5", "3", "4"}, true, {"1.25", "0.8", "3", "4"}},
        // Cancelled, empty, zero or unusable answers corrected nothing.
        {FoqFilter::B, false, {std::nullopt, "", "0", "x"}, false, {"0", "0", "0", "0"}},
        {FoqFilter::A, false, {"1", "1", "0", "x"}, false, {"0", "0", "0", "0"}},
        // A run that stopped after A's prompts.
        {FoqFilter::A, false, {"1", "1"}, false, {"0", "0", "0", "0"}},
    };
    for (const UseCase& u : cases) {
        const FoqClockUse use = foqClockUse(u.filter, c, u.compensate, u.last);
        const std::string what = filterName(u.filter) + (u.compensate ? " compensated" : "");
        EXPECT_EQ(use.clockField, u.filter == FoqFilter::A ? FoqField::FclkA : FoqField::FclkB);
        EXPECT_EQ(use.clockText, "401234.5");
        EXPECT_EQ(use.askErrors, u.askErrors) << what;
        EXPECT_EQ(use.answers, u.answers) << what;
    }
    // Each of the four prompts, as the screen words it, takes its own answer; others none.
    const std::array<std::string, 4> answers = {"q of A", "fo of A", "q of B", "fo of B"};
    EXPECT_EQ(foqPromptAnswer(foq_text::qPrompt("A", "1.31", "133.33"), answers), "q of A");
    EXPECT_EQ(foqPromptAnswer(foq_text::foPrompt("A", "1.31", "133.33"), answers), "fo of A");
    EXPECT_EQ(foqPromptAnswer(foq_text::qPrompt("B", "0.54", "133.33"), answers), "q of B");
    EXPECT_EQ(foqPromptAnswer(foq_text::foPrompt("B", "0.54", "133.33"), answers), "fo of B");
    EXPECT_EQ(foqPromptAnswer("Please enter the name", answers), std::nullopt);
    // As a box shows it: the run of spaces a line break.
    std::string shown = foq_text::foPrompt("B", "0.54", "133.33");
    shown.replace(shown.find("  "), shown.find("Q is") - shown.find("  "), "\n");
    EXPECT_EQ(foqPromptAnswer(shown, answers), "fo of B");
}

// The preview and the check after use read the candidate's clock and codes in its filter only.
TEST(FoqTuning, PreviewAndCheckTouchOnlyTheFilterTuned) {
    Globalvariables g;
    selectPart(g, Part::ZQF318);
    ScriptedDialogs dialogs;
    const FoqInputs in;
    const FoqResult before = getFoqResults(in, g, dialogs);
    ASSERT_TRUE(before.solved);
    TuneOptions o;
    const ClockSearch s = searchFoqClock(in, FoqFilter::B, Part::ZQF318, o);
    ASSERT_FALSE(s.candidates.empty());
    const ClockCandidate& best = s.candidates.front();
    const auto [shownIn, shown] = foqWithCandidate(in, before, FoqFilter::B, best);
    EXPECT_EQ(shownIn.fclkB, best.fclkText);
    EXPECT_EQ(shownIn.fclkA, in.fclkA);
    EXPECT_EQ(shown.lists[0], before.lists[0]);
    EXPECT_EQ(shown.lists[1], before.lists[1]);
    EXPECT_TRUE(foqListsCandidate(shownIn, shown, FoqFilter::B, best));
    EXPECT_FALSE(foqListsCandidate(shownIn, shown, FoqFilter::A, best));
    EXPECT_FALSE(foqListsCandidate(in, before, FoqFilter::B, best));  // 400000 is not the best
    // And what the preview lists is what Get Results lists there.
    const FoqResult after = getFoqResults(shownIn, g, dialogs);
    EXPECT_EQ(after.lists, shown.lists);
}

}  // namespace
}  // namespace zqf
