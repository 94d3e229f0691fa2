#include "design/presets.h"

namespace zqf {
namespace {

// Captions are exact, spacing included: "Pass Frequency (Fp)" here has one space where the
// screen's definition has two.
const Preset kLowPass{"Pass Frequency (Fp)",
                      "1000",
                      "Stop Frequency (Fs)",
                      "2000",
                      true,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      false,
                      "15",
                      true,
                      "1",
                      true,
                      true,
                      "Butterworth",
                      false,
                      true,
                      kRippleButterworth,
                      9,
                      1};
const Preset kHighPass{"Stop Frequency (Fs)",
                       "500",
                       "Pass Frequency (Fp)",
                       "1000",
                       true,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       false,
                       "15",
                       true,
                       "3",
                       false,
                       true,
                       "Butterworth",
                       false,
                       true,
                       kRippleButterworth,
                       9,
                       2};
const Preset kBandPass{"First Stop Frequency(Fs1)",
                       "800",
                       "First Pass Frequency(Fp1)",
                       "900",
                       true,
                       "Second Pass Frequency (Fp2)",
                       "1000",
                       "Second Stop Frequency(Fs2)",
                       "5000",
                       true,
                       "25",
                       true,
                       "1",
                       true,
                       false,
                       "Butterworth",
                       false,
                       true,
                       kRippleButterworth,
                       13,
                       3};
const Preset kNotch{"First Pass Frequency(Fp1)",
                    "820",
                    "First Stop Frequency(Fs1)",
                    "980",
                    true,
                    "Second Stop Frequency(Fs2)",
                    "1100",
                    "Second Pass Frequency (Fp2)",
                    "1800",
                    true,
                    "20",
                    true,
                    "1",
                    true,
                    false,
                    "Butterworth",
                    false,
                    true,
                    kRippleButterworth,
                    9,
                    4};
const Preset kAllPass{"Center Frequency(Fo)",
                      "1000",
                      "Q value",
                      "0.707",
                      false,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      false,
                      std::nullopt,
                      false,
                      "4",
                      false,
                      false,
                      "Design Paramenters",
                      true,
                      false,
                      std::nullopt,
                      std::nullopt,
                      5};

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
        case FilterType::None:
            break;
    }
    return kLowPass;
}

void applyType(DesignInputs& in, FilterType type) {
    in.type = type;
    if (type == FilterType::None) return;
    const Preset& p = presetFor(type);
    in.fs1 = p.fs1;
    in.fp1 = p.fp1;
    if (p.fp2) in.fp2 = *p.fp2;
    if (p.fs2) in.fs2 = *p.fs2;
    if (p.atten) in.atten = *p.atten;
    in.mode = p.mode;
    if (p.selectsButter) in.response = Response::Butterworth;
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

std::optional<int> rippleIndex(std::string_view text) {
    for (std::size_t i = 0; i < kRippleTexts.size(); ++i)
        if (kRippleTexts[i] == text) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace zqf
