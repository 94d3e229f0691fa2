// The tolerance mask of a design and each curve's margins against it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/response_curves.h"
#include "design/section.h"

namespace zqf {

// A band of frequencies, lo <= f <= hi (hi infinite: up to the curve's upper end).
struct Band {
    double lo, hi;
};

// Where the curve must stay at or above -R dB (pass) and at or below -A dB (stop).
struct MaskBands {
    std::vector<Band> pass, stop;
    double rippleDb = 0;  // R
    int attenDb = 0;      // A
};

// The bands of a low-pass, high-pass, band-pass or notch design; nullopt for all-pass.
std::optional<MaskBands> maskBands(FilterType type, const DesignedMask& mask);

// One curve against the mask. A margin is the worst excess over the evaluated points of its
// bands (dB above -R, dB below -A), with the frequency where it occurs; absent when the curve
// has no value in those bands.
struct MaskMargins {
    std::optional<double> pass, stop;
    double passAt = 0, stopAt = 0;  // Hz
    bool meets = false;             // both margins present ones >= 0
};

// nullopt when the curve does not exist.
std::optional<MaskMargins> checkMask(const Curve& curve, const std::vector<double>& freqs,
                                     const MaskBands& bands);

// Peak-to-peak group delay over the points that have one; nullopt when none has.
std::optional<double> delayRipple(const Curve& curve);

// The verdict line: "chip: meets the mask, 0.42 dB pass margin, 3.10 dB stop margin",
// "coded: fails in the stop band by 1.70 dB at 2.10 kHz", "coded: no curve (why)".
std::string verdictLine(CurveKind kind, const Curve& curve, const std::optional<MaskMargins>& m);
// For all-pass: "ideal: group delay ripple 12.3 us peak to peak".
std::string delayVerdictLine(CurveKind kind, const Curve& curve);
// Sections without a mask, judged by what their output is for: low- and high-pass by their peak
// and where they fall 3 dB below their pass-band gain, band-pass by its peak and 3 dB bandwidth,
// notch by its depth, all-pass by its group-delay ripple. `freqs` are the curve's points (Hz).
std::string outputVerdictLine(CurveKind kind, const Curve& curve, const std::vector<double>& freqs,
                              SectionKind output);

// "950 Hz", "2.10 kHz", "1.25 MHz": three significant digits.
std::string frequencyText(double hz);

}  // namespace zqf
