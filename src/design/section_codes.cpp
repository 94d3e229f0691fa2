// NF and NQ: one section's centre frequency and Q turned into the chip's N_F and N_Q, with the
// optional switched-capacitor correction, the limit warnings and one row in each result list.
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "design/design_context.h"
#include "design/design_messages.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"

namespace zqf {
namespace {

// A code is a whole number held as a Single. It is listed whatever its size (beyond the chip's
// field it is only warned about); publishing refuses one that does not fit 16 bits.
std::string codeText(float code) {
    const double c = static_cast<double>(code);
    if (std::fabs(c) < 9.0e15) return formatInteger(static_cast<std::int64_t>(c));
    return formatNumber(c);
}

// Limit table rows tested for one class of N_Q: row number (1 to 10) and its mode mask.
struct MaskedRow {
    int row;
    int mask;
};

}  // namespace

void DesignContext::abort(std::string_view text, std::string_view caption) {
    dialogs.message(text, caption);
    throw DesignAborted{};
}

// Shows the chart and asks for the percentage error; returns |p| / 100, or nullopt when the
// user gave no answer (the check box is then cleared). Ends the design on an answer that is
// not a number.
static std::optional<double> askCorrection(DesignContext& ctx, Picture chart,
                                           std::string_view start) {
    // The prompt shows the members as they stand, not NF's argument; the ratio is a Single.
    const float ratio = single(static_cast<double>(ctx.Fclk) / static_cast<double>(ctx.Fo));
    if (!std::isfinite(ratio) || !std::isfinite(ctx.q))
        ctx.abort(kFoUndefined.text, kFoUndefined.caption);
    std::string prompt(start);
    prompt += formatNumber(roundToDecimals(static_cast<double>(ctx.q), 2));
    prompt += kPromptRatio;
    prompt += formatNumber(roundToDecimals(static_cast<double>(ratio), 2));

    ctx.dialogs.showPicture(chart);
    const std::optional<std::string> answer =
        ctx.dialogs.input(prompt, kPromptTitle, kPromptDefault);
    std::optional<double> fraction;
    if (answered(answer)) {
        const std::optional<double> p = parseNumber(*answer);
        if (!p) {
            ctx.dialogs.hidePicture(chart);
            ctx.abort(kAnswerNotNumber.text, kAnswerNotNumber.caption);
        }
        fraction = std::fabs(*p / 100.0);  // the sign is ignored
    } else {
        show(ctx.dialogs, kCorrectionCanceled);
        ctx.checkerror = false;
    }
    ctx.dialogs.hidePicture(chart);
    return fraction;
}

void DesignContext::NF(float& centre) {
    if (!(centre > 0.0f) || !std::isfinite(centre)) abort(kFoUndefined.text, kFoUndefined.caption);

    if (checkerror) {
        if (const auto fraction = askCorrection(*this, Picture::Foerror, kFoPromptStart)) {
            // 100 % or more would leave no frequency to divide by.
            if (*fraction >= 1.0) abort(kFoErrorTooLarge.text, kFoErrorTooLarge.caption);
            const double f = static_cast<double>(centre);
            const float lowered = single(f - f * *fraction);  // lowered by |p| percent
            if (!(lowered > 0.0f)) abort(kFoErrorTooLarge.text, kFoErrorTooLarge.caption);
            centre = lowered;
        }
    }

    const float r = single(static_cast<double>(Fclk) / static_cast<double>(centre));
    if (!std::isfinite(r)) abort(kFoUndefined.text, kFoUndefined.caption);

    float code;
    if (Mode == 2) {
        code = single(roundHalfEven(static_cast<double>(r) / 1.11072 - 64.0));
    } else {
        // x = k r - 64 in single precision, k = 2 / Pi as a Single (0.6366203).
        const float k = single(2.0 / static_cast<double>(g.Pi));
        const float kr = single(static_cast<double>(k) * static_cast<double>(r));
        const float x = single(static_cast<double>(kr) - 64.0);
        code = single(roundHalfEven(static_cast<double>(x)));
    }
    if (!std::isfinite(code)) abort(kCodeBeyondRange.text, kCodeBeyondRange.caption);

    if (code > 63.0f || code < 1.0f) show(dialogs, kTable2);
    if (static_cast<double>(centre) < 0.01 * 2.0 * static_cast<double>(g.Pi))
        show(dialogs, kBelowMinimum);

    const float twoPi = single(2.0 * static_cast<double>(g.Pi));
    fo.push_back(
        formatNumber(roundToDecimals(static_cast<double>(centre) / static_cast<double>(twoPi), 1)));
    nRatio.push_back(codeText(code));
}

void DesignContext::NQ() {
    if (!(q != 0.0f) || !std::isfinite(q)) abort(kQUndefined.text, kQUndefined.caption);
    if (!(Fo != 0.0f) || !std::isfinite(Fo)) abort(kFoUndefined.text, kFoUndefined.caption);

    if (checkerror) {
        if (const auto fraction = askCorrection(*this, Picture::Qerror, kQPromptStart)) {
            const double v = static_cast<double>(q);
            const std::optional<float> raised = toSingle(v + v * *fraction);  // raised by |p| %
            if (!raised) abort(kQCorrectionTooLarge.text, kQCorrectionTooLarge.caption);
            q = *raised;
        }
    }

    const double qd = static_cast<double>(q);
    const float code = Mode == 2
                           ? single(roundHalfEven(128.0 - 90.51 / qd))
                           : single(roundHalfEven(static_cast<double>(single(128.0 - 64.0 / qd))));
    if (!std::isfinite(code)) abort(kQUndefined.text, kQUndefined.caption);

    // The class of N_Q names the limit rows to test; a row counts only when Mode shares a bit
    // with its mask. One message at most.
    static constexpr MaskedRow kOdd[] = {{1, 5}, {2, 2}, {3, 3}};
    static constexpr MaskedRow kEvenBelow9[] = {{4, 1}, {5, 2}, {6, 3}, {7, 4}};
    static constexpr MaskedRow kEven9To64[] = {{8, 5}, {9, 2}, {10, 3}};
    static constexpr MaskedRow kEven65To90[] = {{9, 2}};
    const double n = static_cast<double>(code);
    std::span<const MaskedRow> rows;
    bool alwaysExceeds = false;
    if (std::fmod(n, 2.0) != 0.0) {  // odd, negative odd values included
        rows = kOdd;
    } else if (n < 9.0) {
        rows = kEvenBelow9;
    } else if (n <= 64.0) {
        rows = kEven9To64;
    } else if (n <= 90.0) {
        rows = kEven65To90;
    } else {
        alwaysExceeds = true;
    }
    if (alwaysExceeds) {
        show(dialogs, kTable1And3);
    } else {
        bool exceeded = false;
        for (const MaskedRow& r : rows) {
            if ((Mode & r.mask) == 0) continue;
            const auto k = static_cast<std::size_t>(r.row - 1);
            if (static_cast<double>(Fclk) > static_cast<double>(g.FclkMax[k]) ||
                static_cast<double>(Fo) > static_cast<double>(g.FoMax[k]))
                exceeded = true;
        }
        if (exceeded) show(dialogs, kTable1);
    }

    qs.push_back(formatNumber(roundToDecimals(static_cast<double>(q), 3)));
    nQ.push_back(codeText(code));
}

}  // namespace zqf
