#include "analysis/sc_loop.h"

#include <cmath>
#include <numbers>

namespace zqf {
namespace {

using C = std::complex<double>;

bool usable(double clockRatio, double q) {
    return std::isfinite(clockRatio) && std::isfinite(q) && clockRatio > 0 && q > 0;
}

// The loop's own coefficients for modes 1 and 3.
LoopBiquad plainLoop(double clockRatio, double q) {
    const double a = 2 * std::numbers::pi / clockRatio;  // integrator gain w0 T
    const double d = a / q;
    return {a * a, d};
}

// e^s - 1 without the cancellation near s = 0.
C expm1(C s) {
    const double half = std::sin(s.imag() / 2);
    return {std::expm1(s.real()) * std::cos(s.imag()) - 2 * half * half,
            std::exp(s.real()) * std::sin(s.imag())};
}

// The loop whose poles make the section w = 2 pi (1 + e_fo) / R, Q' = q (1 + e_q), in units of
// fclk: s = w (-1 / (2 Q') +- sqrt(1 / (4 Q'^2) - 1)), z = e^s. Then a2 = D(1) = (1 - z1)(1 - z2)
// and d = 1 - z1 z2 = -(e^(s1 + s2) - 1).
std::optional<LoopBiquad> loopWithErrors(double clockRatio, double q, const ModelledError& e) {
    const double w = 2 * std::numbers::pi / clockRatio * (1 + e.foPercent / 100);
    const double qe = q * (1 + e.qPercent / 100);
    if (!(w > 0) || !(qe > 0) || !std::isfinite(w) || !std::isfinite(qe)) return std::nullopt;
    const C root = std::sqrt(C(1 / (4 * qe * qe) - 1));
    const C s1 = w * (-1 / (2 * qe) + root);
    const C s2 = w * (-1 / (2 * qe) - root);
    return LoopBiquad{(expm1(s1) * expm1(s2)).real(), -std::expm1((s1 + s2).real())};
}

}  // namespace

std::optional<ModelledError> effectiveError(const LoopBiquad& loop, double clockRatio, double q) {
    if (!usable(clockRatio, q)) return std::nullopt;
    const double c1 = loop.c1(), c0 = loop.c0();
    const C root = std::sqrt(C(c1 * c1 - 4 * c0));
    const C z1 = (-c1 + root) / 2.0;
    const C z2 = (-c1 - root) / 2.0;
    for (const C& z : {z1, z2}) {
        // A pole on the negative real axis has no principal logarithm that is continuous in the
        // parameters; one on or outside the unit circle is not a stable section.
        if (std::abs(z) >= 1 || std::abs(z) == 0) return std::nullopt;
        if (z.real() <= 0 && std::abs(z.imag()) < 1e-300) return std::nullopt;
    }
    // s per unit of fclk, so w is in units of fclk as a is.
    const C s1 = std::log(z1);
    const C s2 = std::log(z2);
    const double w = std::sqrt((s1 * s2).real());
    const double qEffective = w / -(s1 + s2).real();
    if (!std::isfinite(w) || !std::isfinite(qEffective)) return std::nullopt;
    const double a = 2 * std::numbers::pi / clockRatio;
    return ModelledError{(w / a - 1) * 100, (qEffective / q - 1) * 100};
}

std::optional<ModelledError> modelledError(double clockRatio, double q) {
    if (!usable(clockRatio, q)) return std::nullopt;
    return effectiveError(plainLoop(clockRatio, q), clockRatio, q);
}

std::optional<ModelledError> modelledErrorInMode(int mode, double clockRatio, double q) {
    if (mode == 2) return modelledError(clockRatio * std::numbers::sqrt2, q / std::numbers::sqrt2);
    std::optional<ModelledError> e = modelledError(clockRatio, q);
    if (e && mode == 4) {
        e->foPercent *= 1.5;
        e->qPercent *= 3.0;
    }
    return e;
}

std::optional<LoopBiquad> loopBiquad(int mode, double clockRatio, double q) {
    const std::optional<ModelledError> e = modelledErrorInMode(mode, clockRatio, q);
    if (!e) return std::nullopt;
    if (mode != 2 && mode != 4) return plainLoop(clockRatio, q);
    return loopWithErrors(clockRatio, q, *e);
}

Quadratic loopDenominator(const LoopBiquad& loop) { return {loop.a2, loop.a2 + loop.d, 1}; }

// With z = 1 + u: a^2 z = a^2 + a^2 u, d (z - 1) = d u, (z - 1)^2 = u^2.
Quadratic loopNumerator(const LoopBiquad& loop, SectionKind output, double notchK) {
    switch (output) {
        case SectionKind::LowPass:
            return {loop.a2, loop.a2, 0};
        case SectionKind::BandPass:
            return {0, loop.d, 0};
        case SectionKind::HighPass:
            return {0, 0, 1};
        case SectionKind::Notch:
            return {notchK * loop.a2, notchK * loop.a2, 1};
        case SectionKind::AllPass:
            return {loop.a2, loop.a2 - loop.d, 1};
        case SectionKind::Pole:
            break;
    }
    return {};
}

}  // namespace zqf
