// The two DB25-to-chip wiring tables and which one fits the selected part.
#pragma once

#include <array>
#include <string_view>

#include "chip/chip_lines.h"
#include "state/globalvariables.h"

namespace zqf {

struct PinTable {
    std::string_view formName;     // FormPinConn1 or Form2PinConn
    std::string_view chipHeading;  // heading of the chip column
    // DB25 pins 2 to 8 carry data bits 0 to 6: the signals of kLineNames (chip_lines.h), WR,
    // D0, D1, A0, A1, A2, A3.
    std::array<int, 7> chipPins;
};

inline constexpr std::string_view kDb25Heading = "Pin# of DB25";
inline constexpr std::array<int, 7> kDb25Pins{2, 3, 4, 5, 6, 7, 8};

const PinTable& zqf317PinTable();
const PinTable& zqf318319PinTable();

// The table of the selected part; ZQF317's while no part is selected.
const PinTable& pinTableFor(const Globalvariables& g);

}  // namespace zqf
