// Get Results end to end: the worked examples at the exact list texts, publishing, the
// refusals of the program's checks, and the inputs that end a design with our message.
#include "design/get_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/design_messages.h"
#include "design/presets.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

using Rows = std::vector<std::string>;
constexpr auto LP = FilterType::LowPass, HP = FilterType::HighPass, BP = FilterType::BandPass,
               NO = FilterType::Notch, AP = FilterType::AllPass;
constexpr auto Butter = Response::Butterworth, Cheby = Response::Chebyshev;

std::string line(const DesignMessage& m) {
    return std::string(m.caption) + ": " + std::string(m.text);
}

// The screen as a user leaves it: type chosen (preset), then response, then edits.
DesignInputs screen(FilterType type, Response response,
                    std::function<void(DesignInputs&)> edit = {}) {
    DesignInputs in;
    in.ripple = ".05";  // the activation rule
    applyType(in, type);
    if (type != AP) applyResponse(in, response);
    if (edit) edit(in);
    return in;
}

// Stored codes that no design here produces, to see whether a click replaced them.
constexpr std::int16_t kEarlier = -7;

struct Click {
    Globalvariables g;
    ScriptedDialogs dialogs;
    DesignResult r;

    explicit Click(const DesignInputs& in, std::vector<std::optional<std::string>> answers = {},
                   Part part = Part::ZQF317) {
        selectPart(g, part);
        g.NRatioA = g.NRatioB = g.NQA = g.NQB = g.ModeA = g.ModeB = kEarlier;
        for (auto& a : answers) dialogs.queueAnswer(a);
        r = getResults(in, g, dialogs);
    }
    bool storedUnchanged() const {
        return g.NRatioA == kEarlier && g.NRatioB == kEarlier && g.NQA == kEarlier &&
               g.NQB == kEarlier && g.ModeA == kEarlier && g.ModeB == kEarlier;
    }
};

// No row ever shows a value that is not a number (NaN, infinity) — empty code rows aside.
void expectNumericRows(const DesignResult& r) {
    for (const Rows* list : {&r.fo, &r.nRatio, &r.q, &r.nQ})
        for (const std::string& row : *list)
            EXPECT_TRUE(row.empty() || isNumeric(row)) << "row '" << row << "'";
}

struct Example {
    const char* name;
    DesignInputs in;
    std::string poles;
    Rows fo, q, nRatio, nQ;  // nRatio / nQ empty: the example gives no codes
};

// Every worked example with numbers: clock 150000 Hz, mode 1 unless the preset says otherwise.
// The band rows are derived independently in band_expected.py.
TEST(GetResults, WorkedExamplesGiveTheListedRows) {
    const auto atten = [](const char* a) { return [a](DesignInputs& in) { in.atten = a; }; };
    const std::vector<Example> examples = {
        {"low-pass preset",
         screen(LP, Butter),
         "4",
         {"1304", "1304"},
         {"0.54", "1.31"},
         {"9", "9"},
         {"9", "79"}},
        {"low-pass preset fit to Fp",
         screen(LP, Butter, [](DesignInputs& in) { in.fitFp = true; }),
         "4",
         {"1243.5", "1243.5"},
         {"0.54", "1.31"},
         {"13", "13"},
         {"9", "79"}},
        {"low-pass A 20",
         screen(LP, Butter, atten("20")),
         "5",
         {"1263.2", "1263.2", "1263.2"},
         {"0.5", "0.62", "1.62"},
         {"", "12", "12"},
         {"", "25", "88"}},
        {"low-pass A 10",
         screen(LP, Butter, atten("10")),
         "3",
         {"1386.7", "1386.7"},
         {"0.5", "1"},
         {},
         {}},
        {"low-pass A 2", screen(LP, Butter, atten("2")), "1", {}, {}, {}, {}},
        {"high-pass preset", screen(HP, Butter), "4", {"766.9", "766.9"}, {"0.54", "1.31"}, {}, {}},
        // The lower stop edge decides: at Fs1 the prototype is 3.25 times its pass edge. The
        // order's slack widens the 628 rad/s pass band to 709, half of it to each side.
        {"band-pass preset",
         screen(BP, Butter),
         "8",
         {"922.5", "975.6", "886.1", "1015.7"},
         {"7.309", "7.309", "17.77", "17.762"},
         {"40", "34", "44", "30"},
         {"119", "119", "124", "124"}},
        // Odd orders: the centre section's Q carries the bandwidth factor k, 5960.75 / (k 668).
        {"band-pass A 20",
         screen(BP, Butter, atten("20")),
         "6",
         {"948.7", "889.1", "1012.2"},
         {"6.678", "13.386", "13.383"},
         {"37", "43", "30"},
         {"118", "123", "123"}},
        {"band-pass A 10",
         screen(BP, Butter, atten("10")),
         "4",
         {"890.3", "1010.9"},
         {"7.903", "7.903"},
         {"43", "30"},
         {"120", "120"}},
        {"band-pass A 4",
         screen(BP, Butter, atten("4")),
         "2",
         {"948.7"},
         {"3.78"},
         {"37"},
         {"111"}},
        // The notch about the stop edges' geometric mean, its design pass edges 3108 rad/s apart
        // (Fp1 the lower one, Fp2 beyond the upper), narrowed to 2596 by the order's slack.
        {"notch preset",
         screen(NO, Butter),
         "6",
         {"1038.3", "912.7", "1181.2"},
         {"3.358", "6.771", "6.771"},
         {"28", "41", "17"},
         {"109", "119", "119"}},
        {"notch A 15",
         screen(NO, Butter, atten("15")),
         "4",
         {"936.8", "1150.7"},
         {"4.906", "4.906"},
         {"38", "19"},
         {"115", "115"}},
        {"notch A 5", screen(NO, Butter, atten("5")), "2", {"1038.3"}, {"5.422"}, {"28"}, {"116"}},
        {"Chebyshev low-pass preset",
         screen(LP, Cheby),
         "4",
         {"1153.3", "789.3"},
         {"2.183", "0.619"},
         {"19", "57"},
         {"99", "25"}},
        {"Chebyshev low-pass preset in mode 2",
         screen(LP, Cheby, [](DesignInputs& in) { in.mode = "2"; }),
         "4",
         {"1153.3", "789.3"},
         {"2.183", "0.619"},
         {"53", "107"},
         {"87", "-18"}},
        {"Chebyshev band-pass preset",
         screen(BP, Cheby),
         "6",
         {"948.7", "1009.5", "891.5"},
         {"13.124", "26.299", "26.299"},
         {"37", "31", "43"},
         {"123", "126", "126"}},
        {"Chebyshev band-pass A 15",
         screen(BP, Cheby, atten("15")),
         "4",
         {"1003.3", "897"},
         {"12.595", "12.595"},
         {"31", "42"},
         {"123", "123"}},
        {"Chebyshev notch preset",
         screen(NO, Cheby),
         "6",
         {"1038.3", "1189.1", "906.5"},
         {"2.546", "9.24", "9.24"},
         {"28", "16", "41"},
         {"103", "121", "121"}},
        {"Chebyshev notch A 10",
         screen(NO, Cheby, atten("10")),
         "4",
         {"1133.5", "951"},
         {"6.668", "6.668"},
         {"20", "36"},
         {"118", "118"}},
        {"all-pass preset", screen(AP, Butter), "2", {"1000"}, {"0.707"}, {}, {}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        const Click c(e.in);
        EXPECT_EQ(c.r.poles, e.poles);
        EXPECT_EQ(c.r.fo, e.fo);
        EXPECT_EQ(c.r.q, e.q);
        if (!e.nRatio.empty()) {
            EXPECT_EQ(c.r.nRatio, e.nRatio);
        }
        if (!e.nQ.empty()) {
            EXPECT_EQ(c.r.nQ, e.nQ);
        }
        // Butterworth odd orders: empty code rows first, one code row per section.
        if (e.fo.size() > 1 && e.poles == "3") {
            EXPECT_EQ(c.r.nRatio.front(), "");
            EXPECT_EQ(c.r.nQ.front(), "");
        }
        EXPECT_EQ(c.r.nRatio.size(), e.fo.size());
        EXPECT_EQ(c.r.nQ.size(), e.q.size());
        EXPECT_TRUE(c.r.programChipEnabled);
        expectNumericRows(c.r);
    }
}

// Orders of the presets: the estimate x, to the digits worked out by hand (band designs: by
// band_expected.py), and the pole count that the ceiling rule makes of it (2n for band designs).
TEST(GetResults, PresetOrdersGiveTheEstimateAndThePoleCount) {
    struct Case {
        const char* name;
        DesignInputs in;
        double x, tolerance;
        std::string poles;
    };
    const std::vector<Case> cases = {
        {"low-pass Butterworth", screen(LP, Butter), 3.726, 5e-4, "4"},
        {"low-pass Chebyshev", screen(LP, Cheby), 3.253, 5e-4, "4"},
        {"high-pass Butterworth", screen(HP, Butter), 3.726, 5e-4, "4"},
        {"high-pass Chebyshev", screen(HP, Cheby), 3.253, 5e-4, "4"},
        {"band-pass Butterworth", screen(BP, Butter), 3.18025, 5e-5, "8"},
        {"band-pass Chebyshev", screen(BP, Cheby), 2.50183, 5e-5, "6"},
        {"notch Butterworth", screen(NO, Butter), 2.23772, 5e-5, "6"},
        {"notch Chebyshev", screen(NO, Cheby), 2.32544, 5e-5, "6"},
        {"14 poles",
         screen(LP, Butter,
                [](DesignInputs& in) {
                    in.fp1 = "1500";
                    in.atten = "40";
                }),
         13.5, 5e-2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Click click(c.in);
        EXPECT_NEAR(click.r.orderEstimate, c.x, c.tolerance);
        EXPECT_EQ(click.r.poles, c.poles);
    }
}

TEST(GetResults, TwoAndFourPolesArePublishedAsFilterAAndB) {
    const Click lp(screen(LP, Butter));
    EXPECT_TRUE(lp.r.published);
    EXPECT_EQ(lp.g.NRatioA, 9);
    EXPECT_EQ(lp.g.NQA, 9);
    EXPECT_EQ(lp.g.NRatioB, 9);
    EXPECT_EQ(lp.g.NQB, 79);
    EXPECT_EQ(lp.g.ModeA, 1);
    EXPECT_EQ(lp.g.ModeB, 1);

    const Click bp(screen(BP, Butter, [](DesignInputs& in) { in.atten = "10"; }));
    EXPECT_EQ((std::vector<int>{bp.g.NRatioA, bp.g.NQA, bp.g.NRatioB, bp.g.NQB}),
              (std::vector<int>{43, 120, 30, 120}));

    const Click ap(screen(AP, Butter));  // 2 poles: both sections alike, mode 4
    EXPECT_EQ(ap.r.poles, "2");
    EXPECT_EQ(
        (std::vector<int>{ap.g.NRatioA, ap.g.NQA, ap.g.NRatioB, ap.g.NQB, ap.g.ModeA, ap.g.ModeB}),
        (std::vector<int>{31, 37, 31, 37, 4, 4}));

    const Click bp1(screen(BP, Butter, [](DesignInputs& in) { in.atten = "4"; }));
    EXPECT_EQ(bp1.r.poles, "2");
    EXPECT_EQ(bp1.g.NRatioA, bp1.g.NRatioB);
    EXPECT_EQ(bp1.g.NQA, bp1.g.NQB);
    EXPECT_EQ(bp1.r.nRatio[0], std::to_string(bp1.g.NRatioA));

    const Click none(screen(FilterType::None, Butter));  // no type: nothing computed
    EXPECT_EQ(none.r.poles, "");
    EXPECT_TRUE(none.r.programChipEnabled);
    EXPECT_TRUE(none.storedUnchanged());
}

// Designs of more sections than a chip holds, and odd orders, store their cascade: chip 1 holds
// the first two chip sections listed (one section programs both filters), chip 2 the next, and
// the six codes are chip 1. The rows expected are the lists the click shows.
TEST(GetResults, EveryDesignWithChipSectionsStoresItsCascade) {
    struct Case {
        const char* name;
        DesignInputs in;
        std::string poles;
        std::array<int, 6> stored;  // NRatioA, NQA, NRatioB, NQB, ModeA, ModeB
        std::vector<ChipProgram> chips;
        std::size_t rcStages;
    };
    const auto atten = [](const char* a) { return [a](DesignInputs& in) { in.atten = a; }; };
    const SectionCodes lp3{1, 5, 64}, lp5a{1, 12, 25}, lp5b{1, 12, 88};
    const SectionCodes bp6[] = {{1, 37, 118}, {1, 43, 123}, {1, 30, 123}};
    const SectionCodes bp8[] = {{1, 40, 119}, {1, 34, 119}, {1, 44, 124}, {1, 30, 124}};
    const std::vector<Case> cases = {
        {"3 poles: a pole and one section",
         screen(LP, Butter, atten("10")),
         "3",
         {5, 64, 5, 64, 1, 1},
         {{lp3, std::nullopt}},
         1},
        {"5 poles: a pole and two sections",
         screen(LP, Butter, atten("20")),
         "5",
         {12, 25, 12, 88, 1, 1},
         {{lp5a, lp5b}},
         1},
        {"6 poles: three sections on two chips",
         screen(BP, Butter, atten("20")),
         "6",
         {37, 118, 43, 123, 1, 1},
         {{bp6[0], bp6[1]}, {bp6[2], std::nullopt}},
         0},
        {"8 poles: four sections on two chips",
         screen(BP, Butter, atten("25")),
         "8",
         {40, 119, 34, 119, 1, 1},
         {{bp8[0], bp8[1]}, {bp8[2], bp8[3]}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Click click(c.in);
        EXPECT_EQ(click.r.poles, c.poles);
        EXPECT_TRUE(click.r.published);
        EXPECT_TRUE(click.r.programChipEnabled);
        EXPECT_EQ((std::array<int, 6>{click.g.NRatioA, click.g.NQA, click.g.NRatioB, click.g.NQB,
                                      click.g.ModeA, click.g.ModeB}),
                  c.stored);
        // The first chip section's row is Filter A's.
        const std::size_t first = c.rcStages && click.r.nRatio.front().empty() ? 1 : 0;
        EXPECT_EQ(click.r.nRatio[first], std::to_string(click.g.NRatioA));
        ASSERT_TRUE(click.r.cascade);
        EXPECT_EQ(click.g.cascade, *click.r.cascade);
        EXPECT_EQ(click.g.cascade.chips, c.chips);
        EXPECT_EQ(click.g.cascade.external.size(), c.rcStages);
        EXPECT_EQ(click.g.cascade.fclk, 150000.0);
        EXPECT_EQ(click.g.cascade.part, Part::ZQF317);
    }
}

// A Chebyshev order 1 is a real pole alone: no chip holds anything, so nothing is stored; its
// cascade is the RC stage.
TEST(GetResults, ARealPoleAloneStoresNothingAndIsAnRcStage) {
    const Click one(screen(LP, Cheby, [](DesignInputs& in) {
        in.fp1 = "5000";
        in.atten = "3";
        in.ripple = "1.0";
    }));
    EXPECT_EQ(one.r.poles, "1");
    EXPECT_FALSE(one.r.published);
    EXPECT_TRUE(one.r.programChipEnabled);
    EXPECT_TRUE(one.storedUnchanged());
    EXPECT_TRUE(one.g.cascade.chips.empty());
    ASSERT_TRUE(one.r.cascade);
    EXPECT_TRUE(one.r.cascade->chips.empty());
    ASSERT_EQ(one.r.cascade->external.size(), 1u);
    EXPECT_EQ(one.r.cascade->external[0].kind, RcKind::LowPass);
    EXPECT_NEAR(one.r.cascade->external[0].fo, 1965.2, 0.05);  // the row "1965.2"
}

struct Refusal {
    const char* name;
    DesignInputs in;
    std::vector<std::string> messages;
};

// The program's own checks: messages in order, empty results, nothing stored, no Program Chip.
TEST(GetResults, RefusalsShowTheirMessagesAndPublishNothing) {
    const std::string freq = line(kFrequencyMissing), amp = line(kAmplitudeMissing),
                      mode = line(kModeRange);
    const std::vector<Refusal> cases = {
        {"txtFp1 empty", screen(LP, Butter, [](DesignInputs& in) { in.fp1 = ""; }), {freq}},
        {"txtFclk not numeric",
         screen(HP, Butter, [](DesignInputs& in) { in.fclk = "1,5"; }),
         {freq}},
        {"band txtFs2 empty", screen(BP, Butter, [](DesignInputs& in) { in.fs2 = ""; }), {freq}},
        {"attenuation missing", screen(LP, Butter, [](DesignInputs& in) { in.atten = ""; }), {amp}},
        {"mode missing", screen(LP, Cheby, [](DesignInputs& in) { in.mode = "x"; }), {amp}},
        {"every test runs",
         screen(LP, Butter,
                [](DesignInputs& in) {
                    in.fs1 = "a";
                    in.atten = "";
                }),
         {freq, amp}},
        {"mode 0", screen(LP, Butter, [](DesignInputs& in) { in.mode = "0"; }), {mode}},
        {"mode 5", screen(LP, Butter, [](DesignInputs& in) { in.mode = "5"; }), {mode}},
        {"mode 12", screen(LP, Butter, [](DesignInputs& in) { in.mode = "12"; }), {mode}},
        {"mode 1.0", screen(BP, Butter, [](DesignInputs& in) { in.mode = "1.0"; }), {mode}},
        {"clock 1.5 Hz",
         screen(LP, Butter, [](DesignInputs& in) { in.fclk = "1.5"; }),
         {line(kClockMinimum)}},
        {"negative clock",
         screen(LP, Butter, [](DesignInputs& in) { in.fclk = "-150000"; }),
         {line(kClockMinimum)}},
        {"low-pass stop below pass",
         screen(LP, Butter, [](DesignInputs& in) { in.fp1 = "900"; }),
         {line(kLowPassReversed)}},
        {"high-pass stop above pass",
         screen(HP, Cheby, [](DesignInputs& in) { in.fs1 = "1200"; }),
         {line(kHighPassReversed)}},
        {"band edges out of order",
         screen(BP, Butter, [](DesignInputs& in) { in.fp2 = "850"; }),
         {line(kBandOrder)}},
        {"notch edges out of order",
         screen(NO, Cheby, [](DesignInputs& in) { in.fs2 = "1000"; }),
         {line(kBandOrder)}},
        {"low-pass Fp equal to Fs",
         screen(LP, Butter, [](DesignInputs& in) { in.fp1 = "1000"; }),
         {line(kEdgesEqual)}},
        {"high-pass Fp equal to Fs",
         screen(HP, Butter, [](DesignInputs& in) { in.fs1 = "1000"; }),
         {line(kEdgesEqual)}},
        {"band-pass Fs1 equal to Fp1",
         screen(BP, Cheby, [](DesignInputs& in) { in.fs1 = "900"; }),
         {line(kEdgesEqual)}},
        {"all-pass Q equal to centre",
         screen(AP, Butter, [](DesignInputs& in) { in.fp1 = "1000"; }),
         {line(kEdgesEqual)}},
        {"Butterworth band-pass Fp1 = Fp2",
         screen(BP, Butter, [](DesignInputs& in) { in.fp1 = "1000"; }),
         {line(kButterBandEdges)}},
        {"Butterworth notch Fs1 = Fs2",
         screen(NO, Butter, [](DesignInputs& in) { in.fp1 = "1100"; }),
         {line(kButterBandEdges)}},
        {"Chebyshev band-pass Fp1 = Fp2",
         screen(BP, Cheby, [](DesignInputs& in) { in.fp1 = "1000"; }),
         {line(kChebyBandPassEdges)}},
        {"Chebyshev notch Fs1 = Fs2",
         screen(NO, Cheby, [](DesignInputs& in) { in.fp1 = "1100"; }),
         {line(kChebyNotchEdges)}},
        {"14 poles",
         screen(LP, Butter,
                [](DesignInputs& in) {
                    in.fp1 = "1500";
                    in.atten = "40";
                }),
         {"Pole Limit: Design has 14 poles.  Calculation limit is 8."}},
        {"band prototype of order 5",
         screen(BP, Butter, [](DesignInputs& in) { in.atten = "40"; }),
         {"Pole Limit: Design has 10 poles.  Calculation limit is 8."}},
        // An asymmetric notch: the Fs1 side needs a prototype of order 7.
        {"notch of 14 poles",
         screen(NO, Cheby,
                [](DesignInputs& in) {
                    in.fclk = "708860";
                    in.fs1 = "3022";
                    in.fp1 = "3176";
                    in.fp2 = "3704";
                    in.fs2 = "9253";
                    in.atten = "47";
                    in.ripple = ".4";
                }),
         {"Pole Limit: Design has 14 poles.  Calculation limit is 8."}},
        // A stop edge on a pass edge leaves no transition band at all.
        {"band-pass Fs2 = Fp2",
         screen(BP, Cheby, [](DesignInputs& in) { in.fs2 = "1000"; }),
         {line(kOrderTooLarge)}},
        {"notch Fp2 = Fs2",
         screen(NO, Butter, [](DesignInputs& in) { in.fs2 = "1100"; }),
         {line(kOrderTooLarge)}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const Click click(c.in);
        EXPECT_EQ(click.dialogs.messages(), c.messages);
        EXPECT_EQ(click.r.poles, "");
        EXPECT_TRUE(click.r.fo.empty() && click.r.nRatio.empty() && click.r.q.empty() &&
                    click.r.nQ.empty());
        EXPECT_FALSE(click.r.programChipEnabled);
        EXPECT_FALSE(click.r.published);
        EXPECT_TRUE(click.storedUnchanged());
    }
}

TEST(GetResults, ModesOneToFourAndAClockOfTwoHertzPass) {
    for (const char* mode : {"1", "2", "3", "4"}) {
        const Click c(screen(LP, Butter, [mode](DesignInputs& in) { in.mode = mode; }));
        EXPECT_EQ(c.r.poles, "4") << mode;
        EXPECT_EQ(c.g.ModeA, std::stoi(mode));
    }
    const Click slow(screen(LP, Butter, [](DesignInputs& in) { in.fclk = "2"; }));
    EXPECT_EQ(slow.r.poles, "4");
    EXPECT_TRUE(slow.r.programChipEnabled);
}

TEST(GetResults, NotchInMode3ShowsTheNoticeAndInMode4WarnsAndGoesOn) {
    const Click three(screen(NO, Butter, [](DesignInputs& in) { in.mode = "3"; }));
    ASSERT_EQ(three.dialogs.events().size(), 1u);
    EXPECT_EQ(three.dialogs.events()[0].kind, DialogEvent::Kind::ShowPicture);
    EXPECT_EQ(three.dialogs.events()[0].caption, "Formmode3a");
    EXPECT_EQ(three.r.poles, "");
    EXPECT_FALSE(three.r.programChipEnabled);

    const Click four(screen(NO, Butter, [](DesignInputs& in) {
        in.mode = "4";
        in.atten = "15";
    }));
    ASSERT_FALSE(four.dialogs.messages().empty());
    EXPECT_EQ(four.dialogs.messages()[0], line(kNotchMode4));
    EXPECT_EQ(four.r.fo, (Rows{"936.8", "1150.7"}));
    EXPECT_EQ(four.g.ModeA, 4);
    EXPECT_TRUE(four.r.published);
}

// The clock and centre as Get Results converts them meet ZQF317's whole rad/s limits strictly:
// an all-pass section (mode 4) of Q 1 has N_Q 64, which tests row 8 (4712385 and 47124 rad/s).
TEST(GetResults, LimitCheckIsStrictOnTheConvertedClockAndCentre) {
    struct Case {
        const char *fclk, *centre;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"750000", "1000", false},  // 4712385 is not above 4712385
        {"750001", "1000", true},
        {"150000", "7500.02", false},
        {"150000", "7500.04", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fclk) + " Hz clock, centre " + c.centre);
        const Click click(screen(AP, Butter, [&c](DesignInputs& in) {
            in.fclk = c.fclk;
            in.fs1 = c.centre;
            in.fp1 = "1";
        }));
        EXPECT_EQ(click.r.nQ, Rows{"64"});
        const auto& m = click.dialogs.messages();
        EXPECT_EQ(std::count(m.begin(), m.end(), line(kTable1)), c.warns ? 1 : 0);
        EXPECT_TRUE(click.r.published);
    }
}

// The limit check of a band pair's sections uses the band centre in the member Fo, not the
// section's own centre. ZQF317 row 1 allows 4 kHz; an odd N_Q in mode 1 tests rows 1 and 3.
TEST(GetResults, BandSectionsAreCheckedAtTheBandCentre) {
    struct Case {
        const char* name;
        const char *fp1, *fp2;
        Rows fo, nQ;
        std::size_t table1Warnings;
    };
    const std::vector<Case> cases = {
        {"centre 3847 Hz, upper section above 4 kHz",
         "3700",
         "4000",
         {"3663.1", "4040.2"},
         {"122", "122"},
         0},
        {"centre 4147 Hz, lower section below 4 kHz",
         "4000",
         "4300",
         {"3981.5", "4320"},
         {"123", "123"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Click click(screen(BP, Butter, [&c](DesignInputs& in) {
            in.fclk = "350000";
            in.fs1 = "3000";
            in.fp1 = c.fp1;
            in.fp2 = c.fp2;
            in.fs2 = "5000";
            in.atten = "20";  // one pair
        }));
        EXPECT_EQ(click.r.fo, c.fo);
        EXPECT_EQ(click.r.nQ, c.nQ);
        const auto& m = click.dialogs.messages();
        EXPECT_EQ(static_cast<std::size_t>(std::count(m.begin(), m.end(), line(kTable1))),
                  c.table1Warnings);
    }
}

// A is a 16-bit Integer and the upper band edges whole hertz, both halves to even.
TEST(GetResults, AttenuationAndUpperEdgesAreRoundedHalfToEven) {
    const auto rows = [](FilterType t, std::function<void(DesignInputs&)> edit) {
        const Click c(screen(t, Butter, std::move(edit)));
        return std::vector<Rows>{c.r.fo, c.r.q, c.r.nRatio, c.r.nQ, {c.r.poles}};
    };
    const auto atten = [&](const char* a) {
        return rows(LP, [a](DesignInputs& in) { in.atten = a; });
    };
    EXPECT_EQ(atten("15.5"), atten("16"));
    EXPECT_NE(atten("16"), atten("15"));
    EXPECT_EQ(atten("14.5"), atten("14"));
    EXPECT_NE(atten("14"), atten("15"));
    const auto fp2 = [&](const char* f) { return rows(BP, [f](DesignInputs& in) { in.fp2 = f; }); };
    EXPECT_EQ(fp2("1000.5"), fp2("1000"));
    EXPECT_EQ(fp2("1001.5"), fp2("1002"));
    EXPECT_NE(fp2("1001"), fp2("1000"));
    // A notch whose upper pass edge (row 5) bounds its width.
    const auto fs2 = [&](const char* f) { return rows(NO, [f](DesignInputs& in) { in.fs2 = f; }); };
    EXPECT_EQ(fs2("1200.4"), fs2("1200"));
    EXPECT_NE(fs2("1201"), fs2("1200"));
}

// Inputs the checks leave undefined: our message, nothing published, no bad row.
TEST(GetResults, UndefinedInputsEndTheDesignWithOurMessage) {
    const std::vector<std::pair<Refusal, DesignMessage>> cases = {
        {{"band attenuation not numeric",
          screen(BP, Butter, [](DesignInputs& in) { in.atten = "x"; }),
          {}},
         kBandAmplitudeMissing},
        {{"notch mode not numeric",
          screen(NO, Cheby, [](DesignInputs& in) { in.mode = "three"; }),
          {}},
         kBandAmplitudeMissing},
        {{"upper edge beyond half the highest clock",
          screen(BP, Butter, [](DesignInputs& in) { in.fs2 = "2000001"; }),
          {}},
         kUpperEdgeTooLarge},
        {{"upper edge beyond a Long",
          screen(NO, Butter, [](DesignInputs& in) { in.fs2 = "1e10"; }),
          {}},
         kUpperEdgeTooLarge},
        {{"attenuation 0", screen(LP, Butter, [](DesignInputs& in) { in.atten = "0.4"; }), {}},
         kAttenuationRange},
        {{"attenuation negative",
          screen(BP, Cheby, [](DesignInputs& in) { in.atten = "-20"; }),
          {}},
         kAttenuationRange},
        {{"attenuation beyond 16 bits",
          screen(HP, Butter, [](DesignInputs& in) { in.atten = "99999"; }),
          {}},
         kAttenuationRange},
        {{"A equal to R",
          screen(LP, Butter,
                 [](DesignInputs& in) {
                     in.atten = "1";
                     in.ripple = "1.0";
                 }),
          {}},
         kAttenuationEqualsRipple},
        {{"A below R in Chebyshev",
          screen(HP, Cheby,
                 [](DesignInputs& in) {
                     in.atten = "1";
                     in.ripple = "2.0";
                 }),
          {}},
         kChebyAttenuationBelowRipple},
        {{"A below R in Chebyshev band",
          screen(NO, Cheby,
                 [](DesignInputs& in) {
                     in.atten = "2";
                     in.ripple = "3.0";
                 }),
          {}},
         kChebyAttenuationBelowRipple},
        {{"edges a millionth apart",
          screen(LP, Butter, [](DesignInputs& in) { in.fp1 = "1000.001"; }),
          {}},
         kOrderTooLarge},
        {{"pass edge 0 Hz", screen(LP, Butter, [](DesignInputs& in) { in.fs1 = "0"; }), {}},
         kOrderUndefined},
        {{"high-pass stop edge 0 Hz",
          screen(HP, Cheby, [](DesignInputs& in) { in.fs1 = "0"; }),
          {}},
         kOrderUndefined},
        {{"inner width rounds to 0",
          screen(BP, Butter, [](DesignInputs& in) { in.fp1 = "999.95"; }),
          {}},
         kInnerWidthZero},
        {{"Chebyshev inner width rounds to 0",
          screen(BP, Cheby, [](DesignInputs& in) { in.fp1 = "999.95"; }),
          {}},
         kInnerWidthZero},
        {{"outer width equals inner",
          screen(BP, Butter,
                 [](DesignInputs& in) {
                     in.fs1 = "899.99";
                     in.fs2 = "1000";
                 }),
          {}},
         kWidthsEqual},
        {{"Chebyshev outer width equals inner",
          screen(BP, Cheby,
                 [](DesignInputs& in) {
                     in.fs1 = "899.99";
                     in.fs2 = "1000";
                 }),
          {}},
         kWidthsEqual},
        {{"clock beyond a Single",
          screen(LP, Butter, [](DesignInputs& in) { in.fclk = "1e39"; }),
          {}},
         kFrequencyTooLarge},
        {{"edge beyond a Single in rad/s",
          screen(LP, Butter, [](DesignInputs& in) { in.fp1 = "3e38"; }),
          {}},
         kFrequencyTooLarge},
        {{"all-pass centre 0", screen(AP, Butter, [](DesignInputs& in) { in.fs1 = "0"; }), {}},
         kFoUndefined},
        {{"all-pass Q 0", screen(AP, Butter, [](DesignInputs& in) { in.fp1 = "0"; }), {}},
         kQUndefined},
        {{"all-pass Q 0.001", screen(AP, Butter, [](DesignInputs& in) { in.fp1 = "0.001"; }), {}},
         kCodeBeyondRange},
        {{"all-pass centre 0.005 Hz",
          screen(AP, Butter, [](DesignInputs& in) { in.fs1 = "0.005"; }),
          {}},
         kCodeBeyondRange},
        {{"no ripple selected", screen(LP, Cheby, [](DesignInputs& in) { in.ripple = ""; }), {}},
         kRippleMissing},
    };
    for (const auto& [c, message] : cases) {
        SCOPED_TRACE(c.name);
        const Click click(c.in);
        ASSERT_FALSE(click.dialogs.messages().empty());
        EXPECT_EQ(click.dialogs.messages().back(), line(message));
        EXPECT_FALSE(click.r.published);
        EXPECT_FALSE(click.r.programChipEnabled);
        EXPECT_TRUE(click.storedUnchanged());
        expectNumericRows(click.r);
    }
}

// A code beyond 16 bits is only a limit warning until it would be stored: every design that
// stores its cascade ends there, and a click that ends on a message leaves no half result.
TEST(GetResults, CodesBeyondSixteenBitsEndTheDesignAtStoring) {
    struct Case {
        const char* name;
        DesignInputs in;
        std::string poles;
        std::size_t foRows, codeRows;
        bool stored;  // refused at storing
    };
    const auto slow = [](const char* fs1, const char* fp1, const char* atten) {
        return [=](DesignInputs& in) {
            in.fs1 = fs1;
            in.fp1 = fp1;
            in.atten = atten;
        };
    };
    const std::vector<Case> cases = {
        {"Chebyshev low-pass, 5 poles at 1 Hz", screen(LP, Cheby, slow("1", "2", "30")), "", 0, 0,
         true},
        {"Butterworth low-pass, 3 poles at 1 Hz", screen(LP, Butter, slow("1", "2", "10")), "", 0,
         0, true},
        {"Butterworth band-pass, 6 poles at 9 Hz",
         screen(BP, Butter,
                [](DesignInputs& in) {
                    in.fclk = "1500000";
                    in.fs1 = "8";
                    in.fp1 = "9";
                    in.fp2 = "10";
                    in.fs2 = "50";
                    in.atten = "20";
                }),
         "", 0, 0, true},
        {"Chebyshev low-pass, 4 poles at 1 Hz", screen(LP, Cheby, slow("1", "2", "15")), "", 0, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Click click(c.in);
        EXPECT_EQ(click.r.poles, c.poles);
        EXPECT_EQ(click.r.fo.size(), c.foRows);
        EXPECT_EQ(click.r.nRatio.size(), c.codeRows);
        EXPECT_EQ(click.r.nQ.size(), c.codeRows);
        expectNumericRows(click.r);
        const auto& shown = click.dialogs.messages();
        const bool stopped =
            std::find(shown.begin(), shown.end(), line(kCodeBeyondRange)) != shown.end();
        EXPECT_EQ(stopped, c.stored);
        if (c.stored) {
            EXPECT_EQ(shown.back(), line(kCodeBeyondRange));
        }
        EXPECT_EQ(click.r.programChipEnabled, !c.stored);
        EXPECT_FALSE(click.r.published);
        EXPECT_TRUE(click.storedUnchanged());
    }
}

TEST(GetResults, ACorrectionAnswerThatIsNoNumberEndsTheDesign) {
    const Click c(screen(LP, Butter, [](DesignInputs& in) { in.askErrors = true; }), {"0", "abc"});
    EXPECT_EQ(c.dialogs.messages(), std::vector<std::string>{line(kAnswerNotNumber)});
    // The row made before the answer goes with the click: no half result is left.
    EXPECT_TRUE(c.r.q.empty());
    EXPECT_TRUE(c.r.fo.empty());
    EXPECT_TRUE(c.r.poles.empty());
    EXPECT_FALSE(c.r.published);
    EXPECT_TRUE(c.storedUnchanged());
}

std::vector<std::string> promptStarts(const ScriptedDialogs& d) {
    std::vector<std::string> out;
    for (const std::string& p : d.prompts())
        out.push_back(p.substr(0, 38) == std::string(kFoPromptStart).substr(0, 38) ? "Fo" : "Q");
    return out;
}

// The corrected rows below are derived independently in get_results.py.

// Low-/high-pass sections share one centre, but each section's correction lowers its own row
// only: two corrections of 5 % lower each section by 5 %, never one by 9.75 %. Q is coded
// before Fo in each section.
TEST(GetResults, ButterworthLowPassCorrectionActsOnItsOwnSection) {
    const auto in = screen(LP, Butter, [](DesignInputs& i) { i.askErrors = true; });
    const Click c(in, {"0", "10", "0", "0"});
    EXPECT_EQ(promptStarts(c.dialogs), (std::vector<std::string>{"Q", "Fo", "Q", "Fo"}));
    EXPECT_EQ(c.r.fo, (Rows{"1173.6", "1304"}));  // 1304 lowered by 10 % in section 1 only
    // The second section's prompts show the designed centre in the ratio (150000 / 1304).
    EXPECT_NE(c.dialogs.prompts()[2].find("Ratio is 115.03"), std::string::npos)
        << c.dialogs.prompts()[2];
    const Click twice(in, {"0", "5", "0", "5"});
    EXPECT_EQ(twice.r.fo[0], twice.r.fo[1]);
}

// A band pair gives NF its own centre: a correction acts on that section's row and Q only.
TEST(GetResults, ButterworthBandPairCorrectionActsOnItsOwnSection) {
    const auto in = screen(BP, Butter, [](DesignInputs& i) {
        i.atten = "10";  // one pair
        i.askErrors = true;
    });
    const Click plain(in);
    const Click c(in, {"10", "0", "0", "0"});
    EXPECT_EQ(promptStarts(c.dialogs), (std::vector<std::string>{"Fo", "Q", "Fo", "Q"}));
    EXPECT_EQ(c.r.fo[1], plain.r.fo[1]);
    EXPECT_EQ(c.r.q[1], plain.r.q[1]);
    EXPECT_NE(c.r.fo[0], plain.r.fo[0]);
    EXPECT_EQ(c.r.fo[0], "801.3");  // 890.3 lowered by 10 %
    EXPECT_EQ(c.r.q[0], "7.113");   // 7.903 lowered by 10 % with it
}

// The centre section of an odd band order is corrected on its own: the pair keeps its centres.
TEST(GetResults, ButterworthCentreSectionCorrectionLeavesTheFollowingPair) {
    const auto in = screen(BP, Butter, [](DesignInputs& i) {
        i.atten = "20";
        i.askErrors = true;
    });
    const Click plain(in);
    const Click c(in, {"10"});
    ASSERT_EQ(c.r.fo.size(), 3u);
    EXPECT_EQ(c.r.fo[0], "853.8");  // 948.7 lowered by 10 %
    EXPECT_EQ(c.r.q[0], "6.01");    // its Q from the lowered centre (5364.67 / (k 668))
    EXPECT_EQ(c.r.fo[1], plain.r.fo[1]);
    EXPECT_EQ(c.r.fo[2], plain.r.fo[2]);
}

// The members outlive a click: the first NF prompt of a band design shows the Q the previous
// click left.
TEST(GetResults, MembersCarryTheLastQIntoTheNextClick) {
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    DesignMembers members;
    const auto in = screen(BP, Butter, [](DesignInputs& i) {
        i.atten = "10";  // one pair
        i.askErrors = true;
    });
    ScriptedDialogs first, second;
    getResults(in, members, g, first);
    EXPECT_NE(first.prompts()[0].find("Q is 0 and"), std::string::npos) << first.prompts()[0];
    EXPECT_EQ(formatSingle(members.q).substr(0, 5), "7.903");
    getResults(in, members, g, second);
    EXPECT_NE(second.prompts()[0].find("Q is 7.9 and"), std::string::npos) << second.prompts()[0];
}

// Before each box the screen is shown what is listed so far: the pole count at once, then the
// rows of each section as it is finished, so a prompt about a section has the earlier ones in
// view behind it.
TEST(GetResults, EachBoxSeesTheRowsListedBeforeIt) {
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    DesignMembers members;
    ScriptedDialogs dialogs;
    std::vector<DesignResult> seen;
    const auto in = screen(LP, Butter, [](DesignInputs& i) { i.askErrors = true; });
    const DesignResult r = getResults(
        in, members, g, dialogs, [&seen](const DesignResult& sofar) { seen.push_back(sofar); });

    ASSERT_EQ(seen.size(), dialogs.prompts().size());
    ASSERT_EQ(seen.size(), 4u);  // Q then Fo of each of the two sections
    for (const DesignResult& s : seen) EXPECT_EQ(s.poles, "4");
    EXPECT_TRUE(seen[0].q.empty() && seen[0].fo.empty());
    EXPECT_EQ(seen[1].nQ, Rows{r.nQ[0]});  // the first section's Q row before its Fo prompt
    EXPECT_TRUE(seen[1].fo.empty());
    EXPECT_EQ(seen[2].fo, Rows{r.fo[0]});  // the whole first section before the second
    EXPECT_EQ(seen[2].nRatio, Rows{r.nRatio[0]});
    EXPECT_EQ(seen[3].q, r.q);
}

}  // namespace
}  // namespace zqf

namespace zqf {
namespace {

// The design as numbers matches its rows: every listed section with its designed centre and
// Q, its codes, the real pole of an odd order where the rows put it, and the mask it was for.
TEST(GetResults, SectionsAsNumbersFollowTheRows) {
    struct Case {
        const char* name;
        DesignInputs in;
        std::vector<SectionKind> kinds;
        int order;
    };
    const auto atten = [](const char* a) { return [=](DesignInputs& in) { in.atten = a; }; };
    const std::vector<Case> cases = {
        {"Chebyshev low-pass", screen(LP, Cheby), {SectionKind::LowPass, SectionKind::LowPass}, 4},
        {"Butterworth low-pass, 3 poles",
         screen(LP, Butter, atten("10")),
         {SectionKind::Pole, SectionKind::LowPass},
         3},
        {"Chebyshev high-pass, 3 poles",
         screen(HP, Cheby, atten("10")),
         {SectionKind::HighPass, SectionKind::Pole},
         3},
        {"Butterworth band-pass, 6 poles",
         screen(BP, Butter, atten("20")),
         {SectionKind::BandPass, SectionKind::BandPass, SectionKind::BandPass},
         3},
        {"Butterworth notch",
         screen(NO, Butter, atten("15")),
         {SectionKind::Notch, SectionKind::Notch},
         2},
        {"All-pass", screen(AP, Butter), {SectionKind::AllPass}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Click click(c.in);
        ASSERT_TRUE(click.r.filter);
        const DesignedFilter& f = *click.r.filter;
        EXPECT_EQ(f.order, c.order);
        EXPECT_EQ(f.fclk, 150000.0);
        ASSERT_EQ(f.sections.size(), c.kinds.size());
        std::size_t codeRow = 0;
        for (std::size_t i = 0; i < f.sections.size(); ++i) {
            const Section& s = f.sections[i];
            EXPECT_EQ(s.kind, c.kinds[i]);
            // Without corrections the rows show the designed values, rounded.
            EXPECT_EQ(formatNumber(roundToDecimals(s.fo, 1)), click.r.fo[i]);
            if (s.kind == SectionKind::Pole) {
                EXPECT_FALSE(s.nf || s.nq);
                if (click.r.nRatio.size() == f.sections.size()) ++codeRow;  // a blank row
                continue;
            }
            EXPECT_EQ(formatNumber(roundToDecimals(s.q, 3)), click.r.q[i]);
            ASSERT_TRUE(s.nf && s.nq);
            EXPECT_EQ(formatNumber(*s.nf), click.r.nRatio[codeRow]);
            EXPECT_EQ(formatNumber(*s.nq), click.r.nQ[codeRow]);
            EXPECT_EQ(s.mode, std::stoi(c.in.mode));
            ++codeRow;
        }
    }
}

TEST(GetResults, TheDesignedMaskReadsTheRowsAsTheTypeNamesThem) {
    const Click lp(screen(LP, Cheby));
    EXPECT_EQ(lp.r.filter->mask.fp1, 1000.0);  // row 2 is Fp for low-pass
    EXPECT_EQ(lp.r.filter->mask.fs1, 2000.0);
    EXPECT_FALSE(lp.r.filter->centre);
    const Click notch(screen(NO, Butter));
    const DesignedMask& m = notch.r.filter->mask;
    EXPECT_EQ((std::array{m.fp1, m.fs1, m.fs2, m.fp2}), (std::array{820.0, 980.0, 1100.0, 1800.0}));
    EXPECT_EQ(m.attenDb, 20);
    EXPECT_NEAR(m.rippleDb, 0.7, 1e-7);
    ASSERT_TRUE(notch.r.filter->centre);
    EXPECT_NEAR(*notch.r.filter->centre, std::sqrt(980.0 * 1100.0), 0.01);
}

TEST(GetResults, AClickThatEndsOnAMessageHasNoDesignedFilter) {
    const Click c(screen(LP, Butter, [](DesignInputs& in) { in.mode = "7"; }));
    EXPECT_FALSE(c.r.filter);
}

}  // namespace
}  // namespace zqf

namespace zqf {
namespace {

// Band edges above 16383 Hz, which ZQF318 and ZQF319 centres reach, are designed; only edges
// beyond half the highest clock of any part are refused.
TEST(GetResults, BandEdgesReachWhatThePartsCanDo) {
    const Click c(screen(BP, Butter,
                         [](DesignInputs& in) {
                             in.fclk = "2000000";
                             in.fs1 = "15000";
                             in.fp1 = "19000";
                             in.fp2 = "21000";
                             in.fs2 = "28000";
                         }),
                  {}, Part::ZQF319);
    EXPECT_TRUE(c.r.programChipEnabled);
    ASSERT_TRUE(c.r.filter);
    EXPECT_NEAR(*c.r.filter->centre, std::sqrt(19000.0 * 21000.0), 0.01);
    for (const Section& s : c.r.filter->sections) EXPECT_NEAR(s.fo, 20000.0, 2000.0);

    double highestClock = 0.0;
    for (const Part p : {Part::ZQF317, Part::ZQF318, Part::ZQF319})
        for (const double hz : profileOf(p).clockLimitHz) highestClock = std::max(highestClock, hz);
    EXPECT_EQ(kHighestUpperEdgeHz, highestClock / 2.0);
}

}  // namespace
}  // namespace zqf
