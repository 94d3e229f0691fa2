// The design screen's presets: what choosing a filter type or a response puts on the screen.
// One table of data, used by the screen and by zqfcalc alike.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "design/design_inputs.h"

namespace zqf {

// The 39 items of ListRipple, index 0 to 38.
inline constexpr std::array<std::string_view, 39> kRippleTexts = {
    ".01", ".02", ".03", ".04", ".05", ".06", ".07", ".08", ".09", ".1",  ".2",  ".3",  ".4",
    ".5",  ".6",  ".7",  ".8",  ".9",  "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7",
    "1.8", "1.9", "2.0", "2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9", "3.0"};

inline constexpr int kRippleOnActivation = 4;  // ".05"
inline constexpr int kRippleButterworth = 15;  // ".7"

struct Preset {
    std::string_view edge1Caption;  // row 2
    std::string_view fs1;           // txtFs1 text
    std::string_view edge2Caption;  // row 3
    std::string_view fp1;           // txtFp1 text
    bool edge2UnitVisible;          // unit of row 3
    std::optional<std::string_view> edge3Caption{}, fp2{}, edge4Caption{},
        fs2{};  // rows 4 and 5; nullopt: unchanged
    bool rows45Visible;
    std::optional<std::string_view> atten{};  // nullopt: unchanged
    bool amplitudesVisible;                   // Label2, txtAtten, Label1, ListRipple
    std::string_view mode;
    bool modeEnabled;
    bool fitFpVisible;               // CheckFp
    std::string_view butterCaption;  // OptButter
    bool selectsButter;              // All-pass selects OptButter
    bool chebyVisible;
    std::optional<int> rippleButter{},
        rippleCheby{};  // ListRipple index by response; nullopt: unset
    int image;          // 1 to 5: Image1 .. Image5
};

// The preset of a filter type (not None).
const Preset& presetFor(FilterType type);

// Choosing a type: its preset's texts, the forced Butterworth of All-pass, and the ripple item
// the preset selects for the response in force.
void applyType(DesignInputs& inputs, FilterType type);

// Choosing a response: Butterworth selects ".7" under any type; Chebyshev ".1" for low-pass,
// high-pass and notch, ".5" for band-pass, nothing otherwise.
void applyResponse(DesignInputs& inputs, Response response);

// Index of a ripple text in ListRipple, or nullopt.
std::optional<int> rippleIndex(std::string_view text);

}  // namespace zqf
