/*
 * Holds one Preset per filter type and the functions that write a preset into the design inputs.
 * `presetFor` picks the table entry for a type. `applyType` copies its texts, mode, forced
 * response and ripple item into DesignInputs. `applyResponse` re-picks the ripple item when the
 * response changes. `rippleIndex` maps a ripple text back to its list position.
 */
#include "design/presets.h"

namespace zqf {
namespace {

// Captions are exact, spacing included: "Pass Frequency (Fp)" here has one space where the
// screen's definition has two.
const Preset kLowPass{
    .edge1Caption = "Pass Frequency (Fp)",
    .fs1 = "1000",
    .edge2Caption = "Stop Frequency (Fs)",
    .fp1 = "2000",
    .edge2UnitVisible = true,
    .rows45Visible = false,
    .atten = "15",
    .amplitudesVisible = true,
    .mode = "1",
    .modeEnabled = true,
    .fitFpVisible = true,
    .butterCaption = "Butterworth",
    .selectsButter = false,
    .chebyVisible = true,
    .rippleButter = kRippleButterworth,
    .rippleCheby = 9,
    .image = 1,
};
const Preset kHighPass{
    .edge1Caption = "Stop Frequency (Fs)",
    .fs1 = "500",
    .edge2Caption = "Pass Frequency (Fp)",
    .fp1 = "1000",
    .edge2UnitVisible = true,
    .rows45Visible = false,
    .atten = "15",
    .amplitudesVisible = true,
    .mode = "3",
    .modeEnabled = false,
    .fitFpVisible = true,
    .butterCaption = "Butterworth",
    .selectsButter = false,
    .chebyVisible = true,
    .rippleButter = kRippleButterworth,
    .rippleCheby = 9,
    .image = 2,
};
// Band-pass alone gives Chebyshev item 13 (".5"); low-pass, high-pass and notch give item 9
// (".1").
const Preset kBandPass{
    .edge1Caption = "First Stop Frequency(Fs1)",
    .fs1 = "800",
    .edge2Caption = "First Pass Frequency(Fp1)",
    .fp1 = "900",
    .edge2UnitVisible = true,
    .edge3Caption = "Second Pass Frequency (Fp2)",
    .fp2 = "1000",
    .edge4Caption = "Second Stop Frequency(Fs2)",
    .fs2 = "5000",
    .rows45Visible = true,
    .atten = "25",
    .amplitudesVisible = true,
    .mode = "1",
    .modeEnabled = true,
    .fitFpVisible = false,
    .butterCaption = "Butterworth",
    .selectsButter = false,
    .chebyVisible = true,
    .rippleButter = kRippleButterworth,
    .rippleCheby = 13,
    .image = 3,
};
const Preset kNotch{
    .edge1Caption = "First Pass Frequency(Fp1)",
    .fs1 = "820",
    .edge2Caption = "First Stop Frequency(Fs1)",
    .fp1 = "980",
    .edge2UnitVisible = true,
    .edge3Caption = "Second Stop Frequency(Fs2)",
    .fp2 = "1100",
    .edge4Caption = "Second Pass Frequency (Fp2)",
    .fs2 = "1800",
    .rows45Visible = true,
    .atten = "20",
    .amplitudesVisible = true,
    .mode = "1",
    .modeEnabled = true,
    .fitFpVisible = false,
    .butterCaption = "Butterworth",
    .selectsButter = false,
    .chebyVisible = true,
    .rippleButter = kRippleButterworth,
    .rippleCheby = 9,
    .image = 4,
};
// All-pass sets no atten, fp2, fs2 or ripple item. Choosing it therefore leaves those inputs as
// they were, while it still forces Butterworth.
const Preset kAllPass{
    .edge1Caption = "Center Frequency(Fo)",
    .fs1 = "1000",
    .edge2Caption = "Q value",
    .fp1 = "0.707",
    .edge2UnitVisible = false,
    .rows45Visible = false,
    .amplitudesVisible = false,
    .mode = "4",
    .modeEnabled = false,
    .fitFpVisible = false,
    .butterCaption = "Design Paramenters",
    .selectsButter = true,
    .chebyVisible = false,
    .image = 5,
};

}  // namespace

const Preset& presetFor(FilterType type) {
    switch (type) {
        case FilterType::HighPass:
            return kHighPass;
        case FilterType::BandPass:
            return kBandPass;
        case FilterType::Notch:
            return kNotch;
        case FilterType::AllPass:
            return kAllPass;
        case FilterType::LowPass:
        // None shares the low-pass entry here, but applyType and applyResponse return before
        // asking for it.
        case FilterType::None:
            break;
    }
    return kLowPass;
}

void applyType(DesignInputs& in, FilterType type) {
    in.type = type;
    // Choosing no type records it and leaves every field as typed.
    if (type == FilterType::None) return;
    const Preset& p = presetFor(type);
    in.fs1 = p.fs1;
    in.fp1 = p.fp1;
    // Only optional preset entries that are set overwrite, so low- and high-pass keep whatever
    // rows 4 and 5 held.
    if (p.fp2) in.fp2 = *p.fp2;
    if (p.fs2) in.fs2 = *p.fs2;
    if (p.atten) in.atten = *p.atten;
    in.mode = p.mode;
    if (p.selectsButter) in.response = Response::Butterworth;
    // Read after any forced Butterworth. Band-pass under Chebyshev selects item 13 (".5"), and
    // under Butterworth item 15 (".7").
    const auto ripple = in.response == Response::Butterworth ? p.rippleButter : p.rippleCheby;
    if (ripple) in.ripple = kRippleTexts[static_cast<std::size_t>(*ripple)];
}

void applyResponse(DesignInputs& in, Response response) {
    in.response = response;
    if (response == Response::Butterworth) {
        in.ripple = kRippleTexts[kRippleButterworth];
        return;
    }
    // Chebyshev takes the item the type's preset gives it; all-pass and no type give none.
    if (in.type == FilterType::None) return;
    if (const auto ripple = presetFor(in.type).rippleCheby)
        in.ripple = kRippleTexts[static_cast<std::size_t>(*ripple)];
}

// Exact text match over the 39 items, so "0.5" finds nothing while ".5" gives 13.
std::optional<int> rippleIndex(std::string_view text) {
    for (std::size_t i = 0; i < kRippleTexts.size(); ++i)
        if (kRippleTexts[i] == text) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace zqf
