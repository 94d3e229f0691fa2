/*
 * Turns a part's codes into port writes: programLines fills in the data for each address, section
 * A's slots first and then section B's, and strobedWrites turns each address into three writes.
 */
#include "program/program_bytes.h"

namespace zqf {

std::array<ChipLines, kAddressCount> programLines(const ProgramCodes& codes) {
    std::array<ChipLines, kAddressCount> lines{};
    const std::array<SectionCodes, 2> sections{codes.a, codes.b};
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const SectionCodes& c = sections[s];
        // The checks admit modes 0 to 4 only, each of which has a field.
        const FieldValues values{modeField(c.mode).value_or(0), c.nf, c.nq};
        for (std::size_t k = 0; k < kSectionSlots.size(); ++k) {
            const int address = static_cast<int>(s * kSectionSlots.size() + k);
            lines[static_cast<std::size_t>(address)] =
                linesAt(address, slotData(kSectionSlots[k], values), true);
        }
    }
    return lines;
}

std::vector<ChipLines> strobedWrites(const std::array<ChipLines, kAddressCount>& addresses) {
    std::vector<ChipLines> writes;
    writes.reserve(3 * addresses.size());
    for (const ChipLines& rest : addresses) {
        ChipLines low = rest;
        low.wr = false;
        // WR high, then low, then high again latches the data on the rising edge; asProgram
        // recognises exactly this triple.
        writes.insert(writes.end(), {rest, low, rest});
    }
    return writes;
}

}  // namespace zqf
