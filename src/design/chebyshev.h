// Chebyshev section synthesis: places the poles of the equal-ripple prototype and emits one
// second-order section per pole pair through codeQ and codeCentre of the design context. Each
// returns false when the design has ended (its message was shown).
#pragma once

#include <cstdint>
#include <string_view>

#include "design/design_context.h"

namespace zqf {

// Hyperbolic functions of the prototype, each returned as a Single.
float sinhSingle(double x);     // (e^x - e^-x) / 2
float coshSingle(double x);     // (e^x + e^-x) / 2
float arcSinhSingle(double x);  // ln(x + sqrt(x^2 + 1))

// Low-pass or high-pass sections of order n (1 to 8) for the pass edge Fp (rad/s) and the
// pass-band ripple R (dB). Highest Q first, the real pole of an odd order last; an odd order
// keeps the real pole's Fo and Q rows but drops its two code rows.
[[nodiscard]] bool chebyshevLowHighPass(DesignContext& ctx, bool highPass, std::int16_t n, float Fp,
                                        float R);

// Band-pass or notch sections (notch when ctx.type is FilterType::Notch) of prototype order n
// (1 to 4) for the pass width Bp (whole rad/s) and ripple R (dB), about the band centre
// already held in ctx.centre.
[[nodiscard]] bool chebyshevBand(DesignContext& ctx, std::int16_t n, std::int32_t Bp, float R);

// Our refusals for inputs that would leave the prototype or a section undefined. Get Results
// rules most of them out before synthesis; these keep a NaN, an infinity or a division by
// zero from ever reaching a row.
inline constexpr std::string_view kChebyOrderText =
    "A Chebyshev design needs an order of at least 1.";
inline constexpr std::string_view kChebyRippleText =
    "The pass-band ripple must be greater than 0 dB for a Chebyshev design.";
inline constexpr std::string_view kChebyBandText =
    "The band centre and the pass width must both be greater than 0 for a Chebyshev design.";
inline constexpr std::string_view kChebyUndefinedText =
    "A Chebyshev section cannot be computed from these inputs: its centre frequency or Q "
    "would be undefined or too large.";
inline constexpr std::string_view kChebyErrorCaption = "Chebyshev Error";

}  // namespace zqf
