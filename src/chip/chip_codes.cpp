/*
 * Implements the N_F and N_Q formulas twice, once per screen's rounding habit, and their inverses.
 * The design versions narrow each step to single precision and return a float without range
 * limits. The Fo and Q versions stay in double and report a code outside 16 bits as nullopt.
 */
#include "chip/chip_codes.h"

#include <numbers>

#include "num/rounding.h"

namespace zqf::chip {

float designRatioCode(int mode, float ratio, float pi) {
    const double r = static_cast<double>(ratio);
    // Mode 2 divides by its fixed step in double and narrows only the rounded result.
    if (mode == 2) return single(roundHalfEven(r / kMode2RatioStep - kRatioOffset));
    // x = k r - 64 step by step in single precision, k = 2 / Pi as a Single (0.6366203).
    const float k = single(2.0 / static_cast<double>(pi));
    // Narrowing every intermediate to a Single reproduces the design screen's steps, so results on
    // a rounding boundary match its codes.
    const float kr = single(static_cast<double>(k) * r);
    const float x = single(static_cast<double>(kr) - kRatioOffset);
    return single(roundHalfEven(static_cast<double>(x)));
}

float designQCode(int mode, float q) {
    const double qd = static_cast<double>(q);
    if (mode == 2) return single(roundHalfEven(kQCodeSpan - kMode2QNumerator / qd));
    // Unlike mode 2, the difference is narrowed to a Single before it is rounded.
    return single(roundHalfEven(static_cast<double>(single(kQCodeSpan - kQNumerator / qd))));
}

std::optional<std::int16_t> foqRatioCode(int mode, float fclk, float fo, float pi) {
    const double ratio = static_cast<double>(fclk) / static_cast<double>(fo);
    if (mode == 2) return toInt16(ratio / kMode2RatioStep - kRatioOffset);
    // If the narrowing fails, no code is formed.
    const auto nf = toSingle(ratio * (2.0 / static_cast<double>(pi)) - kRatioOffset);
    if (!nf) return std::nullopt;
    return toInt16(static_cast<double>(*nf));
}

std::optional<std::int16_t> foqQCode(int mode, float q) {
    const double qd = static_cast<double>(q);
    if (mode == 2) return toInt16(kQCodeSpan - kMode2QNumerator / qd);
    const auto nq = toSingle(kQCodeSpan - kQNumerator / qd);
    if (!nq) return std::nullopt;
    return toInt16(static_cast<double>(*nq));
}

double ratioOfCode(int mode, double nf) {
    // For example, mode 1 with N_F 0 asks for a ratio of 64 × pi / 2, about 100.53.
    const double step = mode == 2 ? kMode2RatioStep : std::numbers::pi / 2.0;
    return (kRatioOffset + nf) * step;
}

std::optional<double> qOfCode(int mode, double nq) {
    // N_Q of 128 would divide by zero. For example, N_Q 96 in mode 1 gives Q = 64 / 32 = 2.
    if (nq >= kQCodeSpan) return std::nullopt;
    return (mode == 2 ? kMode2QNumerator : kQNumerator) / (kQCodeSpan - nq);
}

}  // namespace zqf::chip
