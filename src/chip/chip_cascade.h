// The hardware a design is built on: chips in cascade on one clock, each programmed through the
// same data and address lines with its own write strobe, and the stages outside the chips.
// What is stored, sent, saved and exported.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chip/part.h"
#include "chip/program_codes.h"
#include "chip/rc_stage.h"

namespace zqf {

enum class Slot { A, B };

struct ChipSlot {
    int chip = 0;  // 0 is chip 1, the first programmed (WR1)
    Slot slot = Slot::A;
    bool operator==(const ChipSlot&) const = default;
};

// Where one section of a design went: a slot of a chip, or (nullopt) outside the chips.
struct Placement {
    int section = 0;  // index into the design's sections
    std::optional<ChipSlot> on;
    bool operator==(const Placement&) const = default;
};

// "1A", "1B", "2A", ...; "external" for a section outside the chips.
std::string slotName(const Placement& placement);

// Sections placed in the order they were built: each chip section takes the next free slot
// (chip 1 A, chip 1 B, chip 2 A, ...), each section marked external goes outside the chips.
std::vector<Placement> placeInBuildOrder(const std::vector<bool>& external);

// A real pole of a design, which no chip section makes.
struct RealPole {
    RcKind kind = RcKind::LowPass;
    double fo = 0;  // Hz
};

// One section of a design as the hardware takes it: a chip section's codes, or a real pole.
using DesignStage = std::variant<SectionCodes, RealPole>;

struct ChipCascade {
    Part part = Part::ZQF317;
    // The clock every chip runs on, Hz; nullopt when not known (codes alone) or when the two
    // filters of the Fo and Q screen were given clocks of their own.
    std::optional<double> fclk;
    std::vector<ChipProgram> chips;    // in programming order: WR1, WR2, ...
    std::vector<Placement> placement;  // one per section of the design, in the design's order
    std::vector<RcStage> external;     // the real poles, in the design's order
    // The sections from input to output (indices into the design's sections). By default the
    // chip sections in the order they were built, with each RC stage at the end its kind
    // takes (rcPosition).
    std::vector<int> order;
    bool operator==(const ChipCascade&) const = default;
};

// The cascade of a design's sections, in the order the design built them.
ChipCascade buildCascade(Part part, std::optional<double> fclk,
                         const std::vector<DesignStage>& stages, const RcSeries& series = {});

// One chip holding two filters of its own, as the Fo and Q screen and the programming screen's
// six codes give them.
ChipCascade singleChip(Part part, std::optional<double> fclk, const ProgramCodes& codes);

// The section placed in `slot`; nullopt for an empty slot.
std::optional<int> sectionAt(const ChipCascade& cascade, ChipSlot slot);

// The default order of `cascade`'s sections (see ChipCascade::order).
std::vector<int> defaultOrder(const ChipCascade& cascade);

// How many sections sit on how many chips: "3 sections on 2 chips + RC stage", "1 section on
// 1 chip", "no chip: RC stage only".
std::string cascadeSummary(const ChipCascade& cascade);

}  // namespace zqf
