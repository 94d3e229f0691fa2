// Chebyshev sections at the exact texts of the result lists. The expected rows of every table
// come from chebyshev_expected.py beside this file, an independent derivation that reproduces
// each worked example of the design notes.
#include "design/chebyshev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "design/design_context.h"
#include "design/design_output.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "num/decimal_text.h"
#include "num/rounding.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

using Texts = std::vector<std::string>;

struct Rows {
    Texts fo, nRatio, q, nQ;
    bool operator==(const Rows&) const = default;
};

void PrintTo(const Rows& r, std::ostream* os) {
    const auto list = [os](const char* name, const Texts& t) {
        *os << name << " [";
        for (const auto& s : t) *os << ' ' << s;
        *os << " ] ";
    };
    list("fo", r.fo);
    list("n_ratio", r.nRatio);
    list("q", r.q);
    list("n_q", r.nQ);
}

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& c) {
    return c.param.name;
}

// A failing case is reported by its name, not as a dump of its bytes.
template <typename Case>
void printCase(const Case& c, std::ostream* os) {
    *os << c.name;
}

Globalvariables partSelected() {
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    return g;
}

// The design screen as Get Results leaves it when synthesis starts: ZQF317 selected, clock
// 150000 Hz, the design's mode; band designs also get their centre and pass width (setBand).
struct Bench {
    Globalvariables g = partSelected();
    ScriptedDialogs dialogs;
    DesignContext ctx;

    Bench(FilterType type, std::int16_t mode, bool askErrors = false)
        : ctx(g, dialogs, type, askErrors) {
        ctx.mode = mode;
        ctx.clock = single(static_cast<double>(single(150000.0)) * static_cast<double>(g.Pi) * 2.0);
    }

    double pi() const { return static_cast<double>(g.Pi); }
    // txtFs1 / txtFp1: a Single in Hz, times 2 Pi, held as a Single.
    float edge(double hz) const { return single(static_cast<double>(single(hz)) * 2.0 * pi()); }
    // txtFp2 / txtFs2: whole hertz doubled as an Integer, times Pi.
    float wholeHzEdge(double hz) const { return single(2.0 * *toInt16(hz) * pi()); }

    // Edges from the lowest to the highest (S1, P1, P2, S2); sets Fo to w0 = sqrt(P1 P2) and
    // returns the pass width Bp: band-pass P2 - P1; notch the widest band about w0 whose pass
    // edges stay within S1 and S2.
    std::int32_t setBand(const std::array<double, 4>& hz) {
        const double s1 = edge(hz[0]), p1 = edge(hz[1]);
        const double p2 = wholeHzEdge(hz[2]), s2 = wholeHzEdge(hz[3]);
        ctx.centre = single(std::sqrt(p1 * p2));
        if (ctx.type != FilterType::Notch) return *toInt32(p2 - p1);
        return *toInt32(std::min(p1 * p2 / s1 - s1, s2 - p1 * p2 / s2));
    }

    Rows rows() const {
        DesignResult r;
        writeResultsArea(ctx, r);
        return {r.fo, r.nRatio, r.q, r.nQ};
    }

    // A centre frequency in Hz as the Fo's column writes it.
    std::string hz(float radPerSecond) const {
        return formatNumber(roundToDecimals(
            static_cast<double>(radPerSecond) / static_cast<double>(single(2.0 * pi())), 1));
    }
};

struct Example {
    const char* name;
    FilterType type;
    std::int16_t mode;
    std::int16_t n;
    std::array<double, 4> hz;  // low-/high-pass: {Fp}; band: S1, P1, P2, S2
    float R;
    Texts answers;  // percent errors for the prompts, in order; none: no prompts at all
    Rows expected;
    const char* foAfter;  // member Fo in Hz when the design is done
};

void PrintTo(const Example& e, std::ostream* os) { printCase(e, os); }

bool design(Bench& b, const Example& e) {
    switch (e.type) {
        case FilterType::LowPass:
        case FilterType::HighPass:
            return chebyshevLowHighPass(b.ctx, e.type == FilterType::HighPass, e.n, b.edge(e.hz[0]),
                                        e.R);
        default:
            return chebyshevBand(b.ctx, e.n, b.setBand(e.hz), e.R);
    }
}

class ChebyshevExample : public testing::TestWithParam<Example> {};

TEST_P(ChebyshevExample, ListsTheRowsOfTheWorkedExample) {
    const Example& e = GetParam();
    Bench b(e.type, e.mode, !e.answers.empty());
    for (const auto& a : e.answers) b.dialogs.queueAnswer(a);
    EXPECT_TRUE(design(b, e));
    EXPECT_EQ(b.rows(), e.expected);
    EXPECT_EQ(b.hz(b.ctx.centre), e.foAfter);
}

constexpr auto LP = FilterType::LowPass;
constexpr auto HP = FilterType::HighPass;
constexpr auto BP = FilterType::BandPass;
constexpr auto NOTCH = FilterType::Notch;
constexpr std::array<double, 4> kBandPreset{800, 900, 1000, 5000};
constexpr std::array<double, 4> kNotchPreset{820, 980, 1100, 1800};

// Odd orders: the real pole keeps its Fo and Q rows (Q 0.5, last) but loses its two codes.
// clang-format off
const Example kLowHighPass[] = {
    {"LowPassPreset", LP, 1, 4, {1000}, 0.1f, {},
     {{"1153.3", "789.3"}, {"19", "57"}, {"2.183", "0.619"}, {"99", "25"}}, "789.3"},
    {"LowPassPresetMode2", LP, 2, 4, {1000}, 0.1f, {},
     {{"1153.3", "789.3"}, {"53", "107"}, {"2.183", "0.619"}, {"87", "-18"}}, "789.3"},
    // c 1.0313 and 0.5970 of the order-4 prototype at R 0.5, scaled to 1000 Hz.
    {"OrderFourPrototypeAtRipple05", LP, 1, 4, {1000}, 0.5f, {},
     {{"1031.3", "597"}, {"29", "96"}, {"2.941", "0.705"}, {"106", "37"}}, "597"},
    {"LowPassA30OrderFive", LP, 1, 5, {1000}, 0.1f, {},
     {{"1093.1", "797.4", "538.9"}, {"23", "56"}, {"3.282", "0.915", "0.5"}, {"108", "58"}},
     "538.9"},
    {"LowPassOrderOne", LP, 1, 1, {1000}, 1.0f, {}, {{"1965.2"}, {}, {"0.5"}, {}}, "1965.2"},
    {"HighPassPreset", HP, 3, 4, {1000}, 0.1f, {},
     {{"867.1", "1267"}, {"46", "11"}, {"2.183", "0.619"}, {"99", "25"}}, "1267"},
    {"HighPassA30OrderFive", HP, 3, 5, {1000}, 0.1f, {},
     {{"914.8", "1254", "1855.6"}, {"40", "12"}, {"3.282", "0.915", "0.5"}, {"108", "58"}},
     "1855.6"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(LowHighPass, ChebyshevExample, testing::ValuesIn(kLowHighPass),
                         caseName<Example>);

// Band designs: pairs list their Q twice, the upper centre first; an odd order starts with the
// centre section. Band-pass emits 3pi/8 before 7pi/8, notch pi/8 before 3pi/8. The angles use
// the Single Pi (30.346 at order 3; the exact pi would give 30.347).
// clang-format off
const Example kBand[] = {
    {"BandPassPresetOrderTwo", BP, 1, 2, kBandPreset, 0.5f, {},
     {{"1000.2", "899.8"}, {"31", "42"}, {"13.334", "13.334"}, {"123", "123"}}, "948.7"},
    {"BandPassPresetOrderOne", BP, 1, 1, kBandPreset, 0.5f, {},
     {{"948.7"}, {"37"}, {"3.316"}, {"109"}}, "948.7"},
    {"BandPassPresetOrderThree", BP, 1, 3, kBandPreset, 0.5f, {},
     {{"948.7", "1001.1", "899"}, {"37", "31", "42"}, {"15.151", "30.346", "30.346"},
      {"124", "126", "126"}},
     "948.7"},
    {"NarrowBandPassOrderFour", BP, 1, 4, {850, 900, 1000, 1050}, 0.5f, {},
     {{"970", "927.9", "1000.8", "899.3"}, {"34", "39", "31", "42"},
      {"22.426", "22.426", "54.206", "54.206"}, {"125", "125", "127", "127"}},
     "948.7"},
    {"NotchPresetOrderTwo", NOTCH, 1, 2, kNotchPreset, 0.1f, {},
     {{"1146.8", "940"}, {"19", "38"}, {"5.893", "5.893"}, {"117", "117"}}, "1038.3"},
    {"NotchPresetOrderThree", NOTCH, 1, 3, kNotchPreset, 0.1f, {},
     {{"1038.3", "1230.2", "876.3"}, {"28", "14", "45"}, {"2.035", "7.423", "7.423"},
      {"97", "119", "119"}},
     "1038.3"},
    {"NotchPresetOrderFour", NOTCH, 1, 4, kNotchPreset, 0.1f, {},
     {{"1268.1", "850.1", "1245.7", "865.4"}, {"11", "48", "13", "46"},
      {"10.78", "10.78", "2.084", "2.084"}, {"122", "122", "97", "97"}},
     "1038.3"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Band, ChebyshevExample, testing::ValuesIn(kBand), caseName<Example>);

// Switched-capacitor corrections show what NF is given: a low-pass section and each centre of
// a pair get a copy (only that row moves), the centre section of an odd band order gets the
// member Fo (the pairs after it move about the lowered centre). A Q correction in a pair's
// first NQ carries into its second.
// clang-format off
const Example kCorrections[] = {
    {"LowPassFoCorrectionStaysInItsRow", LP, 1, 4, {1000}, 0.1f, {"0", "0", "0", "10"},
     {{"1153.3", "710.3"}, {"19", "70"}, {"2.183", "0.619"}, {"99", "25"}}, "789.3"},
    {"PairFoCorrectionStaysInItsRow", BP, 1, 2, kBandPreset, 0.5f, {"0", "0", "10", "0"},
     {{"900.2", "899.8"}, {"42", "42"}, {"13.334", "13.334"}, {"123", "123"}}, "948.7"},
    {"PairQCorrectionCarriesIntoTheSecondSection", BP, 1, 2, kBandPreset, 0.5f,
     {"10", "0", "0", "0"},
     {{"1000.2", "899.8"}, {"31", "42"}, {"14.668", "14.668"}, {"124", "124"}}, "948.7"},
    // The centre section's correction moves its own row only: the pairs keep the rows of the
    // uncorrected worked examples (948.7 lowered by 10 % is 853.8).
    {"BandPassCentreCorrectionLeavesThePairs", BP, 1, 3, kBandPreset, 0.5f, {"0", "10"},
     {{"853.8", "1001.1", "899"}, {"48", "31", "42"}, {"15.151", "30.346", "30.346"},
      {"124", "126", "126"}},
     "948.7"},
    {"NotchCentreCorrectionLeavesThePairs", NOTCH, 1, 3, kNotchPreset, 0.1f, {"0", "10"},
     {{"934.4", "1230.2", "876.3"}, {"38", "14", "45"}, {"2.035", "7.423", "7.423"},
      {"97", "119", "119"}},
     "1038.3"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Corrections, ChebyshevExample, testing::ValuesIn(kCorrections),
                         caseName<Example>);

// The order of NQ (Q prompt) and NF (Fo prompt) calls, read off the prompts.
struct CallOrder {
    const char* name;
    FilterType type;
    std::int16_t n;
    std::string calls;  // Q for NQ, F for NF
};

std::string callsOf(const ScriptedDialogs& dialogs) {
    std::string calls;
    for (const auto& p : dialogs.prompts()) {
        if (p.starts_with("Please enter percentage error for Q "))
            calls += 'Q';
        else if (p.starts_with("Please enter percentage error for Fo "))
            calls += 'F';
        else
            calls += '?';
    }
    return calls;
}

void PrintTo(const CallOrder& c, std::ostream* os) { printCase(c, os); }

class ChebyshevCallOrder : public testing::TestWithParam<CallOrder> {};

TEST_P(ChebyshevCallOrder, EmitsQBeforeFoAsTheSectionsRequire) {
    const CallOrder& c = GetParam();
    Bench b(c.type, 1, true);
    const bool done =
        c.type == LP || c.type == HP
            ? chebyshevLowHighPass(b.ctx, c.type == HP, c.n, b.edge(1000), 0.1f)
            : chebyshevBand(b.ctx, c.n, b.setBand(c.type == BP ? kBandPreset : kNotchPreset), 0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(callsOf(b.dialogs), c.calls);
    EXPECT_TRUE(b.ctx.askCorrection);  // every prompt was answered
}

// clang-format off
const CallOrder kCallOrders[] = {
    {"LowPassOrderFour", LP, 4, "QFQF"},
    {"HighPassOrderFive", HP, 5, "QFQFQF"},
    {"BandPassOrderTwo", BP, 2, "QQFF"},
    {"BandPassOrderThree", BP, 3, "QFQQFF"},
    {"BandPassOrderFour", BP, 4, "QQFFQQFF"},
    {"NotchOrderOne", NOTCH, 1, "QF"},
    {"NotchOrderThree", NOTCH, 3, "QFQQFF"},
    {"NotchOrderFour", NOTCH, 4, "QQFFQQFF"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sections, ChebyshevCallOrder, testing::ValuesIn(kCallOrders),
                         caseName<CallOrder>);

// Inputs that would make the prototype or a section undefined end the design with our
// message; no row ever holds a NaN or an infinity.
struct Refusal {
    const char* name;
    FilterType type;
    std::function<bool(Bench&)> run;  // false: the design ended
    std::string_view text;
};

bool anyNonFinite(const Rows& rows) {
    for (const Texts* list : {&rows.fo, &rows.nRatio, &rows.q, &rows.nQ})
        for (const auto& t : *list)
            if (t.find("nan") != std::string::npos || t.find("inf") != std::string::npos)
                return true;
    return false;
}

void PrintTo(const Refusal& r, std::ostream* os) { printCase(r, os); }

class ChebyshevRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(ChebyshevRefusal, EndsTheDesignWithOurMessage) {
    const Refusal& r = GetParam();
    Bench b(r.type, 1);
    EXPECT_FALSE(r.run(b));
    EXPECT_TRUE(b.ctx.stopped());
    // Sections before the undefined one may have warned about limits; ours comes last.
    const Texts messages = b.dialogs.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), std::string(kChebyErrorCaption).append(": ").append(r.text));
    EXPECT_FALSE(anyNonFinite(b.rows()));
}

// clang-format off
const Refusal kRefusals[] = {
    {"LowPassOrderZero", LP,
     [](Bench& b) { return chebyshevLowHighPass(b.ctx, false, 0, b.edge(1000), 0.1f); },
     kChebyOrderText},
    {"LowPassZeroRipple", LP,
     [](Bench& b) { return chebyshevLowHighPass(b.ctx, false, 4, b.edge(1000), 0.0f); },
     kChebyRippleText},
    {"HighPassNegativeRipple", HP,
     [](Bench& b) { return chebyshevLowHighPass(b.ctx, true, 4, b.edge(1000), -1.0f); },
     kChebyRippleText},
    {"LowPassEdgeBeyondTheSingleRange", LP,
     [](Bench& b) { return chebyshevLowHighPass(b.ctx, false, 4, 3.0e38f, 0.1f); },
     kChebyUndefinedText},
    {"LowPassWithoutPi", LP,  // every angle 0: no pole has a real part
     [](Bench& b) {
         b.g.Pi = 0.0f;
         return chebyshevLowHighPass(b.ctx, false, 4, 6283.18f, 0.1f);
     },
     kChebyUndefinedText},
    {"BandPassOrderZero", BP,
     [](Bench& b) { return chebyshevBand(b.ctx, 0, b.setBand(kBandPreset), 0.5f); }, kChebyOrderText},
    {"BandPassZeroWidth", BP, [](Bench& b) { b.setBand(kBandPreset); return chebyshevBand(b.ctx, 2, 0, 0.5f); },
     kChebyBandText},
    {"BandPassZeroCentre", BP,
     [](Bench& b) {
         const std::int32_t bp = b.setBand(kBandPreset);
         b.ctx.centre = 0.0f;
         return chebyshevBand(b.ctx, 3, bp, 0.5f);
     },
     kChebyBandText},
    {"NotchZeroRipple", NOTCH, [](Bench& b) { return chebyshevBand(b.ctx, 2, b.setBand(kNotchPreset), 0.0f); },
     kChebyRippleText},
    {"NotchInfiniteCentre", NOTCH,
     [](Bench& b) {
         const std::int32_t bp = b.setBand(kNotchPreset);
         b.ctx.centre = std::numeric_limits<float>::infinity();
         return chebyshevBand(b.ctx, 2, bp, 0.1f);
     },
     kChebyBandText},
    {"HighPassCentreBeyondTheSingleRange", HP,  // Fp / |p| overflows for the inner poles
     [](Bench& b) { return chebyshevLowHighPass(b.ctx, true, 4, 3.0e38f, 0.1f); }, kChebyUndefinedText},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Undefined, ChebyshevRefusal, testing::ValuesIn(kRefusals),
                         caseName<Refusal>);

// Through Get Results: the presets with the response set to Chebyshev and the attenuation
// (and for the order-1 low-pass, the edges and ripple) changed; the order is Get Results' own
// estimate (band orders as band_expected.py finds them). The first two chip sections listed
// are stored as Filter A and B (chip 1 of the cascade); a real pole alone stores nothing.
struct Click {
    const char* name;
    FilterType type;
    const char* atten;
    std::function<void(DesignInputs&)> edit;
    std::string poles;
    Rows rows;
    std::array<std::int16_t, 6> stored;  // NRatioA, NQA, NRatioB, NQB, ModeA, ModeB
};

void PrintTo(const Click& c, std::ostream* os) { printCase(c, os); }

class ChebyshevGetResults : public testing::TestWithParam<Click> {};

TEST_P(ChebyshevGetResults, ListsAndPublishesTheWorkedExample) {
    const Click& c = GetParam();
    DesignInputs in;
    applyType(in, c.type);
    applyResponse(in, Response::Chebyshev);
    in.atten = c.atten;
    if (c.edit) c.edit(in);
    Globalvariables g = partSelected();
    ScriptedDialogs dialogs;
    const DesignResult r = getResults(in, g, dialogs);
    EXPECT_EQ(r.poles, c.poles);
    EXPECT_EQ((Rows{r.fo, r.nRatio, r.q, r.nQ}), c.rows);
    EXPECT_TRUE(r.programChipEnabled);
    EXPECT_EQ((std::array<std::int16_t, 6>{g.NRatioA, g.NQA, g.NRatioB, g.NQB, g.ModeA, g.ModeB}),
              c.stored);
}

// clang-format off
const Click kClicks[] = {
    {"LowPassPreset", LP, "15", {}, "4",
     {{"1153.3", "789.3"}, {"19", "57"}, {"2.183", "0.619"}, {"99", "25"}},
     {19, 99, 57, 25, 1, 1}},
    {"LowPassA30FivePoles", LP, "30", {}, "5",
     {{"1093.1", "797.4", "538.9"}, {"23", "56"}, {"3.282", "0.915", "0.5"}, {"108", "58"}},
     {23, 108, 56, 58, 1, 1}},
    {"LowPassOnePole", LP, "3",
     [](DesignInputs& in) { in.fp1 = "5000"; in.ripple = "1.0"; }, "1",
     {{"1965.2"}, {}, {"0.5"}, {}}, {0, 0, 0, 0, 0, 0}},
    {"HighPassPresetMode3", HP, "15", {}, "4",
     {{"867.1", "1267"}, {"46", "11"}, {"2.183", "0.619"}, {"99", "25"}},
     {46, 99, 11, 25, 3, 3}},
    {"BandPassA15", BP, "15", {}, "4",
     {{"1003.3", "897"}, {"31", "42"}, {"12.595", "12.595"}, {"123", "123"}},
     {31, 123, 42, 123, 1, 1}},
    {"BandPassPresetSixPoles", BP, "25", {}, "6",
     {{"948.7", "1009.5", "891.5"}, {"37", "31", "43"}, {"13.124", "26.299", "26.299"},
      {"123", "126", "126"}},
     {37, 123, 31, 126, 1, 1}},
    {"NarrowBandPassEightPoles", BP, "25",
     [](DesignInputs& in) { in.fs1 = "850"; in.fs2 = "1050"; }, "8",
     {{"971.1", "926.8", "1003.6", "896.7"}, {"34", "39", "31", "42"},
      {"21.307", "21.307", "51.508", "51.508"}, {"125", "125", "127", "127"}},
     {34, 125, 39, 125, 1, 1}},
    {"NotchA10", NOTCH, "10", {}, "4",
     {{"1133.5", "951"}, {"20", "36"}, {"6.668", "6.668"}, {"118", "118"}},
     {20, 118, 36, 118, 1, 1}},
    {"NotchPresetSixPoles", NOTCH, "20", {}, "6",
     {{"1038.3", "1189.1", "906.5"}, {"28", "16", "41"}, {"2.546", "9.24", "9.24"},
      {"103", "121", "121"}},
     {28, 103, 16, 121, 1, 1}},
    {"NotchA40EightPoles", NOTCH, "40", {}, "8",
     {{"1234.8", "873", "1214.5", "887.6"}, {"13", "45", "15", "44"},
      {"12.39", "12.39", "2.397", "2.397"}, {"123", "123", "101", "101"}},
     {13, 123, 45, 123, 1, 1}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Presets, ChebyshevGetResults, testing::ValuesIn(kClicks), caseName<Click>);

// The prototype quantities of the worked examples: a = asinh(1 / eps) / n.
TEST(ChebyshevPrototype, HyperbolicHelpersGiveThePoleEllipseOfTheExamples) {
    const auto a = [](double R, int n) {
        return static_cast<double>(arcSinhSingle(1.0 / std::sqrt(std::pow(10.0, R / 10.0) - 1.0))) /
               n;
    };
    EXPECT_NEAR(a(0.1, 4), 0.64468, 5e-6);
    EXPECT_NEAR(a(0.5, 2), 0.88707, 5e-6);
    for (const double x : {0.0, 0.3, 0.64468, 1.5, -2.0}) {
        SCOPED_TRACE(x);
        EXPECT_FLOAT_EQ(sinhSingle(x), static_cast<float>(std::sinh(x)));
        EXPECT_FLOAT_EQ(coshSingle(x), static_cast<float>(std::cosh(x)));
        EXPECT_FLOAT_EQ(arcSinhSingle(x), static_cast<float>(std::asinh(x)));
    }
}

}  // namespace
}  // namespace zqf
