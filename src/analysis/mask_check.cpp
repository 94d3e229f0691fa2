/*
 * Turns a designed mask into pass and stop bands and measures each evaluated curve's worst margin
 * in them; verdictLine then words the result. For sections without a mask, outputVerdictLine
 * judges the curve by its peak, its 3 dB points or its notch depth, and hands all-pass sections
 * and missing curves to delayVerdictLine, which reports peak-to-peak group-delay ripple.
 * Frequencies, seconds and decibels are all worded through shared helpers that round to three
 * significant digits or to a fixed number of decimals.
 */
#include "analysis/mask_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "num/decimal_text.h"

namespace zqf {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Both ends are inclusive, so a frequency where a pass band and a stop band touch is judged in
// both.
bool inAny(const std::vector<Band>& bands, double f) {
    return std::any_of(bands.begin(), bands.end(),
                       [f](const Band& b) { return f >= b.lo && f <= b.hi; });
}

std::string fixed(double v, int decimals) { return fixedText(v, decimals); }

// Two decimals, or four where two would read 0.00 for a margin that is not zero.
std::string decibels(double v) { return fixed(v, std::fabs(v) < 0.005 && v != 0 ? 4 : 2); }

// |v| rounded to three significant digits, to choose decimals and units by: 99.96 reads 100,
// not 100.0, and 999.996 Hz reads 1.00 kHz.
double roundedSize(double v) {
    const double a = std::fabs(v);
    // Zero, infinities and NaN come back unchanged, which keeps log10 away from zero.
    if (!(a > 0) || !std::isfinite(a)) return a;
    // E.g. 99.96: floor(log10) is 1, so scale is 0.1, 999.6 rounds to 1000, and the size is 100.0.
    const double scale = std::pow(10.0, std::floor(std::log10(a)) - 2);
    return std::round(a / scale) * scale;
}

std::string significant(double v) {
    // Three significant digits without an exponent.
    const double a = roundedSize(v);
    // Decimals follow the rounded size, so 9.996 reads "10.0" and 99.96 reads "100".
    const int digits = a >= 100 ? 0 : a >= 10 ? 1 : 2;
    return fixed(v, digits);
}

std::string secondsText(double s) {
    // Units are picked from the raw magnitude: 12.3e-6 s reads "12.3 us".
    const double a = std::fabs(s);
    if (a >= 1) return significant(s) + " s";
    if (a >= 1e-3) return significant(s * 1e3) + " ms";
    return significant(s * 1e6) + " us";
}

}  // namespace

std::optional<MaskBands> maskBands(FilterType type, const DesignedMask& m) {
    MaskBands b;
    b.rippleDb = m.rippleDb;
    b.attenDb = m.attenDb;
    // Each band's edges come from the mask: pass from the fp edges, stop from the fs edges; an
    // infinite hi reaches the curve's end.
    switch (type) {
        case FilterType::LowPass:
            b.pass = {{0, m.fp1}};
            b.stop = {{m.fs1, kInf}};
            break;
        case FilterType::HighPass:
            b.pass = {{m.fp1, kInf}};
            b.stop = {{0, m.fs1}};
            break;
        case FilterType::BandPass:
            b.pass = {{m.fp1, m.fp2}};
            b.stop = {{0, m.fs1}, {m.fs2, kInf}};
            break;
        case FilterType::Notch:
            b.pass = {{0, m.fp1}, {m.fp2, kInf}};
            b.stop = {{m.fs1, m.fs2}};
            break;
        // All-pass and any other type have no bands.
        default:
            return std::nullopt;
    }
    return b;
}

std::optional<MaskMargins> checkMask(const Curve& curve, const std::vector<double>& freqs,
                                     const MaskBands& bands) {
    // A missing curve has no margins; verdictLine reports why instead.
    if (!curve.missing.empty()) return std::nullopt;
    MaskMargins m;
    // Only the points that both vectors hold are checked.
    for (std::size_t i = 0; i < freqs.size() && i < curve.db.size(); ++i) {
        const double db = curve.db[i];
        if (std::isnan(db)) continue;  // beyond the curve's upper end
        const double f = freqs[i];
        if (inAny(bands.pass, f)) {
            // E.g. R = 0.5: a point at -0.3 dB leaves 0.2 dB of margin, and one at -0.7 dB leaves
            // -0.2.
            const double excess = db + bands.rippleDb;
            // The strict < keeps the first worst point, so on a tie the lower frequency is
            // reported.
            if (!m.pass || excess < *m.pass) {
                m.pass = excess;
                m.passAt = f;
            }
        }
        if (inAny(bands.stop, f)) {
            // E.g. A = 40: -43 dB leaves 3 dB of margin, and -38 dB leaves -2.
            const double excess = -bands.attenDb - db;
            if (!m.stop || excess < *m.stop) {
                m.stop = excess;
                m.stopAt = f;
            }
        }
    }
    // An absent margin counts as met, so a curve with no points in any band meets the mask.
    m.meets = (!m.pass || *m.pass >= 0) && (!m.stop || *m.stop >= 0);
    return m;
}

std::optional<double> delayRipple(const Curve& curve) {
    std::optional<double> lo, hi;
    for (const double d : curve.delayS) {
        if (std::isnan(d)) continue;
        // NaN points are skipped; when every point is NaN, or there are none, there is no ripple.
        lo = lo ? std::min(*lo, d) : d;
        hi = hi ? std::max(*hi, d) : d;
    }
    if (!lo) return std::nullopt;
    return *hi - *lo;
}

std::string frequencyText(double hz) {
    // The unit follows the rounded size, so 999.996 Hz rounds to 1000 and reads "1.00 kHz".
    const double a = roundedSize(hz);
    if (a >= 1e6) return significant(hz / 1e6) + " MHz";
    if (a >= 1e3) return significant(hz / 1e3) + " kHz";
    return significant(hz) + " Hz";
}

std::string verdictLine(CurveKind kind, const Curve& curve, const std::optional<MaskMargins>& m) {
    std::string line = std::string(curveName(kind)) + ": ";
    if (!curve.missing.empty()) return line + "no curve (" + curve.missing + ")";
    if (!m) return line + "no mask";
    const auto margin = [](const std::optional<double>& v, const char* band) {
        return v ? ", " + decibels(*v) + " dB " + band + " margin" : std::string();
    };
    if (m->meets)
        return line + "meets the mask" + margin(m->pass, "pass") + margin(m->stop, "stop");
    std::string fails;
    const auto failure = [&](const std::optional<double>& v, double at, const char* band) {
        // Only negative margins are named, e.g. a stop margin of -1.7 gives "fails in the stop
        // band by 1.70 dB at …".
        if (!v || *v >= 0) return;
        fails += (fails.empty() ? "fails in the " : " and in the ") + std::string(band) +
                 " band by " + decibels(-*v) + " dB at " + frequencyText(at);
    };
    failure(m->pass, m->passAt, "pass");
    failure(m->stop, m->stopAt, "stop");
    return line + fails;
}

namespace {

// "3 dB" down is half the power: 10 log10(2) dB.
const double kHalfPowerDb = 10.0 * std::log10(2.0);

// Where the curve crosses `level` between points i and j (adjacent), interpolated on the
// logarithmic frequency axis.
double crossing(const Curve& c, const std::vector<double>& f, std::size_t i, std::size_t j,
                double level) {
    const double a = c.db[i], b = c.db[j];
    // Linear in dB against log frequency: a = -2, b = -4, level -3 give t = 0.5, the geometric
    // mean of the two frequencies. Equal values give the midpoint.
    const double t = a == b ? 0.5 : (level - a) / (b - a);
    return std::exp(std::log(f[i]) + t * (std::log(f[j]) - std::log(f[i])));
}

// The first point from `from` onwards (upwards or downwards in frequency) where the curve lies
// below `level`, with the point before it; nullopt when none does.
std::optional<std::pair<std::size_t, std::size_t>> firstBelow(const Curve& c, std::size_t from,
                                                              bool upwards, double level) {
    std::size_t prev = from;
    // prev starts at from, so a first point already below gives the pair (from, from). Going
    // downwards, the break at 0 stops the unsigned index before it wraps.
    for (std::size_t i = from; i < c.db.size(); prev = i, i = upwards ? i + 1 : i - 1) {
        if (std::isfinite(c.db[i]) && c.db[i] < level) return std::pair{prev, i};
        if (!upwards && i == 0) break;
    }
    return std::nullopt;
}

}  // namespace

std::string outputVerdictLine(CurveKind kind, const Curve& curve, const std::vector<double>& freqs,
                              SectionKind output) {
    // A missing curve is worded by delayVerdictLine too, which reports why it is missing.
    if (output == SectionKind::AllPass || !curve.missing.empty())
        return delayVerdictLine(kind, curve);
    const std::string line = std::string(curveName(kind)) + ": ";
    std::optional<std::size_t> peak, dip;
    for (std::size_t i = 0; i < curve.db.size() && i < freqs.size(); ++i) {
        if (!std::isfinite(curve.db[i])) continue;
        // Only finite points count, and on ties the first index is kept.
        if (!peak || curve.db[i] > curve.db[*peak]) peak = i;
        if (!dip || curve.db[i] < curve.db[*dip]) dip = i;
    }
    if (!peak) return line + "no values in the plotted range";
    if (output == SectionKind::Notch)
        return line + "notch depth " + decibels(curve.db[*dip]) + " dB at " +
               frequencyText(freqs[*dip]);
    const std::string peakText =
        "peak " + decibels(curve.db[*peak]) + " dB at " + frequencyText(freqs[*peak]);
    // A peak was found, so both sizes are at least 1.
    const std::size_t last = std::min(curve.db.size(), freqs.size()) - 1;
    if (output == SectionKind::BandPass) {
        // The search runs from the peak down and up for the first point more than 3.01 dB below
        // it.
        const double level = curve.db[*peak] - kHalfPowerDb;
        const auto low = firstBelow(curve, *peak, false, level);
        const auto high = firstBelow(curve, *peak, true, level);
        if (!low || !high) return line + peakText + ", 3 dB bandwidth beyond the plotted range";
        const double fl = crossing(curve, freqs, low->first, low->second, level);
        const double fh = crossing(curve, freqs, high->first, high->second, level);
        return line + peakText + ", 3 dB bandwidth " + frequencyText(fh - fl) + " (" +
               frequencyText(fl) + " to " + frequencyText(fh) + ")";
    }
    // Low-pass from its gain at the lowest point upwards, high-pass from the highest downwards.
    const bool lowPass = output != SectionKind::HighPass;
    // High-pass starts at the last point and walks down; any other output starts at point 0 and
    // walks up.
    const std::size_t start = lowPass ? 0 : last;
    const char* band = lowPass ? "low" : "high";
    // Without a finite gain at the start point there is no reference for a 3 dB fall, so only the
    // peak is given.
    if (!std::isfinite(curve.db[start])) return line + peakText;
    const double level = curve.db[start] - kHalfPowerDb;
    const auto fall = firstBelow(curve, start, lowPass, level);
    if (!fall)
        return line + peakText + ", within 3 dB of its " + band +
               "-frequency gain over the plotted range";
    return line + peakText + ", 3 dB below its " + band + "-frequency gain at " +
           frequencyText(crossing(curve, freqs, fall->first, fall->second, level));
}

std::string delayVerdictLine(CurveKind kind, const Curve& curve) {
    std::string line = std::string(curveName(kind)) + ": ";
    if (!curve.missing.empty()) return line + "no curve (" + curve.missing + ")";
    const std::optional<double> ripple = delayRipple(curve);
    if (!ripple) return line + "no group delay in the plotted range";
    return line + "group delay ripple " + secondsText(*ripple) + " peak to peak";
}

}  // namespace zqf
