// codeCentre and codeQ: one section's centre frequency and Q turned into the chip's N_F and
// N_Q, with the optional switched-capacitor correction and the limit warnings.
#include <cmath>
#include <optional>
#include <string>

#include "chip/chip_codes.h"
#include "chip/program_codes.h"
#include "design/corrections.h"
#include "design/design_context.h"
#include "design/design_messages.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"
#include "state/limit_rows.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// The N_F warning names the part the codes are for.
std::string table2Text(const Globalvariables& g) {
    const std::string_view part = g.part ? profileOf(*g.part).name : "ZQF317";
    std::string text(kTable2Before);
    text += part;
    text += kTable2After;
    return text;
}

// Shows the chart and asks for the percentage error. Returns |p| / 100, or 0 when the user
// gave no answer (the check box is then cleared), or nullopt when the design has ended on an
// answer that is not a number.
std::optional<double> askPercentage(DesignContext& ctx, Picture chart, std::string_view start) {
    // The prompt shows the members as they stand, not the argument; the ratio is a Single.
    const float ratio = single(static_cast<double>(ctx.clock) / static_cast<double>(ctx.centre));
    if (!std::isfinite(ratio) || !std::isfinite(ctx.q)) {
        ctx.stop(kFoUndefined);
        return std::nullopt;
    }
    std::string prompt(start);
    prompt += formatNumber(roundToDecimals(static_cast<double>(ctx.q), 2));
    prompt += kPromptRatio;
    prompt += formatNumber(roundToDecimals(static_cast<double>(ratio), 2));

    ctx.dialogs.showPicture(chart);
    const std::optional<std::string> answer =
        ctx.dialogs.input(prompt, kPromptTitle, kPromptDefault);
    double fraction = 0.0;
    if (answered(answer)) {
        const std::optional<double> p = parseNumber(*answer);
        if (!p) {
            ctx.dialogs.hidePicture(chart);
            ctx.stop(kAnswerNotNumber);
            return std::nullopt;
        }
        fraction = std::fabs(*p / 100.0);  // the sign is ignored
    } else {
        show(ctx.dialogs, kCorrectionCanceled);
        ctx.askCorrection = false;
    }
    ctx.dialogs.hidePicture(chart);
    return fraction;
}

// The centre lowered by the percentage the user reads off the Fo chart.
bool correctCentre(DesignContext& ctx, float& centre) {
    const std::optional<double> fraction = askPercentage(ctx, Picture::Foerror, kFoPromptStart);
    if (!fraction) return false;
    const std::optional<float> lowered = loweredCentre(centre, *fraction);
    if (!lowered) return ctx.stop(kFoErrorTooLarge);
    centre = *lowered;
    return true;
}

// The member q raised by the percentage the user reads off the Q chart.
bool correctQ(DesignContext& ctx) {
    const std::optional<double> fraction = askPercentage(ctx, Picture::Qerror, kQPromptStart);
    if (!fraction) return false;
    const std::optional<float> raised = raisedQ(ctx.q, *fraction);
    if (!raised) return ctx.stop(kQCorrectionTooLarge);
    ctx.q = *raised;
    return true;
}

// The rows the code and mode bind (one place for that rule, shared with the Fo and Q screen's
// notes). One message at most.
void warnBeyondLimits(DesignContext& ctx, float code) {
    const LimitRows binding = limitRowsFor(static_cast<double>(code), ctx.mode);
    if (binding.beyondTable) {
        ctx.limits.push_back({true, ctx.qs.size(), code, 0, false, false});
        return show(ctx.dialogs, kTable1And3);
    }
    for (int row : binding.rows) {
        const auto k = static_cast<std::size_t>(row - 1);
        const bool clockAbove =
            static_cast<double>(ctx.clock) > static_cast<double>(ctx.g.FclkMax[k]);
        const bool centreAbove =
            static_cast<double>(ctx.centre) > static_cast<double>(ctx.g.FoMax[k]);
        if (clockAbove || centreAbove) {
            ctx.limits.push_back({true, ctx.qs.size(), code, row, clockAbove, centreAbove});
            return show(ctx.dialogs, kTable1);
        }
    }
}

}  // namespace

bool DesignContext::stop(const DesignMessage& m) {
    if (!m_stopped) show(dialogs, m);
    m_stopped = true;
    return false;
}

std::optional<float> DesignContext::stored(double x, const DesignMessage& m) {
    const std::optional<float> s = toSingle(x);
    if (!s) stop(m);
    return s;
}

bool DesignContext::codeCentre(float& value) {
    if (m_stopped) return false;
    if (!(value > 0.0f) || !std::isfinite(value)) return stop(kFoUndefined);
    const float designed = value;
    if (askCorrection && !correctCentre(*this, value)) return false;

    const float r = single(static_cast<double>(clock) / static_cast<double>(value));
    if (!std::isfinite(r)) return stop(kFoUndefined);
    const float code = chip::designRatioCode(mode, r, g.Pi);
    if (!std::isfinite(code)) return stop(kCodeBeyondRange);

    if (!kNfDesigned.holds(static_cast<double>(code))) {
        limits.push_back({false, centres.size(), code, 0, false, false});
        dialogs.message(table2Text(g), kTable2Caption);
    }
    if (static_cast<double>(value) < 0.01 * 2.0 * static_cast<double>(g.Pi))
        show(dialogs, kBelowMinimum);
    centres.push_back({designed, value, code});
    return true;
}

bool DesignContext::codeQ() {
    if (m_stopped) return false;
    if (!(q != 0.0f) || !std::isfinite(q)) return stop(kQUndefined);
    if (!(centre != 0.0f) || !std::isfinite(centre)) return stop(kFoUndefined);
    const float designed = q;
    if (askCorrection && !correctQ(*this)) return false;

    const float code = chip::designQCode(mode, q);
    if (!std::isfinite(code)) return stop(kQUndefined);
    warnBeyondLimits(*this, code);
    qs.push_back({designed, q, code});
    qCentres.push_back(centre);
    return true;
}

}  // namespace zqf
