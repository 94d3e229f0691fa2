// From checked codes to the chip's lines, address by address, through the chip's address map.
#pragma once

#include <array>
#include <vector>

#include "chip/address_map.h"
#include "chip/chip_lines.h"
#include "program/send_checks.h"

namespace zqf {

// Addresses 0 to 15 at rest (WR high), each presenting its data: the mode field, N_F bits
// 0-1, 2-3, 4-5 and N_Q bits 0-1, 2-3, 4-5, 6, of Filter A, then of Filter B.
std::array<ChipLines, kAddressCount> programLines(const ProgramCodes& codes);

// Each address strobed: the lines, the same with WR low, the lines again; 48 writes.
std::vector<ChipLines> strobedWrites(const std::array<ChipLines, kAddressCount>& addresses);

}  // namespace zqf
