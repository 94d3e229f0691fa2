/*
 * Picks standard-value R and C for a first-order pole and formats part values. mantissas thins the
 * two tables into the chosen series, valuesWithin scales them across the allowed decades, and
 * rcStage tries every R and C pair. rcPosition and rcPositionReason say where the stage sits in
 * the chain.
 */
#include "chip/rc_stage.h"

#include <cmath>

#include "num/decimal_text.h"

namespace zqf {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Two significant digits for E6 to E24, three for E48 and E96; the smaller series are every
// second (E12, E48) or fourth (E6) value of the larger.
constexpr int kE24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                        33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr int kE96[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
                        140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
                        196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
                        274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
                        383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
                        536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                        750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// `digits` is the number of digits each mantissa carries, used to scale it into the 1 to 10
// decade.
struct Mantissas {
    std::vector<int> values;
    int digits;
};

Mantissas mantissas(ESeries s) {
    // This takes every step-th entry, so step 4 over kE24 gives 10, 15, 22, 33, 47, 68.
    const auto every = [](const auto& all, std::size_t step) {
        std::vector<int> v;
        for (std::size_t i = 0; i < std::size(all); i += step) v.push_back(all[i]);
        return v;
    };
    switch (s) {
        case ESeries::E6:
            return {every(kE24, 4), 2};
        case ESeries::E12:
            return {every(kE24, 2), 2};
        case ESeries::E24:
            return {every(kE24, 1), 2};
        case ESeries::E48:
            return {every(kE96, 2), 3};
        case ESeries::E96:
            break;
    }
    // E96 reaches here through the break and uses the whole three-digit table.
    return {every(kE96, 1), 3};
}

// m x 10^shift, the nearest double to the decimal value (both operands are exact).
double scaled(int m, int shift) {
    double p = 1;
    for (int i = 0; i < std::abs(shift); ++i) p *= 10;
    return shift >= 0 ? m * p : m / p;
}

// Every value of the series from lo to hi, ascending.
std::vector<double> valuesWithin(ESeries s, double lo, double hi) {
    const Mantissas m = mantissas(s);
    std::vector<double> out;
    // Starting `digits` decades lower makes the lowest mantissa reach lo. With E24 and lo 1 kOhm,
    // shift 2 gives 1000 to 9100, while shift 1's values fall below lo and are dropped.
    const int first = static_cast<int>(std::floor(std::log10(lo))) - m.digits;
    // With hi 1 MOhm, shift 5 still yields 10 × 10^5 and the larger shifts are filtered out.
    const int last = static_cast<int>(std::ceil(std::log10(hi)));
    for (int shift = first; shift <= last; ++shift)
        for (int v : m.values)
            if (const double x = scaled(v, shift); x >= lo && x <= hi) out.push_back(x);
    return out;
}

}  // namespace

std::vector<double> decadeValues(ESeries series) {
    const Mantissas m = mantissas(series);
    std::vector<double> out;
    // For E24, 10 × 10^-1 gives 1.0 and 91 gives 9.1.
    for (int v : m.values) out.push_back(scaled(v, 1 - m.digits));
    return out;
}

RcStage rcStage(int section, RcKind kind, double fo, const RcSeries& series) {
    RcStage stage{.section = section, .kind = kind, .fo = fo, .position = rcPosition(kind)};
    // A zero, negative, NaN or infinite fo returns the stage with R, C and foBuilt left at 0.
    if (!(fo > 0) || !std::isfinite(fo)) return stage;
    // The tolerance lets pairs that differ only by floating-point noise count as equally close.
    constexpr double kTie = 1e-12;
    double bestError = INFINITY, bestSpread = INFINITY;
    for (double r : valuesWithin(series.resistor, kRcMinOhm, kRcMaxOhm)) {
        // Spread is the distance in decades from 10 kOhm: 10 kOhm gives 0, while 1 kOhm or 100
        // kOhm gives 1.
        const double spread = std::fabs(std::log10(r / 1e4));
        for (double c : valuesWithin(series.capacitor, kRcMinFarad, kRcMaxFarad)) {
            const double built = 1 / (kTwoPi * r * c);
            const double error = std::fabs(built / fo - 1);
            const bool closer = error < bestError - kTie;
            const bool asClose = !closer && error <= bestError + kTie;
            // A strictly closer pair always wins. Among equally close pairs, the smaller spread
            // wins, and a full tie keeps the pair found first (lower R, then lower C).
            if (closer || (asClose && spread < bestSpread - kTie)) {
                bestError = error;
                bestSpread = spread;
                stage.rOhm = r;
                stage.cFarad = c;
                stage.foBuilt = built;
            }
        }
    }
    return stage;
}

namespace {

// x with the prefix that puts it between 1 and 1000, three significant digits at most.
std::string withPrefix(double x, const char* const prefixes[], int count, int firstExponent,
                       const char* unit) {
    int i = 0;
    // The small tolerance lets a value a hair under a power of 1000 take the larger prefix. For
    // example, 16000 ohm steps past 1000 to "k" and stops below 1e6, giving "16 kohm".
    while (i + 1 < count && std::fabs(x) >= std::pow(1000.0, firstExponent + i + 1) * (1 - 1e-12))
        ++i;
    const double scaledValue = x / std::pow(1000.0, firstExponent + i);
    return formatNumber(scaledValue, 3) + " " + prefixes[i] + unit;
}

}  // namespace

std::string ohmsText(double ohm) {
    static const char* const prefixes[] = {"", "k", "M"};
    return withPrefix(ohm, prefixes, 3, 0, "ohm");
}

std::string faradsText(double farad) {
    static const char* const prefixes[] = {"p", "n", "u"};
    return withPrefix(farad, prefixes, 3, -4, "F");
}

StagePosition rcPosition(RcKind kind) {
    // Only a low-pass goes first; a high-pass goes last.
    return kind == RcKind::LowPass ? StagePosition::First : StagePosition::Last;
}

std::string_view rcPositionReason(RcKind kind) {
    if (kind == RcKind::LowPass)
        return "First, at the input: ahead of the chips it also weakens signals near the clock "
               "frequency, which the sampled chips would fold into the pass band, and it never "
               "raises the level the chips see.";
    return "Last, at the output: after the chips it also blocks the DC offset the chips add; "
           "drive a high-impedance load from it or buffer it.";
}

}  // namespace zqf
