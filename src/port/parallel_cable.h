// How the cable puts the chip's lines on the parallel port's DB25 data byte: bit 0 WR, bits 1
// and 2 D0 and D1, bits 3 to 6 A0 to A3, bit 7 unused and kept 0. Only the parallel back ends
// speak bytes.
#pragma once

#include <cstdint>

#include "chip/chip_lines.h"

namespace zqf {

// The data register of the PC's first parallel port.
inline constexpr std::uint16_t kParallelDataPort = 888;

std::uint8_t parallelDataByte(const ChipLines& lines);

// The lines a data byte drives (bit 7 is not connected).
ChipLines linesOfDataByte(std::uint8_t byte);

}  // namespace zqf
