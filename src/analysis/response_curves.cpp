#include "analysis/response_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zqf {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDbPerNeperSquared = 10 / std::numbers::ln10;

// The continuous-time section of `kind` at w0 = 2 pi fo, quality q; notch zero at wz.
Factor continuousSection(SectionKind kind, double fo, double q, double zeroHz, FilterType type) {
    const double w0 = kTwoPi * fo;
    if (kind == SectionKind::Pole) {
        // w0 / (s + w0) or s / (s + w0)
        const Quadratic den{w0, 1, 0};
        return {type == FilterType::HighPass ? Quadratic{0, 1, 0} : Quadratic{w0, 0, 0}, den};
    }
    const double bw = w0 / q;
    const Quadratic den{w0 * w0, bw, 1};
    switch (kind) {
        case SectionKind::LowPass:
            return {{w0 * w0, 0, 0}, den};
        case SectionKind::HighPass:
            return {{0, 0, 1}, den};
        case SectionKind::BandPass:
            return {{0, bw, 0}, den};
        case SectionKind::Notch: {
            const double wz = kTwoPi * zeroHz;
            return {{wz * wz, 0, 1}, den};
        }
        case SectionKind::AllPass:
            return {{w0 * w0, -bw, 1}, den};
        case SectionKind::Pole:
            break;
    }
    return {{}, den};
}

// Values of P and of its phase slope numerator at one point: P(x) and Pd, where the slope of
// arg P against w is Re(Pd / P).
struct Complex {
    double re, im;
};

struct Basis {
    Complex x, x2;   // x and x^2
    Complex w1, w2;  // Pd = p1 w1 + p2 w2
};

Basis continuousBasis(double w) { return {{0, w}, {-w * w, 0}, {1, 0}, {0, 2 * w}}; }

// Polynomials in u = z - 1, z = e^(j theta): u = -2 sin^2(theta / 2) + j sin(theta) keeps its
// size where theta is small. d/dw ln P = j T z P'(u) / P, so Pd = T z (p1 + 2 p2 u).
Basis discreteBasis(double w, double fclk) {
    const double t = 1 / fclk;
    const double sh = std::sin(w / fclk / 2), ch = std::cos(w / fclk / 2);
    const Complex u{-2 * sh * sh, 2 * sh * ch};
    const Complex z{1 + u.re, u.im};
    const Complex zu{z.re * u.re - z.im * u.im, z.re * u.im + z.im * u.re};
    return {u,
            {u.re * u.re - u.im * u.im, 2 * u.re * u.im},
            {t * z.re, t * z.im},
            {2 * t * zu.re, 2 * t * zu.im}};
}

Complex value(const Quadratic& p, const Basis& b) {
    return {p.p0 + p.p1 * b.x.re + p.p2 * b.x2.re, p.p1 * b.x.im + p.p2 * b.x2.im};
}

Complex slope(const Quadratic& p, const Basis& b) {
    return {p.p1 * b.w1.re + p.p2 * b.w2.re, p.p1 * b.w1.im + p.p2 * b.w2.im};
}

// Re(a / b) = Re(a conj b) / |b|^2; 0 where b = 0 (a zero on the axis has no delay beside it).
double realRatio(Complex a, Complex b) {
    const double n = b.re * b.re + b.im * b.im;
    return n == 0 ? 0 : (a.re * b.re + a.im * b.im) / n;
}

// The loop's output of a row's coded section at its clock.
LoopBiquad rowLoop(const SectionAnalysis& row) {
    const Section& s = row.designed;
    return *loopBiquad(s.mode, row.fclk / *row.foCoded, *row.qCoded);
}

// numpy.unwrap over the values that exist: each step is brought into [-180, 180).
void unwrapDegrees(std::vector<double>& phase) {
    double previousRaw = kNaN, offset = 0;
    for (double& p : phase) {
        if (std::isnan(p)) continue;
        if (!std::isnan(previousRaw)) {
            const double step = p - previousRaw;
            double wrapped = std::fmod(step + 180, 360);
            if (wrapped < 0) wrapped += 360;
            wrapped -= 180;
            if (wrapped == -180 && step > 0) wrapped = 180;
            offset += wrapped - step;
        }
        previousRaw = p;
        p += offset;
    }
}

}  // namespace

const char* curveName(CurveKind kind) {
    switch (kind) {
        case CurveKind::Ideal:
            return "ideal";
        case CurveKind::Coded:
            return "coded";
        case CurveKind::Chip:
            return "chip";
    }
    return "";
}

Factor idealFactor(const Section& s, double centre, FilterType type) {
    return continuousSection(s.kind, s.fo, s.q, centre, type);
}

Factor codedFactor(const SectionAnalysis& row, FilterType type) {
    const Section& s = row.designed;
    if (s.kind == SectionKind::Pole) return continuousSection(s.kind, s.fo, s.q, 0, type);
    const double zero = *row.foCoded * std::sqrt(notchZeroFactor(s.mode));
    return continuousSection(s.kind, *row.foCoded, *row.qCoded, zero, type);
}

Factor chipFactor(const SectionAnalysis& row, FilterType type) {
    const Section& s = row.designed;
    if (s.kind == SectionKind::Pole) return continuousSection(s.kind, s.fo, s.q, 0, type);
    const LoopBiquad loop = rowLoop(row);
    return {loopNumerator(loop, s.kind, notchZeroFactor(s.mode)), loopDenominator(loop), row.fclk};
}

std::optional<double> referenceHz(const std::vector<Factor>& factors, FilterType type,
                                  double centre) {
    switch (type) {
        case FilterType::LowPass:
        case FilterType::Notch:
            return 0.0;
        case FilterType::BandPass:
            return centre;
        case FilterType::HighPass: {
            double hz = std::numeric_limits<double>::infinity();
            for (const Factor& f : factors)
                if (f.fclk > 0) hz = std::min(hz, f.fclk / 2);
            return hz;
        }
        default:
            return std::nullopt;
    }
}

double magnitudeAt(const Factor& f, double hz) {
    if (std::isinf(hz))
        return f.den.p2 != 0 ? std::fabs(f.num.p2 / f.den.p2) : std::fabs(f.num.p1 / f.den.p1);
    if (hz == 0) return std::fabs(f.num.p0 / f.den.p0);  // exact at DC, in either time
    const double w = kTwoPi * hz;
    const Basis b = f.fclk > 0 ? discreteBasis(w, f.fclk) : continuousBasis(w);
    const Complex n = value(f.num, b), d = value(f.den, b);
    return std::hypot(n.re, n.im) / std::hypot(d.re, d.im);
}

double referenceMagnitude(const std::vector<Factor>& factors, FilterType type, double centre) {
    const double hz = referenceHz(factors, type, centre).value_or(centre);
    double m = 1;
    for (const Factor& f : factors) m *= magnitudeAt(f, hz);
    return m;
}

std::vector<double> factorDb(const Factor& f, const std::vector<double>& freqs) {
    std::vector<double> db(freqs.size(), kNaN);
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        if (f.fclk > 0 && freqs[i] > f.fclk / 2) continue;
        const double w = kTwoPi * freqs[i];
        const Basis b = f.fclk > 0 ? discreteBasis(w, f.fclk) : continuousBasis(w);
        const Complex n = value(f.num, b), d = value(f.den, b);
        db[i] = kDbPerNeperSquared *
                (std::log(n.re * n.re + n.im * n.im) - std::log(d.re * d.re + d.im * d.im));
    }
    return db;
}

Curve evaluate(const Cascade& cascade, const std::vector<double>& freqs) {
    Curve c;
    c.missing = cascade.missing;
    const std::size_t n = freqs.size();
    c.db.assign(n, kNaN);
    c.phaseDeg.assign(n, kNaN);
    c.delayS.assign(n, kNaN);
    if (!cascade.missing.empty()) return c;

    // A sampled section exists up to its clock's half; the bases are shared by its factors.
    double upper = std::numeric_limits<double>::infinity();
    std::vector<double> clocks;
    for (const Factor& f : cascade.factors)
        if (f.fclk > 0) {
            upper = std::min(upper, f.fclk / 2);
            if (std::find(clocks.begin(), clocks.end(), f.fclk) == clocks.end())
                clocks.push_back(f.fclk);
        }
    std::vector<std::size_t> basisOf;
    for (const Factor& f : cascade.factors)
        basisOf.push_back(
            f.fclk > 0 ? 1 + static_cast<std::size_t>(
                                 std::find(clocks.begin(), clocks.end(), f.fclk) - clocks.begin())
                       : 0);
    std::vector<Basis> bases(clocks.size() + 1);
    const double gainDb = 20 * std::log10(cascade.gain);

    for (std::size_t i = 0; i < n; ++i) {
        if (freqs[i] > upper) continue;
        const double w = kTwoPi * freqs[i];
        bases[0] = continuousBasis(w);
        for (std::size_t k = 0; k < clocks.size(); ++k) bases[k + 1] = discreteBasis(w, clocks[k]);
        Complex h{1, 0};
        double delay = 0;
        for (std::size_t k = 0; k < cascade.factors.size(); ++k) {
            const Factor& f = cascade.factors[k];
            const Basis& b = bases[basisOf[k]];
            const Complex num = value(f.num, b), den = value(f.den, b);
            delay += realRatio(slope(f.den, b), den) - realRatio(slope(f.num, b), num);
            // h *= num / den
            const double dd = den.re * den.re + den.im * den.im;
            const Complex r{(num.re * den.re + num.im * den.im) / dd,
                            (num.im * den.re - num.re * den.im) / dd};
            h = {h.re * r.re - h.im * r.im, h.re * r.im + h.im * r.re};
        }
        // 10 log10 |h|^2, through the natural logarithm, which is the faster of the two.
        c.db[i] = kDbPerNeperSquared * std::log(h.re * h.re + h.im * h.im) + gainDb;
        c.phaseDeg[i] = std::atan2(h.im, h.re) * (180 / std::numbers::pi);
        c.delayS[i] = delay;
    }
    unwrapDegrees(c.phaseDeg);
    return c;
}

}  // namespace zqf
