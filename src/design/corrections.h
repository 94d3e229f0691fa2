// The switched-capacitor corrections a design applies to a section: the centre lowered and Q
// raised by the fraction the user reads off the error charts (the sign of the answer dropped).
#pragma once

#include <optional>

namespace zqf {

// The centre times (1 - fraction) as a Single; unchanged for 0; nullopt where no frequency is
// left (a fraction of 1 or more).
std::optional<float> loweredCentre(float centre, double fraction);

// Q times (1 + fraction) as a Single; unchanged for 0; nullopt beyond a Single's range.
std::optional<float> raisedQ(float q, double fraction);

}  // namespace zqf
