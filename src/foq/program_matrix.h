// The program matrix: the stored modes and codes as the chip's 16 programming addresses, each
// with its two data bits D0 and D1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/globalvariables.h"

namespace zqf {

// List2 of the matrix: A3 A2 A1 A0 of addresses 0 to 15 (the first row carries a trailing space).
inline constexpr std::array<std::string_view, 16> kMatrixAddressRows = {
    "   0   0   0   0 ", "   0   0   0   1", "   0   0   1   0", "   0   0   1   1",
    "   0   1   0   0",  "   0   1   0   1", "   0   1   1   0", "   0   1   1   1",
    "   1   0   0   0",  "   1   0   0   1", "   1   0   1   0", "   1   0   1   1",
    "   1   1   0   0",  "   1   1   0   1", "   1   1   1   0", "   1   1   1   1"};

// The row of a section's mode address: the mode field exactly as Send writes it (address_map.h:
// mode - 1 with its bits exchanged, mode 0 as mode 2). A mode outside 0 to 4 has no field
// value; it gets "  ?  ?" so the fault shows and every later row keeps its own address.
std::string matrixModeRow(std::int16_t mode);

// The 16 data-bit rows (listfill), Filter A's addresses 0 to 7 then Filter B's 8 to 15, laid
// out by the chip's address map. Every row shows the low bits of the code's two's complement:
// N_F bits 0 to 5, N_Q bits 0 to 6, whatever the values.
std::vector<std::string> programMatrix(const Globalvariables& g);

}  // namespace zqf
