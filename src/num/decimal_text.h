// The writers of numbers as text. On screen: plain decimal, as every field, list and prompt shows
// them. At most `maxSignificant` significant digits (rounded half to even on the exact value), a
// leading zero before the point ("0.71"), no trailing zeros ("1000", "1234.5"), no exponent, no
// thousands separators, never "-0".
// Every writer here is independent of the locale: the desktop program runs in the user's, where
// the C library would write a decimal comma.
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

// Doubles keep 15 significant digits, enough to write a value rounded to a few decimals exactly.
std::string formatNumber(double x, int maxSignificant = 15);

// A Single is written with at most 7 significant digits: the Single nearest 0.74235 reads
// "0.74235".
inline std::string formatSingle(float x) { return formatNumber(static_cast<double>(x), 7); }

// For files other programs read (C sources, SPICE netlists): C's %g with `significant` digits,
// an exponent where %g takes one. 17 digits read back as the same double.
std::string formatForPrograms(double x, int significant);

// The shortest text that reads back as the same double.
std::string numberText(double x);

// x with `decimals` digits after the point; a value that rounds to zero has no sign.
std::string fixedText(double x, int decimals);

// Whole-number codes are written in full.
std::string formatInteger(std::int64_t x);

}  // namespace zqf
