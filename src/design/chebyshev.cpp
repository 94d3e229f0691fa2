#include "design/chebyshev.h"

#include <cmath>
#include <optional>

#include "num/rounding.h"

namespace zqf {

float Sinh(double x) { return single((std::exp(x) - std::exp(-x)) / 2.0); }
float Cosh(double x) { return single((std::exp(x) + std::exp(-x)) / 2.0); }
float ArcSinh(double x) { return single(std::log(x + std::sqrt(x * x + 1.0))); }

namespace {

[[noreturn]] void undefined(DesignContext& ctx) {
    ctx.abort(kChebyUndefinedText, kChebyErrorCaption);
}

// Stores x as a Single, ending the design when x is NaN, infinite or beyond the Single range.
float stored(DesignContext& ctx, double x) {
    const std::optional<float> s = toSingle(x);
    if (!s) undefined(ctx);
    return *s;
}

// num / den, ending the design instead of dividing by zero.
double divide(DesignContext& ctx, double num, double den) {
    if (den == 0.0 || !std::isfinite(den)) undefined(ctx);
    return num / den;
}

// a = (1/n) x ArcSinh(1/eps), eps = sqrt(10^(R/10) - 1): the prototype's pole ellipse.
// ArcSinh rounds to a Single; a itself stays in double.
double prototypeA(DesignContext& ctx, std::int16_t n, float R) {
    if (n < 1) ctx.abort(kChebyOrderText, kChebyErrorCaption);
    const double eps = std::sqrt(std::pow(10.0, static_cast<double>(R) / 10.0) - 1.0);
    if (!(eps > 0.0) || !std::isfinite(eps)) ctx.abort(kChebyRippleText, kChebyErrorCaption);
    const float asinh = ArcSinh(1.0 / eps);
    if (!std::isfinite(asinh)) undefined(ctx);
    return (1.0 / n) * static_cast<double>(asinh);
}

struct Pole {
    float sigma;  // magnitude of the real part
    float omega;  // imaginary part
};

// Pole at angle theta on the ellipse: sigma = Sinh(a) sin(theta), omega = Cosh(a) cos(theta).
Pole poleAt(DesignContext& ctx, double a, double theta) {
    return {stored(ctx, static_cast<double>(Sinh(a)) * std::sin(theta)),
            stored(ctx, static_cast<double>(Cosh(a)) * std::cos(theta))};
}

double squared(float x) { return static_cast<double>(x) * static_cast<double>(x); }

// 1/p for high-pass and notch: sigma / |p|^2 and |omega| / |p|^2, each a Single.
Pole inverted(DesignContext& ctx, Pole p) {
    const double magnitude2 = squared(p.sigma) + squared(p.omega);
    return {stored(ctx, divide(ctx, static_cast<double>(p.sigma), magnitude2)),
            stored(ctx, divide(ctx, std::fabs(static_cast<double>(p.omega)), magnitude2))};
}

// Angle of pole index j in the low-/high-pass loop: (2j + 1) x Pi / (2n), with the Single Pi.
double loopAngle(const DesignContext& ctx, std::int16_t n, std::int16_t j) {
    return (2.0 * j + 1.0) * static_cast<double>(ctx.g.Pi) / (2.0 * n);
}

// Normalised centre of section j: |p_j|, or for high-pass |1/p_j| from its Single components.
double ChebyFo(DesignContext& ctx, bool highPass, double a, std::int16_t n, std::int16_t j) {
    Pole p = poleAt(ctx, a, loopAngle(ctx, n, j));
    if (highPass) p = inverted(ctx, p);
    return std::sqrt(squared(p.sigma) + squared(p.omega));
}

// Q of section j, sqrt(1 + (Cosh(a) cos(theta) / (Sinh(a) sin(theta)))^2) / 2, the same for
// low- and high-pass. Advancing j here is what moves the section loop on.
double ChebyQ(DesignContext& ctx, double a, std::int16_t n, std::int16_t& j) {
    const double theta = loopAngle(ctx, n, j);
    const double ratio = divide(ctx, static_cast<double>(Cosh(a)) * std::cos(theta),
                                static_cast<double>(Sinh(a)) * std::sin(theta));
    ++j;
    return std::sqrt(1.0 + ratio * ratio) / 2.0;
}

// One pole pair of a band design turned into two sections about the band centre w0 = ctx.Fo:
// sets their common Q, emits it once through NQ, and returns alpha (> 1), the factor by which
// the two centres lie above and below w0.
float BandSection(DesignContext& ctx, double a, std::int32_t B, std::int16_t j, std::int16_t n) {
    const double theta = (static_cast<double>(ctx.g.Pi) / 2.0) * (2.0 * j + 1.0) / n;
    Pole p = poleAt(ctx, a, theta);
    if (ctx.type == FilterType::Notch) p = inverted(ctx, p);
    const double sigma = static_cast<double>(p.sigma);
    const double w0 = static_cast<double>(ctx.Fo);
    const double b = static_cast<double>(B);

    const double C = squared(p.sigma) + squared(p.omega);
    const double Qc = divide(ctx, w0, b);
    const double Qc2 = Qc * Qc;
    const double E = divide(ctx, C, Qc2) + 4.0;
    const double G = std::sqrt(E * E - divide(ctx, 16.0 * sigma * sigma, Qc2));
    const float M = stored(ctx, std::sqrt((E + G) / 2.0) / 2.0);
    const double m = static_cast<double>(M);

    ctx.q = stored(ctx, divide(ctx, m * w0, sigma * b));
    ctx.NQ();
    return stored(ctx, m + std::sqrt(m * m - 1.0));
}

// The caller's half of a pair: the Q row again, then the upper and the lower centre, each
// given to NF as a copy so a correction acts on its own row only.
void emitPair(DesignContext& ctx, double a, std::int32_t Bp, std::int16_t j, std::int16_t n) {
    const float alpha = BandSection(ctx, a, Bp, j, n);
    ctx.NQ();
    const double w0 = static_cast<double>(ctx.Fo);
    float upper = stored(ctx, static_cast<double>(alpha) * w0);
    ctx.NF(upper);
    float lower = stored(ctx, divide(ctx, w0, static_cast<double>(alpha)));
    ctx.NF(lower);
}

}  // namespace

void chebyshevLowHighPass(DesignContext& ctx, bool highPass, std::int16_t n, float Fp, float R) {
    const double a = prototypeA(ctx, n, R);

    // A real comparison: an odd n runs (n + 1) / 2 times, the last time for the real pole.
    for (std::int16_t j = 0; j < n / 2.0;) {
        const double c = ChebyFo(ctx, highPass, a, n, j);
        ctx.Fo = stored(ctx, c * static_cast<double>(Fp));
        ctx.q = stored(ctx, ChebyQ(ctx, a, n, j));
        ctx.NQ();
        float fo = ctx.Fo;
        ctx.NF(fo);
    }

    // The real pole is no section of the chip: its Fo and Q rows stay, its codes go.
    if (n % 2 != 0) {
        if (!ctx.nRatio.empty()) ctx.nRatio.pop_back();
        if (!ctx.nQ.empty()) ctx.nQ.pop_back();
    }
}

void chebyshevBand(DesignContext& ctx, std::int16_t n, std::int32_t Bp, float R) {
    const double a = prototypeA(ctx, n, R);
    if (Bp <= 0 || !(ctx.Fo > 0.0f) || !std::isfinite(ctx.Fo))
        ctx.abort(kChebyBandText, kChebyErrorCaption);
    const bool notch = ctx.type == FilterType::Notch;
    const double sinhA = static_cast<double>(Sinh(a));
    const double bp = static_cast<double>(Bp);

    // The real pole of an odd order becomes a section at the band centre itself; NF gets the
    // member Fo, so a correction there moves the centre of every pair that follows.
    if (n % 2 != 0) {
        const double w0 = static_cast<double>(ctx.Fo);
        ctx.q = notch ? stored(ctx, w0 / bp / divide(ctx, 1.0, sinhA))
                      : stored(ctx, divide(ctx, w0, bp * sinhA));
        ctx.NQ();
        ctx.NF(ctx.Fo);
    }

    if (notch) {
        // Pole indices 0 (n = 2, 3), then 1 (n = 4): pi/8 is emitted before 3pi/8.
        std::int16_t j = 0;
        if (n > 1) {
            emitPair(ctx, a, Bp, j, n);
            ++j;
            if (n > 3) emitPair(ctx, a, Bp, j, n);
        }
    } else {
        // Pole indices 1, 3, ... for even n and 2, 4, ... for odd n.
        for (std::int16_t j = n % 2 != 0 ? 1 : 0; j != n; j = static_cast<std::int16_t>(j + 2))
            emitPair(ctx, a, Bp, static_cast<std::int16_t>(j + 1), n);
    }
}

}  // namespace zqf
