// From checked codes to what goes on the port's data register.
//
// A program byte is 8 x address + 2 x data + 1: bit 0 the write strobe WR (1 at rest), bits 1
// and 2 the data bits D0 and D1, bits 3 to 6 the address A0 to A3 (A3 picks Filter B), bit 7 0.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "port/port_writer.h"
#include "program/send_checks.h"

namespace zqf {

// The 2-bit mode field at address 0 (8): mode - 1 with its two bits exchanged, so mode 1, 2,
// 3, 4 give 0, 2, 1, 3. Mode 0 has no mode field of its own; it is sent as mode 2 (D0 = 0,
// D1 = 1).
int modeField(int mode);

// The mode a mode field stands for: 0, 1, 2, 3 give 1, 3, 2, 4.
int modeOfField(int field);

std::uint8_t programByte(int address, int data);

// Addresses 0 to 15: the mode field, N_F bits 0-1, 2-3, 4-5 and N_Q bits 0-1, 2-3, 4-5, 6-7,
// of Filter A, then of Filter B.
std::array<std::uint8_t, 16> programBytes(const ProgramCodes& codes);

// Each byte strobed: the byte (WR high), the byte with bit 0 cleared (WR low), the byte again;
// 48 writes to the data port.
std::vector<PortWrite> strobedWrites(const std::array<std::uint8_t, 16>& bytes);

}  // namespace zqf
