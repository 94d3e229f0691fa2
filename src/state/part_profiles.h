// The three parts' limit tables, kept in Hz as the datasheet gives them and converted to
// whole rad/s when a part is selected.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "state/globalvariables.h"

namespace zqf {

struct PartProfile {
    std::string_view name;
    std::array<double, 10> clockLimitHz;   // rows 1 to 10
    std::array<double, 10> centreLimitHz;  // rows 1 to 10
};

const PartProfile& profileOf(Part part);

// "ZQF317", "ZQF318" or "ZQF319"; nullopt for any other text.
std::optional<Part> partFromName(std::string_view name);

inline constexpr float kPi = 3.14159f;

// Records the part and loads Pi and all twenty limits: each limit is 2 x Pi (a Single, exact) times
// the limit in Hz, formed in double and rounded half to even to a Long. Touches no other field.
void selectPart(Globalvariables& g, Part part);

}  // namespace zqf
