/*
 * Keeps chip 1's program in the six Integer codes with the whole cascade beside them, and reads
 * any chip's program back by its index.
 */
#include "state/stored_codes.h"

#include <algorithm>

namespace zqf {

void storeCascade(Globalvariables& g, ChipCascade cascade) {
    // at(0) throws on an empty cascade, and value() throws if chip 1 has no program; both happen
    // before any field changes.
    const ProgramCodes chip1 = programOf(cascade.chips.at(0)).value();
    const auto integer = [](int v) { return static_cast<std::int16_t>(v); };
    g.ModeA = integer(chip1.a.mode);
    g.NRatioA = integer(chip1.a.nf);
    g.NQA = integer(chip1.a.nq);
    g.ModeB = integer(chip1.b.mode);
    g.NRatioB = integer(chip1.b.nf);
    g.NQB = integer(chip1.b.nq);
    g.cascade = std::move(cascade);
}

std::optional<ProgramCodes> storedProgram(const Globalvariables& g, int index) {
    // Index 0 reads the six codes, not the cascade, so a refused Fo and Q run's modes appear here.
    if (index == 0) return ProgramCodes{{g.ModeA, g.NRatioA, g.NQA}, {g.ModeB, g.NRatioB, g.NQB}};
    if (index < 0 || index >= storedChipCount(g)) return std::nullopt;
    return programOf(g.cascade.chips[static_cast<std::size_t>(index)]);
}

int storedChipCount(const Globalvariables& g) {
    // An empty cascade still counts as one chip, the six codes.
    return std::max(1, static_cast<int>(g.cascade.chips.size()));
}

}  // namespace zqf
