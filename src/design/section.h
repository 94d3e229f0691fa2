// A design as numbers: the second-order sections it builds, in order, with the codes listed for
// each, and the tolerance it was built for. Screens, zqfcalc, the analysis, files and exports
// all read these values; the result rows are formatted from them.
#pragma once

#include <optional>
#include <vector>

#include "design/filter_type.h"

namespace zqf {

// lp/hp/bp/notch/ap are sections of the chip; Pole is the real pole of an odd low- or
// high-pass order, which the chip cannot make (an external first-order RC stage).
enum class SectionKind { LowPass, HighPass, BandPass, Notch, AllPass, Pole };

// The kind's short name in files, exports and reports: "lp", "hp", "bp", "notch", "ap", "pole".
const char* kindName(SectionKind kind);

struct Section {
    SectionKind kind = SectionKind::LowPass;
    // As designed, before any switched-capacitor correction and before coding. Hz: the design's
    // rad/s value divided by 2 x Pi with the part's Pi, the same Pi that turned typed hertz into
    // rad/s. For a Pole, fo is the pole frequency and q is 0.
    double fo = 0.0;
    double q = 0.0;
    // The codes the design listed for the section (absent for a Pole). Whole numbers, possibly
    // beyond the chip's fields when the inputs are absurd; `mode` is the mode they were made for.
    int mode = 0;
    std::optional<double> nf;
    std::optional<double> nq;
    bool operator==(const Section&) const = default;
};

// The tolerance a design was built for, in the units the user typed (Hz, dB), after the design
// ordered its edges. Low- and high-pass use fp1 (Fp) and fs1 (Fs) only.
struct DesignedMask {
    double fp1 = 0.0, fp2 = 0.0;
    double fs1 = 0.0, fs2 = 0.0;
    int attenDb = 0;        // A as the design used it (whole dB)
    double rippleDb = 0.0;  // R as selected
};

// A finished design (one that reached its sections) as numbers.
struct DesignedFilter {
    FilterType type = FilterType::None;
    Response response = Response::Butterworth;
    double fclk = 0.0;             // Hz, as typed
    int order = 0;                 // the prototype order n
    std::optional<double> centre;  // Hz, the centre band sections are built around (bp, notch)
    DesignedMask mask;
    std::vector<Section> sections;
};

}  // namespace zqf
