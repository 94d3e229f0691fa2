// The programming screen's messages, shared by the screen, zqfcalc and the tests.
#pragma once

#include <string_view>

namespace zqf::program_text {

inline constexpr std::string_view kNotNumeric = "Values must be numerical!";
inline constexpr std::string_view kNotNumericCaption = "Value Error";
inline constexpr std::string_view kNotWhole = "Enter whole values!";
inline constexpr std::string_view kNotWholeCaption = "Whole Value Error";
inline constexpr std::string_view kModeRange = "Enter a value between 0 and 4 for Modes!";
inline constexpr std::string_view kRatioRange = "Enter a value between 0 and 63 for Ratios!";
inline constexpr std::string_view kQRange = "Enter a value between 0 and 127 for Q's!";
inline constexpr std::string_view kRangeCaption = "Error";

// After a failed write in the middle of a Send.
inline constexpr std::string_view kHalfProgrammed =
    " The chip may be half-programmed: check the connection and send again.";

}  // namespace zqf::program_text
