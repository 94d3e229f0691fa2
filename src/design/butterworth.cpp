#include "design/butterworth.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "design/design_messages.h"
#include "num/rounding.h"

namespace zqf {
namespace {

// Section Q values by order, ascending; 0.5 of an odd order is the real pole.
const std::array<std::vector<float>, 9> kSectionQ = {{
    {},
    {},
    {0.71f},
    {0.5f, 1.0f},
    {0.54f, 1.31f},
    {0.5f, 0.62f, 1.62f},
    {0.52f, 0.71f, 1.93f},
    {0.5f, 0.55f, 0.8f, 2.24f},
    {0.51f, 0.6f, 0.9f, 2.56f},
}};

// Every section shares the centre; each is coded from a copy, so a correction moves only its
// own section.
bool butterworthSections(DesignContext& ctx, std::int16_t n) {
    if (n < 2 || n > 8) return true;
    for (const float q : kSectionQ[static_cast<std::size_t>(n)]) {
        ctx.q = q;
        if (!ctx.codeQ()) return false;
        float centre = ctx.centre;
        if (!ctx.codeCentre(centre)) return false;
    }
    return true;
}

// The Singles of one band pair (see bandPair).
struct PairTerms {
    double X, Y, Z, W;
};

std::optional<PairTerms> pairTerms(DesignContext& ctx, double Qp, double k, double B) {
    const double w0 = static_cast<double>(ctx.centre);
    const double Qp2 = Qp * Qp;
    const auto S = ctx.stored(4.0 * w0 * w0 / (B * B) + k * k * (1.0 - 1.0 / (2.0 * Qp2)));
    if (!S) return std::nullopt;
    const double s = static_cast<double>(*S);
    const auto T = ctx.stored(std::sqrt(s * s + k * k * k * k * (1.0 - 1.0 / (4.0 * Qp2)) / Qp2));
    if (!T) return std::nullopt;
    const double t = static_cast<double>(*T);
    const auto X = ctx.stored(std::sqrt((t - s) / 2.0));
    const auto Z = ctx.stored(std::sqrt((t + s) / 2.0));
    const auto Y = ctx.stored(k / (2.0 * Qp));
    const auto W = ctx.stored(k * std::sqrt(1.0 - 1.0 / (4.0 * Qp2)));
    if (!X || !Z || !Y || !W) return std::nullopt;
    return PairTerms{static_cast<double>(*X), static_cast<double>(*Y), static_cast<double>(*Z),
                     static_cast<double>(*W)};
}

// One section of a pair: its own centre to codeCentre, then its Q from the centre as the
// correction left it.
bool pairSection(DesignContext& ctx, double B, double x, double z) {
    const auto centre = ctx.stored((B / 2.0) * std::sqrt(x * x + z * z));
    if (!centre) return false;
    float value = *centre;
    if (!ctx.codeCentre(value)) return false;
    const auto q = ctx.stored(std::fabs(static_cast<double>(value) / (x * B)));
    if (!q) return false;
    ctx.q = *q;
    return ctx.codeQ();
}

// s -> (s^2 + w0^2) / (B s) applied to the prototype pair of magnitude k and quality Qp gives
// two sections whose centres multiply to w0^2 (with 1/k, the band-stop images). S, T, X, Z, Y
// and W are Singles: X = sqrt((T - S) / 2) cancels, so their rounding shows in the Q's.
bool bandPair(DesignContext& ctx, double Qp, double k, std::int32_t Bp) {
    const double B = static_cast<double>(Bp);
    const std::optional<PairTerms> p = pairTerms(ctx, Qp, k, B);
    if (!p) return false;
    return pairSection(ctx, B, p->X - p->Y, p->Z - p->W) &&
           pairSection(ctx, B, p->X + p->Y, p->Z + p->W);
}

// The real pole -k of an odd band order: a section at the centre itself, coded from a copy. Its
// Q centre / (k Bp), from the centre as the correction left it, carries the bandwidth factor of
// the pairs, so the pass edges sit at the ripple (k double, as for the pairs; the Q a Single).
bool centreSection(DesignContext& ctx, double k, std::int32_t Bp) {
    float centre = ctx.centre;
    if (!ctx.codeCentre(centre)) return false;
    const auto q = ctx.stored(static_cast<double>(centre) / (k * static_cast<double>(Bp)));
    if (!q) return false;
    ctx.q = *q;
    return ctx.codeQ();
}

}  // namespace

bool butterworthLowHighPass(DesignContext& ctx, bool highPass, std::int16_t n,
                            const LowHighPassFit& fit) {
    // (10^(dB/10) - 1)^(1/(2n)) scales the chosen edge to the 3 dB frequency.
    const double dB = fit.fitFp ? static_cast<double>(fit.R) : static_cast<double>(fit.A);
    const double edge = static_cast<double>(fit.fitFp ? fit.Fp : fit.Fs);
    const double scale = std::pow(std::pow(10.0, dB / 10.0) - 1.0, 1.0 / (2.0 * n));
    const auto centre = ctx.stored(highPass ? edge * scale : edge / scale);
    if (!centre) return false;
    ctx.centre = *centre;
    if (!butterworthSections(ctx, n)) return false;
    if (n % 2 != 0 && n > 1) ctx.poleRows = PoleRows::BlankFirst;
    return true;
}

bool butterworthBand(DesignContext& ctx, std::int16_t n, std::int32_t Bp, float R) {
    // Ratio of the prototype's 3 dB frequency to its band edge at the ripple R; 10^0.3 as
    // written, not 2. A notch uses the inverse.
    double k = std::pow(
        (std::pow(10.0, 0.3) - 1.0) / (std::pow(10.0, static_cast<double>(R) / 10.0) - 1.0),
        1.0 / (2.0 * n));
    if (ctx.type == FilterType::Notch) k = 1.0 / k;

    switch (n) {
        case 1:
            return centreSection(ctx, k, Bp);
        case 2:
            return bandPair(ctx, 0.7071, k, Bp);
        case 3:
            return centreSection(ctx, k, Bp) && bandPair(ctx, 1.0, k, Bp);
        case 4:
            return bandPair(ctx, 0.54, k, Bp) && bandPair(ctx, 1.31, k, Bp);
        default:
            return true;
    }
}

}  // namespace zqf
