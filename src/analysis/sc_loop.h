// The switched-capacitor loop: the sampled-data model behind the two error charts (Foerror,
// Qerror) and behind the chip curve of the Response window. One implementation for both.
//
// The chip's real error characteristic is not available to us, so the model is a
// two-integrator-loop switched-capacitor biquad. It shows the kind and size of the error; it is
// not a measurement of the chip, and the charts and the window say so.
//
// Model. The clock runs at fclk, one sample period T = 1 / fclk. The section is designed for a
// centre frequency w0 = 2 pi fo and a quality factor Q, and its capacitor ratios are set to the
// continuous-time values: integrator gain a = w0 T = 2 pi / R, where R = fclk / fo is the clock
// ratio, and damping gain d = a / Q. One clock period of the loop, with band-pass state b and
// low-pass state l:
//
//     b[n+1] = b[n] - d b[n] - a l[n] + a x[n]   (delaying integrator; the damping and the
//                                                 low-pass feedback act one sample late)
//     l[n+1] = l[n] + a b[n+1]                    (delay-free integrator on the new b)
//
// Its characteristic polynomial is
//
//     D(z) = z^2 - (2 - a^2 - d) z + (1 - d),
//
// and its outputs, scaled like the continuous-time sections (low-pass 1 at DC, band-pass
// (w0/Q) s / D(s)), are
//
//     low-pass  a^2 z / D(z)                  band-pass  d (z - 1) / D(z)
//     high-pass (z - 1)^2 / D(z)              notch      ((z - 1)^2 + k a^2 z) / D(z)
//     all-pass  ((z - 1)^2 - d (z - 1) + a^2 z) / D(z)
//
// (the notch zero sits where the continuous section has s^2 + k w0^2: k = 1 in mode 1, 1/2 in
// mode 2). They are evaluated in powers of u = z - 1, D = u^2 + (a^2 + d) u + a^2, so that the
// small coefficients stay exact at high clock ratios instead of cancelling against 1 and 2. Each
// pole z_k is mapped back to the s-plane exactly, s_k = fclk ln z_k (principal branch), and the
// effective section is read off s^2 + (w / Q') s + w^2 = (s - s1)(s - s2):
//
//     w  = sqrt(s1 s2),   Q' = w / -(s1 + s2),
//     Fo error = w / w0 - 1,   Q error = Q' / Q - 1   (reported in percent).
//
// Assumptions: ideal switches, op-amps and capacitors (no finite gain, bandwidth, parasitics or
// capacitor mismatch); the clock-ratio and damping capacitors hold the exact continuous-time
// values; only the sampling itself causes the error. This variant (damping in the delayed path)
// raises the centre frequency and lowers Q, the signs of the charts' axes. To first order in a
// both errors are a / (4 Q) = pi / (2 R Q) in size, so they fall as the ratio and Q rise.
//
// The charts are drawn for modes 1 and 3 and say how to read them for the others: mode 2 at
// ratio x sqrt 2 and Q / sqrt 2; mode 4 with the Fo error x 1.5 and the Q error x 3. The chip
// section of mode 2 or 4 is the loop whose poles carry exactly those errors.
#pragma once

#include <complex>
#include <optional>

#include "design/section.h"

namespace zqf {

struct ModelledError {
    double foPercent;  // effective centre frequency over the design value, minus 1, in percent
    double qPercent;   // effective Q over the design value, minus 1, in percent
};

// The modelled errors at clock ratio R = fclk / fo and quality factor q, as the charts plot
// them; nullopt where the model has no meaning (R or q not finite or not positive, or the loop
// has a pole on or outside the unit circle or on the negative real axis).
std::optional<ModelledError> modelledError(double clockRatio, double q);

// The same, read for `mode` by the charts' rules (modes other than 2 and 4 as plotted).
std::optional<ModelledError> modelledErrorInMode(int mode, double clockRatio, double q);

// The loop as a discrete-time biquad: integrator gain squared a2 = D(1) and damping d = 1 - c0
// (for modes 1 and 3 the a^2 and a / Q above); D(z) = z^2 + c1 z + c0.
struct LoopBiquad {
    double a2, d;
    double c1() const { return a2 + d - 2; }
    double c0() const { return 1 - d; }
};

// The loop of a section coded for clock ratio R and quality factor q in `mode`; nullopt where
// modelledErrorInMode has no value.
std::optional<LoopBiquad> loopBiquad(int mode, double clockRatio, double q);

// The errors of the section a loop makes, against the ratio and Q it was built for.
std::optional<ModelledError> effectiveError(const LoopBiquad& loop, double clockRatio, double q);

// p0 + p1 x + p2 x^2 with real coefficients.
struct Quadratic {
    double p0 = 0, p1 = 0, p2 = 0;
};

// The loop's denominator and the numerator of its `output` (not Pole, notch zero factor k), in
// powers of u = z - 1.
Quadratic loopDenominator(const LoopBiquad& loop);
Quadratic loopNumerator(const LoopBiquad& loop, SectionKind output, double notchK);

}  // namespace zqf
