// The only state that outlives a screen: the codes of both sections, the selected part's
// limit table and the screen the programming screen's Back leads to. All 0 at start. Beside
// them, the stored cascade of chips, whose chip 1 the six codes are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "chip/chip_cascade.h"
#include "chip/part.h"
#include "state/code_source.h"

namespace zqf {

struct Globalvariables {
    std::optional<Part> part;  // set with the limit tables when a part is selected
    float Pi = 0.0f;           // 3.14159 as a Single once a part is selected, not the exact pi
    std::int16_t NRatioA = 0;
    std::int16_t NRatioB = 0;
    std::int16_t NQA = 0;
    std::int16_t NQB = 0;
    std::int16_t ModeA = 0;
    std::int16_t ModeB = 0;
    // Limit rows 1 to 10 at indices 0 to 9, whole rad/s.
    std::array<std::int32_t, 10> FclkMax{};
    std::array<std::int32_t, 10> FoMax{};
    std::int16_t ScreenCode = 0;  // 0 main menu, 1 design screen, 2 Fo and Q screen
    // The stored cascade; written with the six codes by storeCascade (stored_codes.h), so they
    // are its chip 1. A refused Fo and Q run stores its two modes in the six codes alone.
    ChipCascade cascade;
    CodeSource codeSource;  // where the codes come from
};

// Values of ScreenCode.
enum ScreenCodeValue : std::int16_t { kScreenMainMenu = 0, kScreenDesign = 1, kScreenFoq = 2 };

}  // namespace zqf
