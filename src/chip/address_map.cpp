/*
 * Converts between a section's field values and the 2-bit data held at its eight programming
 * addresses, following the kSectionSlots layout. slotData cuts one slot's bits out of a field, and
 * fieldsOfData ORs each address's bits back into place. The mode helpers map a mode to its
 * bit-swapped field and back, and static_asserts tie the N_F and N_Q ranges to the bits the layout
 * gives them.
 */
#include "chip/address_map.h"

#include <cstdint>

#include "chip/program_codes.h"

namespace zqf {
namespace {

// Returns a reference so that fieldsOfData can OR bits into the chosen field; Nq reaches the
// return after the switch.
int& fieldOf(FieldValues& v, CodeField f) {
    switch (f) {
        case CodeField::Mode:
            return v.modeField;
        case CodeField::Nf:
            return v.nf;
        case CodeField::Nq:
            break;
    }
    return v.nq;
}

// 2 bits give 0b11 and 1 bit gives 0b1.
int mask(int bits) { return (1 << bits) - 1; }

// The fields' ranges and the bits the address map gives them cannot drift apart.
constexpr int bitsOf(CodeField field) {
    int bits = 0;
    for (const AddressSlot& s : kSectionSlots) bits += s.field == field ? s.bits : 0;
    return bits;
}
// N_F's three 2-bit slots make 6 bits, so 0 to 63; N_Q's slots make 2 + 2 + 2 + 1 = 7 bits, so 0
// to 127.
static_assert(kNfField.min == 0 && kNfField.max == (1 << bitsOf(CodeField::Nf)) - 1);
static_assert(kNqField.min == 0 && kNqField.max == (1 << bitsOf(CodeField::Nq)) - 1);

}  // namespace

std::optional<int> modeField(int mode) {
    // Mode 0 shares mode 2's field.
    constexpr std::array<int, 5> fieldOfMode{2, 0, 2, 1, 3};  // index = mode 0 to 4
    if (mode < 0 || mode > 4) return std::nullopt;
    return fieldOfMode[static_cast<std::size_t>(mode)];
}

int modeOfField(int field) {
    constexpr std::array<int, 4> modeOf{1, 3, 2, 4};
    // at() throws std::out_of_range for a field outside 0 to 3.
    return modeOf.at(static_cast<std::size_t>(field));
}

int slotData(const AddressSlot& slot, const FieldValues& values) {
    // A copy is made because fieldOf takes a non-const reference.
    FieldValues v = values;
    // An arithmetic shift keeps the two's complement bits of negative values.
    return (fieldOf(v, slot.field) >> slot.firstBit) & mask(slot.bits);
}

FieldValues fieldsOfData(const std::array<int, kAddressesPerSection>& data) {
    FieldValues v;
    for (std::size_t k = 0; k < kSectionSlots.size(); ++k) {
        const AddressSlot& slot = kSectionSlots[k];
        // Each address's data is masked to the slot's width before shifting, so extra data bits
        // cannot reach a neighbouring field bit. Example: N_Q data 3, 3, 3, 1 rebuilds 127.
        fieldOf(v, slot.field) |= (data[k] & mask(slot.bits)) << slot.firstBit;
    }
    return v;
}

ChipLines linesAt(int address, int data, bool wr) {
    // Only the low four address bits reach A, one value per each of the 16 addresses.
    return ChipLines{.wr = wr,
                     .d0 = (data & 1) != 0,
                     .d1 = (data & 2) != 0,
                     .a = static_cast<std::uint8_t>(address & 0xF)};
}

}  // namespace zqf
