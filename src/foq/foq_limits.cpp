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

// The lowest limit among `rows` that `radPerSecond` exceeds, in Hz; nullopt when none is.
template <typename Limits>
std::optional<double> exceededLimitHz(double radPerSecond, const std::vector<int>& rows,
                                      const Limits& maxRad, const std::array<double, 10>& hz) {
    std::optional<double> lowest;
    for (int row : rows) {
        const auto k = static_cast<std::size_t>(row - 1);
        if (radPerSecond > static_cast<double>(maxRad[k]) && (!lowest || hz[k] < *lowest))
            lowest = hz[k];
    }
    return lowest;
}

// Hz to rad/s as the design screen holds its clock: hertz times Pi times 2, as a Single, so a
// frequency on a limit (400 kHz) is not taken as above the limit rounded to whole rad/s.
double radPerSecond(float hz, const Globalvariables& g) {
    return static_cast<double>(single(static_cast<double>(hz) * static_cast<double>(g.Pi) * 2.0));
}

std::string hz(double value) { return formatNumber(value) + " Hz"; }

}  // namespace

std::optional<double> sectionClockLimitHz(Part part, std::int16_t mode, std::int16_t nQ) {
    const LimitRows binding = limitRowsFor(nQ, mode);
    if (binding.beyondTable || binding.rows.empty()) return std::nullopt;
    Globalvariables g;
    selectPart(g, part);
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (int row : binding.rows)
        lowest = std::min(lowest, g.FclkMax[static_cast<std::size_t>(row - 1)]);
    // The highest Single clock the notes do not take as above it: they compare in rad/s, where
    // a limit in Hz may land a little below the clock of the same Hz.
    const auto within = [&](float hz) {
        return radPerSecond(hz, g) <= static_cast<double>(lowest);
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float f = single(static_cast<double>(lowest) / (2.0 * static_cast<double>(g.Pi)));
    for (int step = 0; step < 64 && !within(f); ++step) f = std::nextafter(f, 0.0f);
    for (int step = 0; step < 64 && within(std::nextafter(f, kInf)); ++step)
        f = std::nextafter(f, kInf);
    return static_cast<double>(f);
}

std::optional<std::string> partLimitWarning(const LimitedSection& s, const Globalvariables& g) {
    if (!g.part) return std::nullopt;
    const PartProfile& profile = profileOf(*g.part);
    const std::string part(profile.name);
    const std::string head = "Filter " + std::string(s.name) + ": ";
    const std::string where =
        " for mode " + formatInteger(s.mode) + " with N for Q " + formatInteger(s.nQ);

    const LimitRows binding = limitRowsFor(s.nQ, s.mode);
    if (binding.beyondTable)
        return head + "N for Q " + formatInteger(s.nQ) + " lies beyond the " + part +
               " limit table (see Table 1 and 3 in Datasheet)";

    const auto clock =
        exceededLimitHz(radPerSecond(s.fclkHz, g), binding.rows, g.FclkMax, profile.clockLimitHz);
    const auto centre =
        exceededLimitHz(radPerSecond(s.foHz, g), binding.rows, g.FoMax, profile.centreLimitHz);
    const std::string fclk = hz(static_cast<double>(s.fclkHz));
    const std::string fo = hz(static_cast<double>(s.foHz));
    const std::string table = " (see Table 1 in Datasheet)";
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
