/*
 * Turns each limit a design's coding raised (the context's `limits`, filled as sections are coded)
 * into a LimitWarning for the list under the results. `limitWarnings` walks those limits in order
 * and hands each to `warningOf`. `warningOf` builds the words from the section's coded centre, the
 * centre kept with its Q, the clock, the mode and the part's limit table. `clockRange` works out
 * the whole-hertz clocks that would clear that section. Nothing in the context is changed.
 */
#include "design/limit_warnings.h"

#include <algorithm>
#include <cmath>

#include "chip/chip_codes.h"
#include "design/design_context.h"
#include "design/design_output.h"
#include "num/decimal_text.h"
#include "num/rounding.h"
#include "state/limit_rows.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// Rounds to whole hertz before formatting, so 1234.6 shows as "1235 Hz"; std::round takes halves
// away from zero.
std::string hz(double value) { return formatNumber(std::round(value)) + " Hz"; }

// With no part chosen the text names ZQF317, the same profile warningOf falls back to for its
// limits.
std::string partName(const Globalvariables& g) {
    return std::string(g.part ? profileOf(*g.part).name : "ZQF317");
}

// The class of N_Q that names the rows it binds.
std::string codeClass(double nq) {
    // Any non-zero remainder counts as odd, including negative odd codes and codes that are not
    // whole. The even classes are only reached after that, so 64 gives "from 9 to 64" and 65 gives
    // "odd N_Q".
    if (std::fmod(nq, 2.0) != 0.0) return "odd N_Q";
    if (nq < 9.0) return "even N_Q below 9";
    if (nq <= 64.0) return "even N_Q from 9 to 64";
    if (nq <= 90.0) return "even N_Q from 65 to 90";
    return "even N_Q of 91 or more";
}

// Clocks at which section i raises no warning: N_F strictly inside the rounding edges of 1 and 63
// (x in (0.5, 63.5), a half rounding to the even 0 or 64), and every row its N_Q binds held.
std::optional<std::pair<double, double>> clockRange(const DesignContext& ctx, std::size_t i) {
    // A limit whose section never got a coded centre has nothing to scale a clock from.
    if (i >= ctx.centres.size()) return std::nullopt;
    const double centreHz = hertz(ctx.g, ctx.centres[i].coded);
    // The ratio per code step, as the design forms N_F.
    const double step = ctx.mode == 2 ? chip::kMode2RatioStep
                                      : 1.0 / static_cast<double>(single(2.0 / double(ctx.g.Pi)));
    // The clock at which the ratio sits on the rounding edge below code 1; nfHigh is the edge
    // above code 63.
    const double nfLow = centreHz * (chip::kRatioOffset + 0.5) * step;
    const double nfHigh = centreHz * (chip::kRatioOffset + 63.5) * step;
    // floor + 1 and ceil - 1 keep both ends strictly inside the edges. An nfLow of 1000.0 gives
    // 1001 and one of 1000.3 gives 1001; an nfHigh of 5000.0 gives 4999.
    double low = std::floor(nfLow) + 1.0;   // the lowest whole hertz above
    double high = std::ceil(nfHigh) - 1.0;  // the highest whole hertz below
    // Row limits apply only when the section's Q was coded and a part is chosen. Otherwise the
    // range covers the N_F field alone.
    if (i < ctx.qs.size() && ctx.g.part) {
        const LimitRows binding = limitRowsFor(static_cast<double>(ctx.qs[i].code), ctx.mode);
        if (binding.beyondTable) return std::nullopt;
        const PartProfile& profile = profileOf(*ctx.g.part);
        const double comparedHz = hertz(ctx.g, ctx.qCentres[i]);
        for (int row : binding.rows) {
            const auto k = static_cast<std::size_t>(row - 1);
            // The centre compared is the one in force when this Q was coded. A clock cannot lower
            // it, so exceeding any bound row's centre limit leaves no range.
            if (comparedHz > profile.centreLimitHz[k]) return std::nullopt;
            // Each bound row caps the top of the range at its clock limit, taken down to whole
            // hertz.
            high = std::min(high, std::floor(profile.clockLimitHz[k]));
        }
    }
    // Written as a negation so that a NaN bound also gives no range.
    if (!(low <= high)) return std::nullopt;
    return std::pair{low, high};
}

LimitWarning warningOf(const DesignContext& ctx, const RaisedLimit& raised) {
    LimitWarning w;
    w.section = raised.index;
    // Whether the limit came from N_Q or N_F, taken from the flag set when the limit was raised.
    w.code = raised.nq ? LimitWarning::Code::NQ : LimitWarning::Code::NF;
    w.value = static_cast<double>(raised.code);
    w.clockRangeHz = clockRange(ctx, raised.index);
    const std::string part = partName(ctx.g);
    const std::string code = formatNumber(w.value);
    // Sections are numbered from 1 in the text, though `section` counts from 0.
    std::string text = "Section " + std::to_string(raised.index + 1);
    if (raised.index < ctx.centres.size())
        text += ", Fo " +
                formatNumber(roundToDecimals(hertz(ctx.g, ctx.centres[raised.index].coded), 1)) +
                " Hz";
    text += ": ";
    // An N_F code above 63 reads "above"; every other out-of-field code, such as 0, reads "below".
    if (!raised.nq) {
        w.limit = "the chip's N_F field, 1 to 63";
        text += "N_F " + code + " is " + (w.value > 63.0 ? "above" : "below") + " " + w.limit +
                " (see Table 2).";
    } else if (raised.row == 0) {
        w.limit = "even N_Q of 91 or more: beyond every row of the " + part + " limit table";
        text += "N_Q " + code + " is even and 91 or more, beyond every row of the " + part +
                " limit table (see Table 1 and 3); an odd N_Q or one of 90 or less is within it.";
    } else {
        const PartProfile& profile = profileOf(ctx.g.part.value_or(Part::ZQF317));
        const auto k = static_cast<std::size_t>(raised.row - 1);
        const std::string row =
            "row " + std::to_string(raised.row) + " of the " + part + " limit table";
        const std::string limits = "clock up to " + hz(profile.clockLimitHz[k]) +
                                   " and centre up to " + hz(profile.centreLimitHz[k]);
        w.limit = row + " (" + limits + ") for mode " + std::to_string(ctx.mode) + " with " +
                  codeClass(w.value);
        // Prefers the centre kept with the section's Q and falls back to the context's current
        // centre when that list is shorter.
        const double centreHz = raised.index < ctx.qCentres.size()
                                    ? hertz(ctx.g, ctx.qCentres[raised.index])
                                    : hertz(ctx.g, ctx.centre);
        const std::string clock = "the clock " + hz(hertz(ctx.g, ctx.clock));
        const std::string centre = "the centre " + hz(centreHz);
        // Names whichever of clock and centre was flagged, and both with "are" when both were.
        text += "N_Q " + code + " in mode " + std::to_string(ctx.mode) + " is held to " + row +
                " (see Table 1), " + limits + "; " +
                (raised.clockAbove && raised.centreAbove ? clock + " and " + centre + " are"
                 : raised.clockAbove                     ? clock + " is"
                                                         : centre + " is") +
                " above it.";
    }
    if (w.clockRangeHz)
        text += " A clock from " + hz(w.clockRangeHz->first) + " to " + hz(w.clockRangeHz->second) +
                " clears this section.";
    else
        text += " No clock clears this section.";
    w.text = std::move(text);
    return w;
}

}  // namespace

// One warning per raised limit, in the order the limits were raised, which is the order of their
// message boxes.
std::vector<LimitWarning> limitWarnings(const DesignContext& ctx) {
    std::vector<LimitWarning> out;
    for (const RaisedLimit& raised : ctx.limits) out.push_back(warningOf(ctx, raised));
    return out;
}

}  // namespace zqf
