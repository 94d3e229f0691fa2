// The clocks a user can really make: any frequency, an oscillator with an integer divider
// (F_OSC / k), or a list of frequencies (crystals at hand).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zqf {

struct ClockSource {
    enum class Kind { Any, Divider, List };
    Kind kind = Kind::Any;
    double oscillator = 0;       // Divider: F_OSC in Hz
    std::vector<double> clocks;  // List: the frequencies in Hz, as given
};

// "any", "divider:F_OSC" or "list:F1,F2,..." (positive numbers in Hz); nullopt with `error`
// set to a one-line explanation otherwise.
std::optional<ClockSource> parseClockSource(std::string_view text, std::string& error);

// A frequency typed in Hz: a number above 0 and finite; nullopt for anything else.
std::optional<double> parsePositiveHz(std::string_view text);

// The source as parseClockSource reads it.
std::string clockSourceText(const ClockSource& source);

}  // namespace zqf
