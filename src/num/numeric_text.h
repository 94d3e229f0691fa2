// The one reader of numbers typed by the user, for the whole program.
//
// Grammar (independent of the locale):
//   [spaces] [+|-] digits [. [digits]] [(e|E) [+|-] digits] [spaces]
//   [spaces] [+|-] . digits [(e|E) [+|-] digits] [spaces]
// "Spaces" are blanks and tabs. So "5", " 5 ", "-1", "+2", ".5", "5.", "1e3" and "2.5E-3" are
// numbers; "", " ", "abc", "1,5", "1 000", "0x10", "inf", "nan", "1e", "--1" and "." are not.
// A text whose value lies beyond the range of a double ("1e400") is not a number either;
// one too small to represent ("1e-400") reads as 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zqf {

// The value of a numeric text, or nullopt when the text is not numeric.
std::optional<double> parseNumber(std::string_view text);

inline bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

// Text to a Single; nullopt when not numeric or beyond the Single range.
std::optional<float> parseSingle(std::string_view text);

// Text to a 16-bit Integer (halves to even); nullopt when not numeric or out of range.
std::optional<std::int16_t> parseInt16(std::string_view text);

}  // namespace zqf
