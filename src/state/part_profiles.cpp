/*
 * Holds the three parts' limit tables in Hz, indexed by each Part's integer value. selectPart
 * loads the chosen part into the shared state as whole rad/s. It sets part and Pi first, then
 * fills FclkMax and FoMax row by row from a two-pi formed from that Pi.
 */
#include "state/part_profiles.h"

#include "num/rounding.h"

namespace zqf {
namespace {

constexpr double kKHz = 1e3, kMHz = 1e6;

// profileOf indexes this array by the Part's integer value, so each entry's position must equal
// its Part's value.
const PartProfile kProfiles[] = {
    {"ZQF317",
     {400 * kKHz, 425 * kKHz, 500 * kKHz, 500 * kKHz, 700 * kKHz, 700 * kKHz, 600 * kKHz,
      750 * kKHz, 500 * kKHz, 400 * kKHz},
     {4 * kKHz, 6 * kKHz, 5 * kKHz, 5 * kKHz, 10 * kKHz, 5 * kKHz, 4 * kKHz, 7.5 * kKHz, 7 * kKHz,
      4 * kKHz}},
    {"ZQF318",
     {4 * kMHz, 4 * kMHz, 4 * kMHz, 2.7 * kMHz, 2.1 * kMHz, 1.7 * kMHz, 2.7 * kMHz, 2 * kMHz,
      1.2 * kMHz, 1.2 * kMHz},
     {40 * kKHz, 57 * kKHz, 40 * kKHz, 27 * kKHz, 30 * kKHz, 17 * kKHz, 27 * kKHz, 20 * kKHz,
      18 * kKHz, 12 * kKHz}},
    {"ZQF319",
     {4 * kMHz, 4 * kMHz, 4 * kMHz, 2.5 * kMHz, 1.4 * kMHz, 1.4 * kMHz, 2.5 * kMHz, 1.5 * kMHz,
      900 * kKHz, 900 * kKHz},
     {100 * kKHz, 140 * kKHz, 100 * kKHz, 60 * kKHz, 50 * kKHz, 35 * kKHz, 60 * kKHz, 37 * kKHz,
      32 * kKHz, 22 * kKHz}},
};

// Example: 2 x 3.14159f x 400 kHz is about 2,513,272. If toInt32 yields no value, the limit
// becomes 0.
std::int32_t toRadPerSecond(float twoPi, double hz) {
    // 2 x Pi times the limit, in double; the tables' limits always fit a Long.
    return toInt32(static_cast<double>(twoPi) * hz).value_or(0);
}

}  // namespace

const PartProfile& profileOf(Part part) { return kProfiles[static_cast<int>(part)]; }

std::optional<Part> partFromName(std::string_view name) {
    for (Part p : {Part::ZQF317, Part::ZQF318, Part::ZQF319})
        if (profileOf(p).name == name) return p;
    return std::nullopt;
}

void selectPart(Globalvariables& g, Part part) {
    g.part = part;
    g.Pi = kPi;
    const float twoPi = single(2.0f * g.Pi);  // exact in single precision
    const PartProfile& profile = profileOf(part);
    // Row k+1 of the table goes to index k of both arrays.
    for (std::size_t k = 0; k < 10; ++k) {
        g.FclkMax[k] = toRadPerSecond(twoPi, profile.clockLimitHz[k]);
        g.FoMax[k] = toRadPerSecond(twoPi, profile.centreLimitHz[k]);
    }
}

}  // namespace zqf
