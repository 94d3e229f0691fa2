// Butterworth section synthesis: the fixed section table for low- and high-pass, pole pairs
// placed about the band centre for band-pass and notch. Each returns false when the design
// has ended (its message was shown).
#pragma once

#include <cstdint>

#include "design/design_context.h"

namespace zqf {

// What a low- or high-pass design is fitted to: pass edge Fp and stop edge Fs (rad/s),
// attenuation A and ripple R (dB), and "Fit to Fp exactly".
struct LowHighPassFit {
    float Fp = 0.0f;
    float Fs = 0.0f;
    std::int16_t A = 0;
    float R = 0.0f;
    bool fitFp = false;
};

// Low-pass or high-pass sections of order n. The common centre comes from the stop edge, or
// from the pass edge when fitFp is set. An odd order lists the real pole first with its code
// rows blank; n = 1 makes no section.
[[nodiscard]] bool butterworthLowHighPass(DesignContext& ctx, bool highPass, std::int16_t n,
                                          const LowHighPassFit& fit);

// Band-pass or notch sections (notch when ctx.type is FilterType::Notch) of prototype order n
// (1 to 4) for the pass width Bp (whole rad/s) and ripple R, about the centre ctx.centre.
[[nodiscard]] bool butterworthBand(DesignContext& ctx, std::int16_t n, std::int32_t Bp, float R);

}  // namespace zqf
