// The chip's address map: which code field sits at which of the 16 programming addresses and
// in which bits. The program bytes, the chip model and the program matrix all read it here.
#pragma once

#include <array>
#include <optional>

#include "chip/chip_lines.h"

namespace zqf {

enum class CodeField { Mode, Nf, Nq };

// One address of a section: `bits` bits of `field` from bit `firstBit`, D0 the lower.
struct AddressSlot {
    CodeField field;
    int firstBit;
    int bits;  // 2, or 1 where D1 is not used (N_Q has seven bits)
};

inline constexpr int kAddressesPerSection = 8;
inline constexpr int kAddressCount = 16;

// Filter A at addresses 0 to 7, Filter B at 8 to 15 (A3 set); the same layout in both.
inline constexpr std::array<AddressSlot, kAddressesPerSection> kSectionSlots = {{
    {CodeField::Mode, 0, 2},
    {CodeField::Nf, 0, 2},
    {CodeField::Nf, 2, 2},
    {CodeField::Nf, 4, 2},
    {CodeField::Nq, 0, 2},
    {CodeField::Nq, 2, 2},
    {CodeField::Nq, 4, 2},
    {CodeField::Nq, 6, 1},
}};

// The 2-bit mode field: mode - 1 with its two bits exchanged, so mode 1, 2, 3, 4 give 0, 2, 1,
// 3; chips on real boards are programmed so. Mode 0 has no field of its own and is sent as
// mode 2. nullopt for any other mode.
std::optional<int> modeField(int mode);

// The mode a mode field stands for: 0, 1, 2, 3 give 1, 3, 2, 4.
int modeOfField(int field);

// A section's values as the chip holds them: the mode field (not the mode), N_F and N_Q.
struct FieldValues {
    int modeField = 0;
    int nf = 0;
    int nq = 0;
};

// The slot's data bits of `values` (D0 = bit 0, D1 = bit 1). Negative values give the low
// bits of their two's complement.
int slotData(const AddressSlot& slot, const FieldValues& values);

// The inverse: the section's values read from the data held at its eight addresses.
FieldValues fieldsOfData(const std::array<int, kAddressesPerSection>& data);

// The lines that present `data` (0 to 3) at `address` with WR as given.
ChipLines linesAt(int address, int data, bool wr);

}  // namespace zqf
