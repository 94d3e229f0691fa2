#include "design/chebyshev.h"

#include <cmath>
#include <optional>

#include "num/rounding.h"

namespace zqf {

float sinhSingle(double x) { return single((std::exp(x) - std::exp(-x)) / 2.0); }
float coshSingle(double x) { return single((std::exp(x) + std::exp(-x)) / 2.0); }
float arcSinhSingle(double x) { return single(std::log(x + std::sqrt(x * x + 1.0))); }

namespace {

constexpr DesignMessage kUndefined{kChebyUndefinedText, kChebyErrorCaption};

// Stores x as a Single, ending the design when x is NaN, infinite or beyond the Single range.
std::optional<double> stored(DesignContext& ctx, double x) {
    const std::optional<float> s = ctx.stored(x, kUndefined);
    if (!s) return std::nullopt;
    return static_cast<double>(*s);
}

// num / den, ending the design instead of dividing by zero.
std::optional<double> divide(DesignContext& ctx, double num, double den) {
    if (den == 0.0 || !std::isfinite(den)) return ctx.fail(kUndefined);
    return num / den;
}

// a = (1/n) x asinh(1/eps), eps = sqrt(10^(R/10) - 1): the prototype's pole ellipse.
// ArcSinh rounds to a Single; a itself stays in double.
std::optional<double> prototypeA(DesignContext& ctx, std::int16_t n, float R) {
    if (n < 1) return ctx.fail({kChebyOrderText, kChebyErrorCaption});
    const double eps = std::sqrt(std::pow(10.0, static_cast<double>(R) / 10.0) - 1.0);
    if (!(eps > 0.0) || !std::isfinite(eps))
        return ctx.fail({kChebyRippleText, kChebyErrorCaption});
    const float asinh = arcSinhSingle(1.0 / eps);
    if (!std::isfinite(asinh)) return ctx.fail(kUndefined);
    return (1.0 / n) * static_cast<double>(asinh);
}

struct Pole {
    double sigma;  // magnitude of the real part, a Single
    double omega;  // imaginary part, a Single
};

// Pole at angle theta on the ellipse: sigma = sinh(a) sin(theta), omega = cosh(a) cos(theta).
std::optional<Pole> poleAt(DesignContext& ctx, double a, double theta) {
    const auto sigma = stored(ctx, static_cast<double>(sinhSingle(a)) * std::sin(theta));
    const auto omega = stored(ctx, static_cast<double>(coshSingle(a)) * std::cos(theta));
    if (!sigma || !omega) return std::nullopt;
    return Pole{*sigma, *omega};
}

// 1/p for high-pass and notch: sigma / |p|^2 and |omega| / |p|^2, each a Single.
std::optional<Pole> inverted(DesignContext& ctx, Pole p) {
    const double magnitude2 = p.sigma * p.sigma + p.omega * p.omega;
    const auto sigma = divide(ctx, p.sigma, magnitude2);
    if (!sigma) return std::nullopt;
    const auto s = stored(ctx, *sigma);
    if (!s) return std::nullopt;
    const auto omega = divide(ctx, std::fabs(p.omega), magnitude2);
    if (!omega) return std::nullopt;
    const auto o = stored(ctx, *omega);
    if (!o) return std::nullopt;
    return Pole{*s, *o};
}

// Angle of pole index j in the low-/high-pass loop: (2j + 1) x Pi / (2n), with the Single Pi.
double loopAngle(const DesignContext& ctx, std::int16_t n, std::int16_t j) {
    return (2.0 * j + 1.0) * static_cast<double>(ctx.g.Pi) / (2.0 * n);
}

// Normalised centre of section j: |p_j|, or for high-pass |1/p_j| from its Single components.
std::optional<double> chebyshevCentre(DesignContext& ctx, bool highPass, double a, std::int16_t n,
                                      std::int16_t j) {
    std::optional<Pole> p = poleAt(ctx, a, loopAngle(ctx, n, j));
    if (p && highPass) p = inverted(ctx, *p);
    if (!p) return std::nullopt;
    return std::sqrt(p->sigma * p->sigma + p->omega * p->omega);
}

// Q of section j, sqrt(1 + (cosh(a) cos(theta) / (sinh(a) sin(theta)))^2) / 2, the same for
// low- and high-pass.
std::optional<double> chebyshevQ(DesignContext& ctx, double a, std::int16_t n, std::int16_t j) {
    const double theta = loopAngle(ctx, n, j);
    const auto ratio = divide(ctx, static_cast<double>(coshSingle(a)) * std::cos(theta),
                              static_cast<double>(sinhSingle(a)) * std::sin(theta));
    if (!ratio) return std::nullopt;
    return std::sqrt(1.0 + *ratio * *ratio) / 2.0;
}

// One pole pair of a band design turned into two sections about the band centre
// w0 = ctx.centre: sets their common Q, codes it once, and returns alpha (> 1), the factor by
// which the two centres lie above and below w0.
std::optional<double> bandSection(DesignContext& ctx, double a, std::int32_t B, std::int16_t j,
                                  std::int16_t n) {
    const double theta = (static_cast<double>(ctx.g.Pi) / 2.0) * (2.0 * j + 1.0) / n;
    std::optional<Pole> p = poleAt(ctx, a, theta);
    if (p && ctx.type == FilterType::Notch) p = inverted(ctx, *p);
    if (!p) return std::nullopt;
    const double w0 = static_cast<double>(ctx.centre);
    const double b = static_cast<double>(B);

    const double C = p->sigma * p->sigma + p->omega * p->omega;
    const auto Qc = divide(ctx, w0, b);
    if (!Qc) return std::nullopt;
    const double Qc2 = *Qc * *Qc;
    const auto CoverQc2 = divide(ctx, C, Qc2);
    const auto sigmaTerm = divide(ctx, 16.0 * p->sigma * p->sigma, Qc2);
    if (!CoverQc2 || !sigmaTerm) return std::nullopt;
    const double E = *CoverQc2 + 4.0;
    const double G = std::sqrt(E * E - *sigmaTerm);
    const auto M = stored(ctx, std::sqrt((E + G) / 2.0) / 2.0);
    if (!M) return std::nullopt;
    const double m = *M;

    const auto q = divide(ctx, m * w0, p->sigma * b);
    if (!q) return std::nullopt;
    const auto qStored = ctx.stored(*q, kUndefined);
    if (!qStored) return std::nullopt;
    ctx.q = *qStored;
    if (!ctx.codeQ()) return std::nullopt;
    return stored(ctx, m + std::sqrt(m * m - 1.0));
}

// The caller's half of a pair: the Q row again, then the upper and the lower centre, each
// coded from a copy so a correction acts on its own row only.
bool codePair(DesignContext& ctx, double a, std::int32_t Bp, std::int16_t j, std::int16_t n) {
    const std::optional<double> alpha = bandSection(ctx, a, Bp, j, n);
    if (!alpha || !ctx.codeQ()) return false;
    const double w0 = static_cast<double>(ctx.centre);
    const auto upper = ctx.stored(*alpha * w0, kUndefined);
    if (!upper) return false;
    float value = *upper;
    if (!ctx.codeCentre(value)) return false;
    const auto lowerRatio = divide(ctx, w0, *alpha);
    if (!lowerRatio) return false;
    const auto lower = ctx.stored(*lowerRatio, kUndefined);
    if (!lower) return false;
    value = *lower;
    return ctx.codeCentre(value);
}

// The real pole of an odd band order becomes a section at the band centre itself, coded from
// a copy so a correction there moves no pair.
bool centreSection(DesignContext& ctx, double sinhA, double bp, bool notch) {
    const double w0 = static_cast<double>(ctx.centre);
    std::optional<double> q;
    if (notch) {
        const auto inverse = divide(ctx, 1.0, sinhA);
        if (inverse) q = stored(ctx, w0 / bp / *inverse);
    } else {
        const auto v = divide(ctx, w0, bp * sinhA);
        if (v) q = stored(ctx, *v);
    }
    if (!q) return false;
    ctx.q = static_cast<float>(*q);
    if (!ctx.codeQ()) return false;
    float centre = ctx.centre;
    return ctx.codeCentre(centre);
}

}  // namespace

bool chebyshevLowHighPass(DesignContext& ctx, bool highPass, std::int16_t n, float Fp, float R) {
    const std::optional<double> a = prototypeA(ctx, n, R);
    if (!a) return false;

    // A real comparison: an odd n runs (n + 1) / 2 times, the last time for the real pole.
    for (std::int16_t j = 0; j < n / 2.0; ++j) {
        const std::optional<double> c = chebyshevCentre(ctx, highPass, *a, n, j);
        if (!c) return false;
        const auto centre = ctx.stored(*c * static_cast<double>(Fp), kUndefined);
        if (!centre) return false;
        ctx.centre = *centre;
        const std::optional<double> q = chebyshevQ(ctx, *a, n, j);
        if (!q) return false;
        const auto qStored = ctx.stored(*q, kUndefined);
        if (!qStored) return false;
        ctx.q = *qStored;
        if (!ctx.codeQ()) return false;
        float value = ctx.centre;
        if (!ctx.codeCentre(value)) return false;
    }
    // The real pole is no section of the chip: its Fo and Q rows stay, its codes go.
    if (n % 2 != 0) ctx.poleRows = PoleRows::DropLast;
    return true;
}

bool chebyshevBand(DesignContext& ctx, std::int16_t n, std::int32_t Bp, float R) {
    const std::optional<double> a = prototypeA(ctx, n, R);
    if (!a) return false;
    if (Bp <= 0 || !(ctx.centre > 0.0f) || !std::isfinite(ctx.centre))
        return ctx.stop({kChebyBandText, kChebyErrorCaption});
    const bool notch = ctx.type == FilterType::Notch;
    const double sinhA = static_cast<double>(sinhSingle(*a));

    if (n % 2 != 0 && !centreSection(ctx, sinhA, static_cast<double>(Bp), notch)) return false;

    if (notch) {
        // Pole indices 0 (n = 2, 3), then 1 (n = 4): pi/8 is coded before 3pi/8.
        if (n > 1 && !codePair(ctx, *a, Bp, 0, n)) return false;
        if (n > 3 && !codePair(ctx, *a, Bp, 1, n)) return false;
        return true;
    }
    // Pole indices 1, 3, ... for even n and 2, 4, ... for odd n.
    for (std::int16_t j = n % 2 != 0 ? 1 : 0; j != n; j = static_cast<std::int16_t>(j + 2))
        if (!codePair(ctx, *a, Bp, static_cast<std::int16_t>(j + 1), n)) return false;
    return true;
}

}  // namespace zqf
