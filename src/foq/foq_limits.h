// The Fo and Q screen's note on the selected part's limits: whether a section's clock or centre
// frequency lies beyond the rows of the limit table that its mode and Q code bind, compared in
// Hz as the note prints the limits. A note, not a box: the screen's sequence of boxes stays as it
// is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/globalvariables.h"

namespace zqf {

struct LimitedSection {
    std::string_view name;  // "A" or "B"
    std::int16_t mode = 0;
    float fclkHz = 0.0f;  // as typed, before any switched-capacitor correction
    float foHz = 0.0f;
    std::int16_t nQ = 0;  // the Q code the section gets
};

// The highest clock (Hz, a Single) `part` takes for a section of `mode` with Q code `nQ`
// without a note: the lowest clock limit among the rows that bind it; nullopt when no row binds or
// the code lies beyond the table (the clock changes no note then).
std::optional<double> sectionClockLimitHz(Part part, std::int16_t mode, std::int16_t nQ);

// nullopt when the section lies within the limits, or when no part is selected.
std::optional<std::string> partLimitWarning(const LimitedSection& section,
                                            const Globalvariables& g);

}  // namespace zqf
