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

// Stores x as a Single, ending the design when it cannot be one (NaN, infinite, too large).
float stored(DesignContext& ctx, double x) {
    const std::optional<float> s = toSingle(x);
    if (!s) ctx.abort(kFoUndefined.text, kFoUndefined.caption);
    return *s;
}

// Every section shares the member Fo, so a correction in NF moves all later sections.
void ButterSections(DesignContext& ctx, std::int16_t n) {
    if (n < 2 || n > 8) return;
    for (const float q : kSectionQ[static_cast<std::size_t>(n)]) {
        ctx.q = q;
        ctx.NQ();
        ctx.NF(ctx.Fo);
    }
}

// s -> (s^2 + w0^2) / (B s) applied to the prototype pair of magnitude k and quality Qp gives
// two sections whose centres multiply to w0^2 (with 1/k, the band-stop images). S, T, X, Z, Y
// and W are Singles: X = sqrt((T - S) / 2) cancels, so their rounding shows in the Q's.
void BandPair(DesignContext& ctx, double Qp, double k, std::int32_t Bp) {
    const double w0 = static_cast<double>(ctx.Fo);
    const double B = static_cast<double>(Bp);
    const double Qp2 = Qp * Qp;
    const double S = stored(ctx, 4.0 * w0 * w0 / (B * B) + k * k * (1.0 - 1.0 / (2.0 * Qp2)));
    const double T =
        stored(ctx, std::sqrt(S * S + k * k * k * k * (1.0 - 1.0 / (4.0 * Qp2)) / Qp2));
    const double X = stored(ctx, std::sqrt((T - S) / 2.0));
    const double Z = stored(ctx, std::sqrt((T + S) / 2.0));
    const double Y = stored(ctx, k / (2.0 * Qp));
    const double W = stored(ctx, k * std::sqrt(1.0 - 1.0 / (4.0 * Qp2)));

    // Each section's own centre goes to NF; its Q uses the centre as NF left it.
    float lower = stored(ctx, (B / 2.0) * std::sqrt((X - Y) * (X - Y) + (Z - W) * (Z - W)));
    ctx.NF(lower);
    ctx.q = stored(ctx, std::fabs(static_cast<double>(lower) / ((X - Y) * B)));
    ctx.NQ();

    float upper = stored(ctx, (B / 2.0) * std::sqrt((X + Y) * (X + Y) + (Z + W) * (Z + W)));
    ctx.NF(upper);
    ctx.q = stored(ctx, std::fabs(static_cast<double>(upper) / ((X + Y) * B)));
    ctx.NQ();
}

// The real pole -k of an odd band order: a section at the centre itself, NF before NQ. Its Q
// Fo / (k Bp), from the centre as NF left it, carries the bandwidth factor of the pairs, so the
// pass edges sit at the ripple (k double, as for the pairs; the Q a Single).
void CentreSection(DesignContext& ctx, double k, std::int32_t Bp) {
    ctx.NF(ctx.Fo);
    ctx.q = stored(ctx, static_cast<double>(ctx.Fo) / (k * static_cast<double>(Bp)));
    ctx.NQ();
}

}  // namespace

void butterworthLowHighPass(DesignContext& ctx, bool highPass, std::int16_t n, float Fp, float Fs,
                            std::int16_t A, float R, bool fitFp) {
    // (10^(dB/10) - 1)^(1/(2n)) scales the chosen edge to the 3 dB frequency.
    const double dB = fitFp ? static_cast<double>(R) : static_cast<double>(A);
    const double edge = static_cast<double>(fitFp ? Fp : Fs);
    const double scale = std::pow(std::pow(10.0, dB / 10.0) - 1.0, 1.0 / (2.0 * n));
    ctx.Fo = stored(ctx, highPass ? edge * scale : edge / scale);

    ButterSections(ctx, n);

    // The real pole is no section of the chip: its code rows show empty.
    if (n % 2 != 0 && n > 1) {
        ctx.nRatio.front().clear();
        ctx.nQ.front().clear();
    }
}

void butterworthBand(DesignContext& ctx, std::int16_t n, std::int32_t Bp, float R) {
    // Ratio of the prototype's 3 dB frequency to its band edge at the ripple R; 10^0.3 as
    // written, not 2. A notch uses the inverse.
    double k = std::pow(
        (std::pow(10.0, 0.3) - 1.0) / (std::pow(10.0, static_cast<double>(R) / 10.0) - 1.0),
        1.0 / (2.0 * n));
    if (ctx.type == FilterType::Notch) k = 1.0 / k;

    switch (n) {
        case 1:
            CentreSection(ctx, k, Bp);
            break;
        case 2:
            BandPair(ctx, 0.7071, k, Bp);
            break;
        case 3:
            CentreSection(ctx, k, Bp);
            BandPair(ctx, 1.0, k, Bp);
            break;
        case 4:
            BandPair(ctx, 0.54, k, Bp);
            BandPair(ctx, 1.31, k, Bp);
            break;
        default:
            break;
    }
}

}  // namespace zqf
