// The chip's code formulas: how a section's clock-to-centre ratio and Q become N_F and N_Q,
// and back. Every screen, the analysis and the exports take the constants from here.
//
// The ratio fclk / fo of a section is (64 + N_F) x step, and its Q is numerator / (128 - N_Q).
// Modes 1, 3 and 4 step the ratio by pi / 2 and use 64 as the Q numerator; mode 2 runs the
// integrators differently and steps by 1.11072 (about pi / (2 sqrt 2)) with 90.51 (about
// 64 sqrt 2) as the Q numerator.
//
// Two rounding variants exist side by side because two screens compute them differently and
// both are relied on: the design screen works in rad/s Singles and forms N_F step by step in
// single precision with 2 / Pi as a Single; the Fo and Q screen works in hertz and forms the
// product in double with 2 / Pi in double. On a rounding boundary they can give codes one
// apart, so each screen keeps its own.
#pragma once

#include <cstdint>
#include <optional>

namespace zqf::chip {

inline constexpr double kRatioOffset = 64.0;        // N_F = ratio / step - 64
inline constexpr double kMode2RatioStep = 1.11072;  // ratio per N_F step in mode 2
inline constexpr double kQCodeSpan = 128.0;         // N_Q = 128 - numerator / Q
inline constexpr double kQNumerator = 64.0;         // modes 1, 3, 4
inline constexpr double kMode2QNumerator = 90.51;   // mode 2

// The design screen's N_F from the Single ratio fclk / fo (both rad/s) and the part's Pi,
// rounded half to even and held as a Single; not limited to 16 bits (the design lists it).
float designRatioCode(int mode, float ratio, float pi);
// The design screen's N_Q from a Single Q, rounded half to even, held as a Single.
float designQCode(int mode, float q);

// The Fo and Q screen's N_F from clock and centre in hertz, with `pi` the part's Single Pi;
// nullopt when the code leaves the 16-bit range.
std::optional<std::int16_t> foqRatioCode(int mode, float fclk, float fo, float pi);
// The Fo and Q screen's N_Q; nullopt when the code leaves the 16-bit range.
std::optional<std::int16_t> foqQCode(int mode, float q);

// What the codes ask the chip for, in double precision with the exact pi: the clock-to-centre
// ratio, and the Q (nullopt for N_Q = 128 or more, which has no finite Q).
double ratioOfCode(int mode, double nf);
std::optional<double> qOfCode(int mode, double nq);

}  // namespace zqf::chip
