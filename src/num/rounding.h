// Number rules shared by every computation: Single storage, half-to-even rounding,
// and integer conversions that report overflow instead of wrapping.
#pragma once

#include <cstdint>
#include <optional>

namespace zqf {

// A Single is stored as float. Every value kept as a Single passes through here, so the
// place where precision is lost is visible in the code. Out-of-range values become
// infinite, as float conversion does; use toSingle() where that must be refused.
inline float single(double x) { return static_cast<float>(x); }

// The Single nearest x, or nullopt when x is not finite or lies beyond the Single range.
std::optional<float> toSingle(double x);

// Nearest whole number, halves to the even neighbour; never returns -0.
double roundHalfEven(double x);

// x rounded to `decimals` decimals (0 to 15), halves to even on the exact binary value of x:
// the double 1.125 gives 1.12 at 2 decimals, 1.0625 gives 1.062 at 3. Never -0.
double roundToDecimals(double x, int decimals);

// Round half to even, then check the range: 32767.5 overflows, -32768.5 gives -32768.
std::optional<std::int16_t> toInt16(double x);
std::optional<std::int32_t> toInt32(double x);

}  // namespace zqf
