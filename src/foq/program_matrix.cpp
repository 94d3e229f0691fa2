/*
 * Builds the program matrix rows from the stored modes and codes. Each section walks
 * kSectionSlots: the mode slot comes from matrixModeRow, and every other slot shows its D0 and D1
 * from slotData. Filter A's rows come first, then Filter B's.
 */
#include "foq/program_matrix.h"

#include "chip/address_map.h"

namespace zqf {
namespace {

// Bit k of data as '1' or '0'; a negative code shows its two's-complement bits.
char bit(int data, int k) { return ((data >> k) & 1) != 0 ? '1' : '0'; }

// D0 and D1 of one address; a slot of one bit leaves D1 unused ("X").
std::string dataRow(const AddressSlot& slot, int data) {
    return std::string("  ") + bit(data, 0) + "  " + (slot.bits > 1 ? bit(data, 1) : 'X');
}

void appendSection(std::vector<std::string>& rows, std::int16_t mode, std::int16_t nRatio,
                   std::int16_t nQ) {
    // A mode with no field value puts 0 here, but that section's mode row still shows "  ?  ?"
    // through matrixModeRow.
    const FieldValues values{modeField(mode).value_or(0), nRatio, nQ};
    for (const AddressSlot& slot : kSectionSlots) {
        if (slot.field == CodeField::Mode)
            rows.push_back(matrixModeRow(mode));
        else
            rows.push_back(dataRow(slot, slotData(slot, values)));
    }
}

}  // namespace

std::string matrixModeRow(std::int16_t mode) {
    const auto field = modeField(mode);
    if (!field) return "  ?  ?";
    return dataRow(kSectionSlots[0], slotData(kSectionSlots[0], {.modeField = *field}));
}

std::vector<std::string> programMatrix(const Globalvariables& g) {
    std::vector<std::string> rows;
    rows.reserve(kAddressCount);
    appendSection(rows, g.ModeA, g.NRatioA, g.NQA);
    appendSection(rows, g.ModeB, g.NRatioB, g.NQB);
    return rows;
}

}  // namespace zqf
