// Butterworth section synthesis: the fixed section table for low- and high-pass, pole pairs
// placed about the band centre for band-pass and notch.
#pragma once

#include <cstdint>

#include "design/design_context.h"

namespace zqf {

// Low-pass or high-pass sections of order n for the pass edge Fp and stop edge Fs (rad/s),
// attenuation A and ripple R (dB). The common centre comes from the stop edge, or from the
// pass edge when fitFp ("Fit to Fp exactly") is set. An odd order keeps the real pole's Fo and
// Q rows but shows its code rows empty; n = 1 emits nothing.
void butterworthLowHighPass(DesignContext& ctx, bool highPass, std::int16_t n, float Fp, float Fs,
                            std::int16_t A, float R, bool fitFp);

// Band-pass or notch sections (notch when ctx.type is FilterType::Notch) of prototype order n
// (1 to 4) for the pass width Bp (whole rad/s) and ripple R, about the centre held in ctx.Fo.
void butterworthBand(DesignContext& ctx, std::int16_t n, std::int32_t Bp, float R);

}  // namespace zqf
