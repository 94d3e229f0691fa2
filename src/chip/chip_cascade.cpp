#include "chip/chip_cascade.h"

namespace zqf {

std::string slotName(const Placement& p) {
    if (!p.on) return "external";
    return std::to_string(p.on->chip + 1) + (p.on->slot == Slot::A ? "A" : "B");
}

std::optional<int> sectionAt(const ChipCascade& c, ChipSlot slot) {
    for (const Placement& p : c.placement)
        if (p.on == slot) return p.section;
    return std::nullopt;
}

std::string cascadeSummary(const ChipCascade& c) {
    std::size_t sections = 0;
    for (const Placement& p : c.placement) sections += p.on ? 1u : 0u;
    const std::string rc = c.external.size() == 1   ? "RC stage"
                           : c.external.size() > 1 ? std::to_string(c.external.size()) +
                                                          " RC stages"
                                                    : "";
    if (c.chips.empty()) return rc.empty() ? "no chip" : "no chip: " + rc + " only";
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = count(sections, "section", "sections") + " on " +
                       count(c.chips.size(), "chip", "chips");
    return rc.empty() ? text : text + " + " + rc;
}

}  // namespace zqf
