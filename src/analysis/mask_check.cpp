#include "analysis/mask_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "num/decimal_text.h"

namespace zqf {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool inAny(const std::vector<Band>& bands, double f) {
    return std::any_of(bands.begin(), bands.end(),
                       [f](const Band& b) { return f >= b.lo && f <= b.hi; });
}

std::string fixed(double v, int decimals) { return fixedText(v, decimals); }

// Two decimals, or four where two would read 0.00 for a margin that is not zero.
std::string decibels(double v) { return fixed(v, std::fabs(v) < 0.005 && v != 0 ? 4 : 2); }

std::string significant(double v) {
    // Three significant digits without an exponent.
    const int digits = v >= 100 ? 0 : v >= 10 ? 1 : 2;
    return fixed(v, digits);
}

std::string secondsText(double s) {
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
        default:
            return std::nullopt;
    }
    return b;
}

std::optional<MaskMargins> checkMask(const Curve& curve, const std::vector<double>& freqs,
                                     const MaskBands& bands) {
    if (!curve.missing.empty()) return std::nullopt;
    MaskMargins m;
    for (std::size_t i = 0; i < freqs.size() && i < curve.db.size(); ++i) {
        const double db = curve.db[i];
        if (std::isnan(db)) continue;  // beyond the curve's upper end
        const double f = freqs[i];
        if (inAny(bands.pass, f)) {
            const double excess = db + bands.rippleDb;
            if (!m.pass || excess < *m.pass) {
                m.pass = excess;
                m.passAt = f;
            }
        }
        if (inAny(bands.stop, f)) {
            const double excess = -bands.attenDb - db;
            if (!m.stop || excess < *m.stop) {
                m.stop = excess;
                m.stopAt = f;
            }
        }
    }
    m.meets = (!m.pass || *m.pass >= 0) && (!m.stop || *m.stop >= 0);
    return m;
}

std::optional<double> delayRipple(const Curve& curve) {
    std::optional<double> lo, hi;
    for (const double d : curve.delayS) {
        if (std::isnan(d)) continue;
        lo = lo ? std::min(*lo, d) : d;
        hi = hi ? std::max(*hi, d) : d;
    }
    if (!lo) return std::nullopt;
    return *hi - *lo;
}

std::string frequencyText(double hz) {
    const double a = std::fabs(hz);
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
        if (!v || *v >= 0) return;
        fails += (fails.empty() ? "fails in the " : " and in the ") + std::string(band) +
                 " band by " + decibels(-*v) + " dB at " + frequencyText(at);
    };
    failure(m->pass, m->passAt, "pass");
    failure(m->stop, m->stopAt, "stop");
    return line + fails;
}

std::string delayVerdictLine(CurveKind kind, const Curve& curve) {
    std::string line = std::string(curveName(kind)) + ": ";
    if (!curve.missing.empty()) return line + "no curve (" + curve.missing + ")";
    const std::optional<double> ripple = delayRipple(curve);
    if (!ripple) return line + "no group delay in the plotted range";
    return line + "group delay ripple " + secondsText(*ripple) + " peak to peak";
}

}  // namespace zqf
