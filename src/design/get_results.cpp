#include "design/get_results.h"

#include <cmath>
#include <optional>
#include <string>

#include "design/band_transform.h"
#include "design/butterworth.h"
#include "design/chebyshev.h"
#include "design/design_context.h"
#include "design/design_messages.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"

namespace zqf {
namespace {

bool isBand(FilterType t) { return t == FilterType::BandPass || t == FilterType::Notch; }

[[noreturn]] void stop(DesignContext& ctx, const DesignMessage& m) { ctx.abort(m.text, m.caption); }

// Ends the click without a message of ours: a check of the program's own has spoken.
struct ClickEnded {};

// Every test runs, so one click can show several messages. True when the design may go on.
bool CheckInputs(const DesignInputs& in, Dialogs& dialogs) {
    bool stopped = false;
    if (!isNumeric(in.fp1) || !isNumeric(in.fs1) || !isNumeric(in.fclk)) {
        show(dialogs, kFrequencyMissing);
        stopped = true;
    }
    if (isBand(in.type)) {
        if (!isNumeric(in.fp2) || !isNumeric(in.fs2)) {
            show(dialogs, kFrequencyMissing);
            stopped = true;
        }
        // Band designs read both as numbers further on; a text that is none cannot be used.
        if (!isNumeric(in.atten) || !isNumeric(in.mode)) {
            show(dialogs, kBandAmplitudeMissing);
            stopped = true;
        }
    } else if (in.type != FilterType::AllPass) {
        if (!isNumeric(in.atten) || !isNumeric(in.mode)) {
            show(dialogs, kAmplitudeMissing);
            stopped = true;
        }
    }
    if (in.type == FilterType::Notch) {
        if (const auto mode = parseNumber(in.mode)) {
            if (*mode == 3.0) {
                dialogs.showPicture(Picture::Formmode3a);
                stopped = true;
            } else if (*mode == 4.0) {
                show(dialogs, kNotchMode4);  // the notch design still goes on in mode 4
            }
        }
    }
    return !stopped;
}

// A frequency field (txtFs1, txtFp1) in rad/s: |text| x 2 x Pi as a Single.
float edgeInRadians(DesignContext& ctx, const std::string& text) {
    const std::optional<float> hz = parseSingle(text);
    if (!hz) stop(ctx, kFrequencyTooLarge);
    const auto w =
        toSingle(std::fabs(static_cast<double>(*hz)) * 2.0 * static_cast<double>(ctx.g.Pi));
    if (!w) stop(ctx, kFrequencyTooLarge);
    return *w;
}

// An upper band edge (txtFp2, txtFs2): a 16-bit Integer, doubled as an Integer, times Pi.
// The edge is therefore a whole number of hertz.
float upperEdgeInRadians(DesignContext& ctx, const std::string& text) {
    const std::optional<std::int16_t> hz = parseInt16(text);
    if (!hz || *hz > 16383 || *hz < -16384) stop(ctx, kUpperEdgeTooLarge);
    const int doubled = 2 * *hz;
    return single(static_cast<double>(doubled) * static_cast<double>(ctx.g.Pi));
}

void PoleLimitMessage(Dialogs& dialogs, int n) {
    std::string text(kPoleLimitBefore);
    text += formatInteger(n);
    text += kPoleLimitAfter;
    dialogs.message(text, kPoleLimitCaption);
}

// V = (10^(A/10) - 1) / (10^(R/10) - 1), after the amplitude checks that keep it defined:
// A above 0, A not equal to R, and for Chebyshev A above R (ArcCosh needs sqrt(V) >= 1).
double amplitudeRatio(DesignContext& ctx, std::int16_t A, float R, bool chebyshev) {
    const double a = static_cast<double>(A);
    const double r = static_cast<double>(R);
    if (A <= 0) stop(ctx, kAttenuationRange);
    if (a == r) stop(ctx, kAttenuationEqualsRipple);
    if (chebyshev && a < r) stop(ctx, kChebyAttenuationBelowRipple);
    return (std::pow(10.0, a / 10.0) - 1.0) / (std::pow(10.0, r / 10.0) - 1.0);
}

// Ceiling rule: the integer part of x, plus 1 when x has a fractional part. Ends the design
// when x is undefined, 0 (no poles) or beyond what the pole count can hold (`most`).
std::int16_t orderFrom(DesignContext& ctx, double x, double most) {
    x = std::fabs(x);
    ctx.orderEstimate = x;
    if (std::isnan(x)) stop(ctx, kOrderUndefined);
    const double n = std::ceil(x);
    if (n > most) stop(ctx, kOrderTooLarge);
    if (n == 0.0) stop(ctx, kOrderUndefined);
    return static_cast<std::int16_t>(n);
}

// The band quantities of both responses: widths Bi, Bo (whole rad/s) and the centre in Fo.
struct BandWidths {
    std::int32_t Bi, Bo;
};

BandWidths bandWidths(DesignContext& ctx, float S1, float P1, float P2, float S2) {
    const auto Bi = toInt32(static_cast<double>(P2) - static_cast<double>(P1));
    const auto Bo = toInt32(static_cast<double>(S2) - static_cast<double>(S1));
    if (!Bi || !Bo) stop(ctx, kFrequencyTooLarge);
    ctx.Fo = single(std::sqrt(static_cast<double>(P1) * static_cast<double>(P2)));
    return {*Bi, *Bo};
}

// The width checks of both responses: an inner width that rounds to 0, or widths alike.
void checkWidths(DesignContext& ctx, const BandWidths& w) {
    if (w.Bi == 0) stop(ctx, kInnerWidthZero);
    if (w.Bo == w.Bi) stop(ctx, kWidthsEqual);
}

constexpr double kMostPoles = 32767.0;      // a 16-bit pole count
constexpr double kMostBandOrder = 16383.0;  // 2n must still be a 16-bit count

struct Edges {
    float S1 = 0.0f, P1 = 0.0f, P2 = 0.0f, S2 = 0.0f;
    float Fp = 0.0f, Fs = 0.0f;  // low-/high-pass
    float ratio = 0.0f;          // high-pass Fp / Fs
};

// The band transformation of the edges, in double: the order estimate must not depend on
// rounding. Fo stays the Single sqrt(P1 x P2): the notch's best centre is that of its stop edges.
BandTransform transformOf(bool notch, const Edges& e) {
    const BandEdges b{static_cast<double>(e.S1), static_cast<double>(e.P1),
                      static_cast<double>(e.P2), static_cast<double>(e.S2)};
    return notch ? notchTransform(b) : bandPassTransform(b);
}

// A width handed to synthesis: whole rad/s, halves to even, as a Long like Bi and Bo.
std::int32_t wholeWidth(DesignContext& ctx, double width) {
    const auto B = toInt32(width);
    if (!B) stop(ctx, kFrequencyTooLarge);
    return *B;
}

void lowHighPass(DesignContext& ctx, const DesignInputs& in, const Edges& e, std::int16_t A,
                 float R) {
    const bool highPass = in.type == FilterType::HighPass;
    const bool chebyshev = in.response == Response::Chebyshev;
    const double V = amplitudeRatio(ctx, A, R, chebyshev);
    double x;
    if (!chebyshev) {
        const double fsOverFp = highPass ? 1.0 / static_cast<double>(e.ratio)
                                         : static_cast<double>(e.Fs) / static_cast<double>(e.Fp);
        x = std::log(V) / (2.0 * std::log(fsOverFp));
    } else {
        const float edgeRatio =
            highPass ? e.ratio : single(static_cast<double>(e.Fs) / static_cast<double>(e.Fp));
        x = static_cast<double>(ArcCosh(std::sqrt(V))) / static_cast<double>(ArcCosh(edgeRatio));
    }
    const std::int16_t n = orderFrom(ctx, x, kMostPoles);
    if (n > 8) {
        PoleLimitMessage(ctx.dialogs, n);
        throw ClickEnded{};
    }
    ctx.poles = formatInteger(n);
    if (!chebyshev)
        butterworthLowHighPass(ctx, highPass, n, e.Fp, e.Fs, A, R, in.fitFp);
    else
        chebyshevLowHighPass(ctx, highPass, n, e.Fp, R);
}

void band(DesignContext& ctx, const DesignInputs& in, const Edges& e, std::int16_t A, float R) {
    const bool notch = in.type == FilterType::Notch;
    const bool chebyshev = in.response == Response::Chebyshev;
    const BandWidths w = bandWidths(ctx, e.S1, e.P1, e.P2, e.S2);
    BandTransform t;
    double x;
    if (!chebyshev) {
        if (e.P2 <= e.P1 || e.S2 <= e.S1) {
            show(ctx.dialogs, kButterBandEdges);
            throw ClickEnded{};
        }
        const double V = amplitudeRatio(ctx, A, R, false);
        checkWidths(ctx, w);
        t = transformOf(notch, e);
        x = std::log(V) / (2.0 * std::log(t.stopEdge));
    } else {
        if (e.P2 <= e.P1) {
            show(ctx.dialogs, notch ? kChebyNotchEdges : kChebyBandPassEdges);
            throw ClickEnded{};
        }
        const double V = amplitudeRatio(ctx, A, R, true);
        checkWidths(ctx, w);
        t = transformOf(notch, e);
        x = static_cast<double>(ArcCosh(std::sqrt(V))) / static_cast<double>(ArcCosh(t.stopEdge));
    }
    const std::int16_t n = orderFrom(ctx, x, kMostBandOrder);
    if (n > 4) {
        PoleLimitMessage(ctx.dialogs, 2 * n);
        throw ClickEnded{};
    }
    ctx.poles = formatInteger(2 * n);
    // The pass width: the inner width for band-pass, the design pass edges' for notch.
    const std::int32_t Bp = notch ? wholeWidth(ctx, t.width) : w.Bi;
    if (!chebyshev)
        butterworthBand(ctx, n, Bp, R);
    else
        chebyshevBand(ctx, n, Bp, R);
}

// The single all-pass section: centre from row 2, Q from row 3.
void allPass(DesignContext& ctx, const Edges& e) {
    ctx.Fo = e.S1;
    ctx.q = single(static_cast<double>(e.P1) / (2.0 * static_cast<double>(ctx.g.Pi)));
    ctx.poles = formatInteger(2);
    ctx.NQ();
    float centre = e.S1;
    ctx.NF(centre);
}

// A code row as a 16-bit Integer; a row that is none ends the design before anything is stored.
std::int16_t storedCode(DesignContext& ctx, const std::vector<std::string>& rows, std::size_t i) {
    const std::optional<std::int16_t> v = i < rows.size() ? parseInt16(rows[i]) : std::nullopt;
    if (!v) stop(ctx, kCodeBeyondRange);
    return *v;
}

// A 2-pole result programs both sections alike, a 4-pole result one section each; any other
// pole count leaves the codes published before.
bool publish(DesignContext& ctx, Globalvariables& g) {
    std::size_t rowB;
    if (ctx.poles == "2")
        rowB = 0;
    else if (ctx.poles == "4")
        rowB = 1;
    else
        return false;
    const std::int16_t nRatioA = storedCode(ctx, ctx.nRatio, 0);
    const std::int16_t nRatioB = storedCode(ctx, ctx.nRatio, rowB);
    const std::int16_t nQA = storedCode(ctx, ctx.nQ, 0);
    const std::int16_t nQB = storedCode(ctx, ctx.nQ, rowB);
    g.NRatioA = nRatioA;
    g.NRatioB = nRatioB;
    g.NQA = nQA;
    g.NQB = nQB;
    g.ModeA = ctx.Mode;
    g.ModeB = ctx.Mode;
    return true;
}

void design(DesignContext& ctx, const DesignInputs& in, Globalvariables& g, DesignResult& result) {
    if (!CheckInputs(in, ctx.dialogs)) return;

    // Amplitudes: ripple first, then attenuation; all-pass reads neither.
    std::int16_t A = 0;
    float R = 0.0f;
    if (in.type != FilterType::AllPass) {
        const std::optional<float> ripple = parseSingle(in.ripple);
        if (!ripple) stop(ctx, kRippleMissing);
        R = *ripple;
        const std::optional<std::int16_t> atten = parseInt16(in.atten);
        if (!atten) stop(ctx, kAttenuationRange);
        A = *atten;
    }
    const std::optional<std::int16_t> mode = parseInt16(in.mode);
    if (mode) ctx.Mode = *mode;
    if (!mode || *mode < 1 || *mode > 4 || in.mode.size() >= 2) {
        show(ctx.dialogs, kModeRange);
        return;
    }

    Edges e;
    e.P1 = edgeInRadians(ctx, in.fp1);
    e.S1 = edgeInRadians(ctx, in.fs1);
    const std::optional<float> clock = parseSingle(in.fclk);
    if (!clock) stop(ctx, kFrequencyTooLarge);
    const auto fclk = toSingle(static_cast<double>(*clock) * static_cast<double>(g.Pi) * 2.0);
    if (!fclk) stop(ctx, kFrequencyTooLarge);
    ctx.Fclk = *fclk;
    if (static_cast<double>(ctx.Fclk) < 4.0 * static_cast<double>(g.Pi)) {
        show(ctx.dialogs, kClockMinimum);
        return;
    }

    switch (in.type) {
        case FilterType::LowPass:
            e.Fp = e.S1;
            e.Fs = e.P1;
            if (e.Fs < e.Fp) return show(ctx.dialogs, kLowPassReversed);
            break;
        case FilterType::HighPass:
            e.Fs = e.S1;
            e.Fp = e.P1;
            if (e.Fs > e.Fp) return show(ctx.dialogs, kHighPassReversed);
            e.ratio = single(static_cast<double>(e.Fp) / static_cast<double>(e.Fs));
            break;
        case FilterType::BandPass:
        case FilterType::Notch:
            e.P2 = upperEdgeInRadians(ctx, in.fp2);
            e.S2 = upperEdgeInRadians(ctx, in.fs2);
            if (e.S1 > e.P1 || e.P1 > e.P2 || e.P2 > e.S2) return show(ctx.dialogs, kBandOrder);
            break;
        default:
            break;
    }

    bool equal;
    if (in.type == FilterType::LowPass)
        equal = e.Fp == e.Fs;
    else if (in.type == FilterType::HighPass)
        equal = e.ratio == 1.0f;
    else
        equal = e.P1 == e.S1;  // all-pass: the Q value against the centre, as numbers
    if (equal) return show(ctx.dialogs, kEdgesEqual);

    switch (in.type) {
        case FilterType::AllPass:
            allPass(ctx, e);
            break;
        case FilterType::LowPass:
        case FilterType::HighPass:
            lowHighPass(ctx, in, e, A, R);
            break;
        case FilterType::BandPass:
        case FilterType::Notch:
            band(ctx, in, e, A, R);
            break;
        case FilterType::None:
            break;
    }

    result.published = publish(ctx, g);
    result.programChipEnabled = true;
}

void copyResultsArea(const DesignContext& ctx, DesignResult& result) {
    result.poles = ctx.poles;
    result.orderEstimate = ctx.orderEstimate;
    result.fo = ctx.fo;
    result.nRatio = ctx.nRatio;
    result.q = ctx.qs;
    result.nQ = ctx.nQ;
    result.checkerror = ctx.checkerror;
}

// Shows the results area as it stands before each box, as a screen that fills its lists while
// it computes would: the rows of the sections done so far stay in view behind a prompt.
class ShowingDialogs : public Dialogs {
   public:
    ShowingDialogs(Dialogs& inner, const ResultsShown& shown) : m_inner(inner), m_shown(shown) {}
    void watch(const DesignContext& ctx) { m_ctx = &ctx; }

    void message(std::string_view text, std::string_view caption) override {
        show();
        m_inner.message(text, caption);
    }
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override {
        show();
        return m_inner.input(prompt, title, defaultAnswer);
    }
    void showPicture(Picture picture) override { m_inner.showPicture(picture); }
    void hidePicture(Picture picture) override { m_inner.hidePicture(picture); }

   private:
    void show() {
        if (!m_shown || !m_ctx) return;
        DesignResult sofar;
        copyResultsArea(*m_ctx, sofar);
        m_shown(sofar);
    }

    Dialogs& m_inner;
    const ResultsShown& m_shown;
    const DesignContext* m_ctx = nullptr;
};

// A value an ended design left undefined is not kept for the next click.
float kept(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

float ArcCosh(double x) { return single(std::log(x + std::sqrt(x * x - 1.0))); }

DesignResult getResults(const DesignInputs& inputs, Globalvariables& g, Dialogs& dialogs) {
    DesignMembers fresh;
    return getResults(inputs, fresh, g, dialogs);
}

DesignResult getResults(const DesignInputs& inputs, DesignMembers& members, Globalvariables& g,
                        Dialogs& dialogs, const ResultsShown& shown) {
    ShowingDialogs showing(dialogs, shown);
    DesignContext ctx(g, showing, inputs.type, inputs.checkerror);
    showing.watch(ctx);
    ctx.Fclk = members.Fclk;
    ctx.Fo = members.Fo;
    ctx.q = members.q;
    ctx.Mode = members.Mode;

    DesignResult result;
    try {
        design(ctx, inputs, g, result);
    } catch (const DesignAborted&) {
    } catch (const ClickEnded&) {
    }
    copyResultsArea(ctx, result);

    members.Fclk = kept(ctx.Fclk);
    members.Fo = kept(ctx.Fo);
    members.q = kept(ctx.q);
    members.Mode = ctx.Mode;
    return result;
}

}  // namespace zqf
