/*
 * Turns a design's stages into a ChipCascade and describes the result. buildCascade first marks
 * each RealPole as external and has placeInBuildOrder give every other section the next free slot.
 * It then fills the chips and RC stages to match that placement. It sets the order last, because
 * defaultOrder reads both the placement and the external stages. sectionAt and cascadeSummary only
 * read a finished cascade.
 */
#include "chip/chip_cascade.h"

namespace zqf {

std::string slotName(const Placement& p) {
    if (!p.on) return "external";
    // Chip indices start at 0 but names start at 1, so chip 1 slot B is written "2B".
    return std::to_string(p.on->chip + 1) + (p.on->slot == Slot::A ? "A" : "B");
}

std::vector<Placement> placeInBuildOrder(const std::vector<bool>& external) {
    std::vector<Placement> placement;
    int placed = 0;
    for (std::size_t i = 0; i < external.size(); ++i) {
        Placement p{static_cast<int>(i), std::nullopt};
        if (!external[i]) {
            // `placed` counts only chip sections. For external {false, true, false, false}:
            // section 0 goes to 1A, section 1 is external, section 2 goes to 1B and section 3 goes
            // to 2A.
            p.on = ChipSlot{placed / 2, placed % 2 == 0 ? Slot::A : Slot::B};
            ++placed;
        }
        placement.push_back(p);
    }
    return placement;
}

ChipCascade buildCascade(Part part, std::optional<double> fclk,
                         const std::vector<DesignStage>& stages, const RcSeries& series) {
    ChipCascade c;
    c.part = part;
    c.fclk = fclk;
    std::vector<bool> external;
    // Only a RealPole counts as external, so the placement and the variant held in each stage
    // always agree.
    for (const DesignStage& s : stages) external.push_back(std::holds_alternative<RealPole>(s));
    c.placement = placeInBuildOrder(external);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (const auto* pole = std::get_if<RealPole>(&stages[i])) {
            c.external.push_back(rcStage(static_cast<int>(i), pole->kind, pole->fo, series));
            continue;
        }
        // The dereference holds because every non-RealPole stage was given a slot in the placement
        // just built.
        const ChipSlot at = *c.placement[i].on;
        const auto chipIndex = static_cast<std::size_t>(at.chip);
        // Chips grow as their first slot is reached; with an odd number of chip sections, the last
        // chip's B stays empty.
        if (c.chips.size() <= chipIndex) c.chips.resize(chipIndex + 1);
        ChipProgram& chip = c.chips[chipIndex];
        (at.slot == Slot::A ? chip.a : chip.b) = std::get<SectionCodes>(stages[i]);
    }
    // This must come after placement and external are complete, since defaultOrder reads both.
    c.order = defaultOrder(c);
    return c;
}

ChipCascade singleChip(Part part, std::optional<double> fclk, const ProgramCodes& codes) {
    ChipCascade c;
    c.part = part;
    c.fclk = fclk;
    c.chips = {ChipProgram{codes.a, codes.b}};
    // The two filters count as sections 0 and 1, in slots 1A and 1B, with no external stage.
    c.placement = placeInBuildOrder({false, false});
    c.order = defaultOrder(c);
    return c;
}

std::optional<int> sectionAt(const ChipCascade& c, ChipSlot slot) {
    for (const Placement& p : c.placement)
        if (p.on == slot) return p.section;
    return std::nullopt;
}

std::vector<int> defaultOrder(const ChipCascade& c) {
    std::vector<int> order;
    // This appends the matching RC stages in the design's order.
    const auto stagesAt = [&](StagePosition position) {
        for (const RcStage& s : c.external)
            if (s.position == position) order.push_back(s.section);
    };
    stagesAt(StagePosition::First);
    // The placement follows the design's order, and slots were handed out in that same order, so
    // this lists the chip sections in build order.
    for (const Placement& p : c.placement)
        if (p.on) order.push_back(p.section);
    stagesAt(StagePosition::Last);
    return order;
}

std::string cascadeSummary(const ChipCascade& c) {
    std::size_t sections = 0;
    for (const Placement& p : c.placement) sections += p.on ? 1u : 0u;
    // One stage gives "RC stage", three give "3 RC stages" and none gives the empty text.
    const std::string rc = c.external.size() == 1 ? "RC stage"
                           : c.external.size() > 1
                               ? std::to_string(c.external.size()) + " RC stages"
                               : "";
    if (c.chips.empty()) return rc.empty() ? "no chip" : "no chip: " + rc + " only";
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // For example, 3 placed sections on 2 chips with one RC stage gives "3 sections on 2 chips +
    // RC stage".
    std::string text =
        count(sections, "section", "sections") + " on " + count(c.chips.size(), "chip", "chips");
    return rc.empty() ? text : text + " + " + rc;
}

}  // namespace zqf
