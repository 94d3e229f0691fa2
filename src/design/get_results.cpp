#include "design/get_results.h"

#include <cmath>
#include <optional>
#include <string>

#include "design/band_transform.h"
#include "design/butterworth.h"
#include "design/chebyshev.h"
#include "design/design_context.h"
#include "design/design_messages.h"
#include "design/design_output.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"
#include "state/stored_codes.h"

namespace zqf {
namespace {

bool isBand(FilterType t) { return t == FilterType::BandPass || t == FilterType::Notch; }

// Every test runs, so one click can show several messages. True when the design may go on;
// `field` receives the first field a refusal was about.
bool checkInputs(const DesignInputs& in, Dialogs& dialogs, std::optional<DesignField>& field) {
    bool stopped = false;
    const auto refuse = [&](const DesignMessage& m, DesignField f) {
        show(dialogs, m);
        if (!field) field = f;
        stopped = true;
    };
    if (!isNumeric(in.fp1) || !isNumeric(in.fs1) || !isNumeric(in.fclk))
        refuse(kFrequencyMissing, !isNumeric(in.fclk)  ? DesignField::Fclk
                                  : !isNumeric(in.fs1) ? DesignField::Row2
                                                       : DesignField::Row3);
    const DesignField amplitudeField = isNumeric(in.atten) ? DesignField::Mode : DesignField::Atten;
    if (isBand(in.type)) {
        if (!isNumeric(in.fp2) || !isNumeric(in.fs2))
            refuse(kFrequencyMissing, isNumeric(in.fp2) ? DesignField::Row5 : DesignField::Row4);
        // Band designs read both as numbers further on; a text that is none cannot be used.
        if (!isNumeric(in.atten) || !isNumeric(in.mode))
            refuse(kBandAmplitudeMissing, amplitudeField);
    } else if (in.type != FilterType::AllPass) {
        if (!isNumeric(in.atten) || !isNumeric(in.mode)) refuse(kAmplitudeMissing, amplitudeField);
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

// "Design has n poles.  Calculation limit is 8." ends the click.
std::nullopt_t poleLimit(DesignContext& ctx, int n) {
    std::string text(kPoleLimitBefore);
    text += formatInteger(n);
    text += kPoleLimitAfter;
    ctx.stop({text, kPoleLimitCaption});
    return std::nullopt;
}

// The amplitudes as the design uses them: A a 16-bit whole number of dB, R a Single.
struct Amplitudes {
    std::int16_t A = 0;
    float R = 0.0f;
};

// The amplitude ratio V of the order formulas (see amplitudeRatio for when it is defined).
double ratioOf(Amplitudes amp) {
    const double a = static_cast<double>(amp.A);
    const double r = static_cast<double>(amp.R);
    return (std::pow(10.0, a / 10.0) - 1.0) / (std::pow(10.0, r / 10.0) - 1.0);
}

// V = (10^(A/10) - 1) / (10^(R/10) - 1), after the amplitude checks that keep it defined:
// A above 0, A not equal to R, and for Chebyshev A above R (arcCosh needs sqrt(V) >= 1).
std::optional<double> amplitudeRatio(DesignContext& ctx, Amplitudes amp, bool chebyshev) {
    const double a = static_cast<double>(amp.A);
    const double r = static_cast<double>(amp.R);
    if (amp.A <= 0) return ctx.fail(kAttenuationRange);
    if (a == r) return ctx.fail(kAttenuationEqualsRipple);
    if (chebyshev && a < r) return ctx.fail(kChebyAttenuationBelowRipple);
    return ratioOf(amp);
}

// Ceiling rule: the integer part of x, plus 1 when x has a fractional part. Ends the design
// when x is undefined, 0 (no poles) or beyond what the pole count can hold (`most`).
std::optional<std::int16_t> orderFrom(DesignContext& ctx, double x, double most) {
    x = std::fabs(x);
    ctx.orderEstimate = x;
    if (std::isnan(x)) return ctx.fail(kOrderUndefined);
    const double n = std::ceil(x);
    if (n > most) return ctx.fail(kOrderTooLarge);
    if (n == 0.0) return ctx.fail(kOrderUndefined);
    return static_cast<std::int16_t>(n);
}

constexpr double kMostPoles = 32767.0;      // a 16-bit pole count
constexpr double kMostBandOrder = 16383.0;  // 2n must still be a 16-bit count

// The edges in rad/s as the type reads them.
struct Edges {
    float S1 = 0.0f, P1 = 0.0f, P2 = 0.0f, S2 = 0.0f;
    float Fp = 0.0f, Fs = 0.0f;  // low-/high-pass
    float ratio = 0.0f;          // high-pass Fp / Fs
};

// The order n of a low- or high-pass design, or nullopt when the click has ended.
std::optional<std::int16_t> lowHighPassOrder(DesignContext& ctx, const DesignInputs& in,
                                             const Edges& e, Amplitudes amp) {
    const bool highPass = in.type == FilterType::HighPass;
    const bool chebyshev = in.response == Response::Chebyshev;
    const std::optional<double> V = amplitudeRatio(ctx, amp, chebyshev);
    if (!V) return std::nullopt;
    double x;
    if (!chebyshev) {
        const double fsOverFp = highPass ? 1.0 / static_cast<double>(e.ratio)
                                         : static_cast<double>(e.Fs) / static_cast<double>(e.Fp);
        x = std::log(*V) / (2.0 * std::log(fsOverFp));
    } else {
        const float edgeRatio =
            highPass ? e.ratio : single(static_cast<double>(e.Fs) / static_cast<double>(e.Fp));
        x = static_cast<double>(arcCoshSingle(std::sqrt(*V))) /
            static_cast<double>(arcCoshSingle(edgeRatio));
    }
    const std::optional<std::int16_t> n = orderFrom(ctx, x, kMostPoles);
    if (n && *n > 8) return poleLimit(ctx, *n);
    return n;
}

// The band widths (whole rad/s) of both responses.
struct BandWidths {
    std::int32_t Bi, Bo;
};

std::optional<BandWidths> bandWidths(DesignContext& ctx, const Edges& e) {
    const auto Bi = toInt32(static_cast<double>(e.P2) - static_cast<double>(e.P1));
    const auto Bo = toInt32(static_cast<double>(e.S2) - static_cast<double>(e.S1));
    if (!Bi || !Bo) return ctx.fail(kFrequencyTooLarge);
    ctx.centre = single(std::sqrt(static_cast<double>(e.P1) * static_cast<double>(e.P2)));
    return BandWidths{*Bi, *Bo};
}

// The band transformation of the edges, in double: the order estimate must not depend on
// rounding. The centre stays the Single sqrt(P1 x P2): the notch's best centre is that of its
// stop edges.
BandTransform transformOf(bool notch, const Edges& e) {
    const BandEdges b{static_cast<double>(e.S1), static_cast<double>(e.P1),
                      static_cast<double>(e.P2), static_cast<double>(e.S2)};
    return notch ? notchTransform(b) : bandPassTransform(b);
}

// The order n of a band design (2n poles), or nullopt when the click has ended.
std::optional<std::int16_t> bandOrder(DesignContext& ctx, const DesignInputs& in, const Edges& e,
                                      const BandWidths& w, Amplitudes amp) {
    const bool notch = in.type == FilterType::Notch;
    const bool chebyshev = in.response == Response::Chebyshev;
    if (!chebyshev && (e.P2 <= e.P1 || e.S2 <= e.S1)) return ctx.fail(kButterBandEdges);
    if (chebyshev && e.P2 <= e.P1) return ctx.fail(notch ? kChebyNotchEdges : kChebyBandPassEdges);
    const std::optional<double> V = amplitudeRatio(ctx, amp, chebyshev);
    if (!V) return std::nullopt;
    // The width checks: an inner width that rounds to 0, or widths alike.
    if (w.Bi == 0) return ctx.fail(kInnerWidthZero);
    if (w.Bo == w.Bi) return ctx.fail(kWidthsEqual);
    // The harder stop edge in the low-pass prototype sets the order.
    const double stopEdge = transformOf(notch, e).stopEdge;
    double x;
    if (!chebyshev) {
        x = std::log(*V) / (2.0 * std::log(stopEdge));
    } else {
        x = static_cast<double>(arcCoshSingle(std::sqrt(*V))) /
            static_cast<double>(arcCoshSingle(stopEdge));
    }
    const std::optional<std::int16_t> n = orderFrom(ctx, x, kMostBandOrder);
    if (n && *n > 4) return poleLimit(ctx, 2 * *n);
    return n;
}

// A frequency field (txtFs1, txtFp1) in rad/s: |text| x 2 x Pi as a Single.
std::optional<float> edgeInRadians(DesignContext& ctx, const std::string& text) {
    const std::optional<float> hz = parseSingle(text);
    if (!hz) return ctx.fail(kFrequencyTooLarge);
    const auto w =
        toSingle(std::fabs(static_cast<double>(*hz)) * 2.0 * static_cast<double>(ctx.g.Pi));
    if (!w) return ctx.fail(kFrequencyTooLarge);
    return w;
}

// An upper band edge (txtFp2, txtFs2): a whole number of hertz, doubled, times Pi. Edges up
// to half the highest clock of any part can be designed; beyond that no part passes a signal.
std::optional<float> upperEdgeInRadians(DesignContext& ctx, const std::string& text) {
    const std::optional<double> typed = parseNumber(text);
    const std::optional<std::int32_t> hz = typed ? toInt32(*typed) : std::nullopt;
    if (!hz || std::abs(static_cast<double>(*hz)) > kHighestUpperEdgeHz)
        return ctx.fail(kUpperEdgeTooLarge);
    const double doubled = 2.0 * static_cast<double>(*hz);
    return single(doubled * static_cast<double>(ctx.g.Pi));
}

// Ripple first, then attenuation; all-pass reads neither.
std::optional<Amplitudes> readAmplitudes(DesignContext& ctx, const DesignInputs& in) {
    if (in.type == FilterType::AllPass) return Amplitudes{};
    const std::optional<float> ripple = parseSingle(in.ripple);
    if (!ripple) return ctx.fail(kRippleMissing);
    const std::optional<std::int16_t> atten = parseInt16(in.atten);
    if (!atten) return ctx.fail(kAttenuationRange);
    return Amplitudes{*atten, *ripple};
}

// The mode field is stored in the member before it is checked, as the screen does.
bool readMode(DesignContext& ctx, const DesignInputs& in, std::optional<DesignField>& field) {
    const std::optional<std::int16_t> mode = parseInt16(in.mode);
    if (mode) ctx.mode = *mode;
    if (!mode || *mode < 1 || *mode > 4 || in.mode.size() >= 2) {
        field = DesignField::Mode;
        return ctx.stop(kModeRange);
    }
    return true;
}

bool readClock(DesignContext& ctx, const DesignInputs& in, std::optional<DesignField>& field) {
    const std::optional<float> clock = parseSingle(in.fclk);
    if (!clock) return ctx.stop(kFrequencyTooLarge);
    const auto fclk = toSingle(static_cast<double>(*clock) * static_cast<double>(ctx.g.Pi) * 2.0);
    if (!fclk) return ctx.stop(kFrequencyTooLarge);
    ctx.clock = *fclk;
    if (static_cast<double>(ctx.clock) < 4.0 * static_cast<double>(ctx.g.Pi)) {
        field = DesignField::Fclk;
        return ctx.stop(kClockMinimum);
    }
    return true;
}

// The edges as the type reads them, checked for their order and for equality.
std::optional<Edges> readEdges(DesignContext& ctx, const DesignInputs& in,
                               std::optional<DesignField>& field) {
    const auto refuse = [&](DesignField f, const DesignMessage& m) {
        field = f;
        return ctx.fail(m);
    };
    Edges e;
    const std::optional<float> P1 = edgeInRadians(ctx, in.fp1);
    if (!P1) return std::nullopt;
    const std::optional<float> S1 = edgeInRadians(ctx, in.fs1);
    if (!S1) return std::nullopt;
    e.P1 = *P1;
    e.S1 = *S1;
    if (!readClock(ctx, in, field)) return std::nullopt;
    switch (in.type) {
        case FilterType::LowPass:
            e.Fp = e.S1;
            e.Fs = e.P1;
            if (e.Fs < e.Fp) return refuse(DesignField::Row2, kLowPassReversed);
            break;
        case FilterType::HighPass:
            e.Fs = e.S1;
            e.Fp = e.P1;
            if (e.Fs > e.Fp) return refuse(DesignField::Row2, kHighPassReversed);
            e.ratio = single(static_cast<double>(e.Fp) / static_cast<double>(e.Fs));
            break;
        case FilterType::BandPass:
        case FilterType::Notch: {
            const std::optional<float> P2 = upperEdgeInRadians(ctx, in.fp2);
            if (!P2) return std::nullopt;
            const std::optional<float> S2 = upperEdgeInRadians(ctx, in.fs2);
            if (!S2) return std::nullopt;
            e.P2 = *P2;
            e.S2 = *S2;
            if (e.S1 > e.P1 || e.P1 > e.P2 || e.P2 > e.S2)
                return refuse(DesignField::Row2, kBandOrder);
            break;
        }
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
    if (equal) return refuse(DesignField::Row2, kEdgesEqual);
    return e;
}

// The single all-pass section: centre from row 2, Q from row 3.
bool allPass(DesignContext& ctx, const Edges& e) {
    ctx.centre = e.S1;
    ctx.q = single(static_cast<double>(e.P1) / (2.0 * static_cast<double>(ctx.g.Pi)));
    ctx.poles = 2;
    if (!ctx.codeQ()) return false;
    float centre = e.S1;
    return ctx.codeCentre(centre);
}

bool lowHighPass(DesignContext& ctx, const DesignInputs& in, const Edges& e, Amplitudes amp) {
    const std::optional<std::int16_t> n = lowHighPassOrder(ctx, in, e, amp);
    if (!n) return false;
    ctx.poles = *n;
    const bool highPass = in.type == FilterType::HighPass;
    if (in.response == Response::Butterworth)
        return butterworthLowHighPass(ctx, highPass, *n, {e.Fp, e.Fs, amp.A, amp.R, in.fitFp});
    return chebyshevLowHighPass(ctx, highPass, *n, e.Fp, amp.R);
}

bool band(DesignContext& ctx, const DesignInputs& in, const Edges& e, Amplitudes amp) {
    const std::optional<BandWidths> w = bandWidths(ctx, e);
    if (!w) return false;
    const std::optional<std::int16_t> n = bandOrder(ctx, in, e, *w, amp);
    if (!n) return false;
    ctx.poles = 2 * *n;
    // The pass width: the inner width for band-pass, the design pass edges' for notch, with the
    // order's slack split between both sides of the mask (whole rad/s, halves to even, a Long
    // like Bi and Bo).
    const bool notch = in.type == FilterType::Notch;
    const bool chebyshev = in.response == Response::Chebyshev;
    const BandTransform t = transformOf(notch, e);
    const double needed = neededStopEdge(chebyshev, ratioOf(amp), *n);
    const std::optional<std::int32_t> Bp =
        toInt32(slackSplitWidth(notch, t.width, t.stopEdge, needed));
    if (!Bp) return ctx.stop(kFrequencyTooLarge);
    if (!chebyshev) return butterworthBand(ctx, *n, *Bp, amp.R);
    return chebyshevBand(ctx, *n, *Bp, amp.R);
}

bool synthesise(DesignContext& ctx, const DesignInputs& in, const Edges& e, Amplitudes amp) {
    switch (in.type) {
        case FilterType::AllPass:
            return allPass(ctx, e);
        case FilterType::LowPass:
        case FilterType::HighPass:
            return lowHighPass(ctx, in, e, amp);
        case FilterType::BandPass:
        case FilterType::Notch:
            return band(ctx, in, e, amp);
        case FilterType::None:
            break;
    }
    return true;
}

// A code as a 16-bit Integer; a code that is none ends the design before anything is stored.
std::optional<std::int16_t> storedCode(DesignContext& ctx, const std::optional<double>& code) {
    const std::optional<std::int16_t> v = code ? toInt16(*code) : std::nullopt;
    if (!v) return ctx.fail(kCodeBeyondRange);
    return v;
}

// The design's cascade: its chip sections in the order they were built, two to a chip, and
// the real pole of an odd low-/high-pass order as an RC stage. nullopt after ending the design
// on a code that no Integer holds.
std::optional<ChipCascade> cascadeOf(DesignContext& ctx, const DesignInputs& in,
                                     const std::vector<Section>& sections) {
    std::vector<DesignStage> stages;
    for (const Section& s : sections) {
        if (s.kind == SectionKind::Pole) {
            const RcKind kind =
                in.type == FilterType::HighPass ? RcKind::HighPass : RcKind::LowPass;
            stages.emplace_back(RealPole{kind, s.fo});
            continue;
        }
        const auto nf = storedCode(ctx, s.nf);
        const auto nq = storedCode(ctx, s.nq);
        if (!nf || !nq) return std::nullopt;
        stages.emplace_back(SectionCodes{s.mode, *nf, *nq});
    }
    const double fclk = static_cast<double>(parseSingle(in.fclk).value_or(0.0f));
    return buildCascade(ctx.g.part.value_or(Part::ZQF317), fclk, stages);
}

// Every design that reaches its chip sections stores its cascade, and chip 1 becomes the six
// codes: a chip of one section programs both filters alike, of two one filter each. A design
// without a chip section (a real pole alone, or no section listed) leaves the codes published
// before.
bool publish(DesignContext& ctx, const DesignInputs& in, const std::vector<Section>& sections,
             Globalvariables& g, std::optional<ChipCascade>& cascade) {
    cascade = cascadeOf(ctx, in, sections);
    if (!cascade || cascade->chips.empty()) return false;
    storeCascade(g, *cascade);
    return true;
}

// The tolerance in the user's units: typed hertz as the type names its rows.
DesignedMask maskOf(const DesignInputs& in, Amplitudes amp) {
    const auto hz = [](const std::string& text) {
        return std::fabs(parseNumber(text).value_or(0));
    };
    DesignedMask m{.attenDb = amp.A, .rippleDb = static_cast<double>(amp.R)};
    switch (in.type) {
        case FilterType::LowPass:
            m.fp1 = hz(in.fs1);
            m.fs1 = hz(in.fp1);
            break;
        case FilterType::HighPass:
            m.fs1 = hz(in.fs1);
            m.fp1 = hz(in.fp1);
            break;
        case FilterType::BandPass:
            m = {hz(in.fp1), hz(in.fp2), hz(in.fs1), hz(in.fs2), amp.A, m.rippleDb};
            break;
        case FilterType::Notch:  // rows 2 to 5 read Fp1, Fs1, Fs2, Fp2
            m = {hz(in.fs1), hz(in.fs2), hz(in.fp1), hz(in.fp2), amp.A, m.rippleDb};
            break;
        default:
            break;
    }
    return m;
}

DesignedFilter designedFilter(const DesignContext& ctx, const DesignInputs& in, Amplitudes amp,
                              std::vector<Section> sections) {
    DesignedFilter f;
    f.type = in.type;
    f.response = in.response;
    f.fclk = static_cast<double>(parseSingle(in.fclk).value_or(0.0f));
    f.order = isBand(in.type) ? ctx.poles.value_or(0) / 2 : ctx.poles.value_or(0);
    if (isBand(in.type)) f.centre = hertz(ctx.g, ctx.centre);
    f.mask = maskOf(in, amp);
    f.sections = std::move(sections);
    return f;
}

// The whole click as stages; each returns whether the design may go on.
void design(DesignContext& ctx, const DesignInputs& in, Globalvariables& g, DesignResult& result) {
    if (!checkInputs(in, ctx.dialogs, result.refusedField)) return;
    const std::optional<Amplitudes> amp = readAmplitudes(ctx, in);
    if (!amp || !readMode(ctx, in, result.refusedField)) return;
    const std::optional<Edges> e = readEdges(ctx, in, result.refusedField);
    if (!e || !synthesise(ctx, in, *e, *amp)) return;

    std::vector<Section> sections = sectionsOf(ctx);
    result.published = publish(ctx, in, sections, g, result.cascade);
    if (ctx.stopped()) return;
    result.programChipEnabled = true;
    if (in.type != FilterType::None)
        result.filter = designedFilter(ctx, in, *amp, std::move(sections));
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
        writeResultsArea(*m_ctx, sofar);
        m_shown(sofar);
    }

    Dialogs& m_inner;
    const ResultsShown& m_shown;
    const DesignContext* m_ctx = nullptr;
};

// A value an ended design left undefined is not kept for the next click.
float kept(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

float arcCoshSingle(double x) { return single(std::log(x + std::sqrt(x * x - 1.0))); }

DesignResult getResults(const DesignInputs& inputs, Globalvariables& g, Dialogs& dialogs) {
    DesignMembers fresh;
    return getResults(inputs, fresh, g, dialogs);
}

DesignResult getResults(const DesignInputs& inputs, DesignMembers& members, Globalvariables& g,
                        Dialogs& dialogs, const ResultsShown& shown) {
    ShowingDialogs showing(dialogs, shown);
    DesignContext ctx(g, showing, inputs.type, inputs.askErrors);
    showing.watch(ctx);
    ctx.clock = members.clock;
    ctx.centre = members.centre;
    ctx.q = members.q;
    ctx.mode = members.mode;

    DesignResult result;
    design(ctx, inputs, g, result);
    // A click that ends on a message leaves no half result that looks like one.
    if (!ctx.stopped()) {
        writeResultsArea(ctx, result);
        result.warnings = limitWarnings(ctx);
    }
    result.orderEstimate = ctx.orderEstimate;
    result.askErrors = ctx.askCorrection;

    members.clock = kept(ctx.clock);
    members.centre = kept(ctx.centre);
    members.q = kept(ctx.q);
    members.mode = ctx.mode;
    return result;
}

}  // namespace zqf
