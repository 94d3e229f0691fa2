/*
 * Checks a section's clock and centre against the selected part's limit table and words the note.
 * limitRowsFor picks the rows that the mode and Q code bind. sectionClockLimitHz takes the lowest
 * clock limit among those rows, held as a Single. partLimitWarning finds, for the clock and the
 * centre separately, the lowest limit each exceeds, and builds one message naming whichever are
 * above.
 */
#include "foq/foq_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "num/decimal_text.h"
#include "num/rounding.h"
#include "state/limit_rows.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// The lowest limit among `rows` that `value` exceeds, in Hz; nullopt when none is. Compared in
// Hz, as the notes print them: a frequency on a limit is within it.
std::optional<double> exceededLimitHz(double value, const std::vector<int>& rows,
                                      const std::array<double, 10>& limitsHz) {
    // Rows are numbered from 1: row 1 reads limitsHz[0]. With limits of 100 kHz and 200 kHz, a
    // value of 250 kHz reports 100 kHz.
    std::optional<double> lowest;
    for (int row : rows) {
        const double limit = limitsHz[static_cast<std::size_t>(row - 1)];
        if (value > limit && (!lowest || limit < *lowest)) lowest = limit;
    }
    return lowest;
}

std::string hz(double value) { return formatNumber(value) + " Hz"; }

}  // namespace

std::optional<double> sectionClockLimitHz(Part part, std::int16_t mode, std::int16_t nQ) {
    const LimitRows binding = limitRowsFor(nQ, mode);
    // Without binding rows there is no clock limit; a code beyond the table gets its own note from
    // partLimitWarning instead.
    if (binding.beyondTable || binding.rows.empty()) return std::nullopt;
    const auto& limits = profileOf(part).clockLimitHz;
    double lowest = std::numeric_limits<double>::infinity();
    for (int row : binding.rows)
        lowest = std::min(lowest, limits[static_cast<std::size_t>(row - 1)]);
    // The highest clock the field can hold (a Single) that is not above the limit.
    float f = single(lowest);
    // A Single above the limit is stepped down toward zero, so the returned clock never draws the
    // warning's strict comparison.
    if (static_cast<double>(f) > lowest) f = std::nextafter(f, 0.0f);
    return static_cast<double>(f);
}

std::optional<std::string> partLimitWarning(const LimitedSection& s, const Globalvariables& g) {
    // With no part selected there are no limits, so no note.
    if (!g.part) return std::nullopt;
    const PartProfile& profile = profileOf(*g.part);
    const std::string part(profile.name);
    const std::string head = "Filter " + std::string(s.name) + ": ";
    const std::string where =
        " for mode " + formatInteger(s.mode) + " with N for Q " + formatInteger(s.nQ);

    const LimitRows binding = limitRowsFor(s.nQ, s.mode);
    // A code beyond the table gets this note alone; the clock and centre are not checked.
    if (binding.beyondTable)
        return head + "N for Q " + formatInteger(s.nQ) + " lies beyond the " + part +
               " limit table (see Table 1 and 3 in Datasheet)";

    const auto clock =
        exceededLimitHz(static_cast<double>(s.fclkHz), binding.rows, profile.clockLimitHz);
    const auto centre =
        exceededLimitHz(static_cast<double>(s.foHz), binding.rows, profile.centreLimitHz);
    const std::string fclk = hz(static_cast<double>(s.fclkHz));
    const std::string fo = hz(static_cast<double>(s.foHz));
    const std::string table = " (see Table 1 in Datasheet)";
    // When both the clock and the centre are above their limits, one note names both.
    if (clock && centre)
        return head + "clock " + fclk + " and centre " + fo + " are above the " + part +
               " limits of " + hz(*clock) + " and " + hz(*centre) + where + table;
    if (clock)
        return head + "clock " + fclk + " is above the " + part + " limit of " + hz(*clock) +
               where + table;
    if (centre)
        return head + "centre " + fo + " is above the " + part + " limit of " + hz(*centre) +
               where + table;
    return std::nullopt;
}

}  // namespace zqf
