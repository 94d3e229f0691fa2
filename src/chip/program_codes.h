// A chip's program as values: each slot's mode, N_F and N_Q, and the ranges the chip's fields
// hold. Every check of a code's range reads the limits here.
#pragma once

#include <optional>

namespace zqf {

// A whole-number range of a code, both ends included.
struct CodeRange {
    int min = 0;
    int max = 0;
    constexpr bool holds(double v) const { return v >= min && v <= max; }
};

// What the chip's fields take: mode 0 to 4 (0 runs as mode 2), N_F six bits, N_Q seven bits.
inline constexpr CodeRange kModeCodes{0, 4};
inline constexpr CodeRange kNfField{0, 63};
inline constexpr CodeRange kNqField{0, 127};
// The design screen warns about an N_F outside 1 to 63 (its Table 2 message), so the clocks
// offered for a design keep every N_F in this range; the Fo and Q screen takes the whole field.
inline constexpr CodeRange kNfDesigned{1, kNfField.max};

// One section's codes. As sent, they have passed the checks of Send (every value within the
// ranges above); as stored, they are whatever the screen computed, possibly beyond them.
struct SectionCodes {
    int mode = 0;
    int nf = 0;
    int nq = 0;
    bool operator==(const SectionCodes&) const = default;
};

// Filters A and B of one chip, as they are written to it.
struct ProgramCodes {
    SectionCodes a, b;
    bool operator==(const ProgramCodes&) const = default;
};

// One chip of a cascade: the sections placed in its slots A and B; a slot without a section
// of the design is empty.
struct ChipProgram {
    std::optional<SectionCodes> a, b;
    bool operator==(const ChipProgram&) const = default;
};

// What a chip is programmed with. A chip holding one section programs both filters with its
// codes, as a design of one section stores them; its output is Filter A's. nullopt for a chip
// without any section.
std::optional<ProgramCodes> programOf(const ChipProgram& chip);

}  // namespace zqf
