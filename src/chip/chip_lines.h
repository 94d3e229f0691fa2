// The chip's seven programming lines as one write sets them: everything a port must drive.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zqf {

struct ChipLines {
    bool wr = true;      // write strobe, high at rest; the chip latches as it rises
    bool d0 = false;     // data, lower bit of the pair
    bool d1 = false;     // data, higher bit of the pair
    std::uint8_t a = 0;  // address A0 to A3 (0 to 15); A3 selects Filter B
    bool operator==(const ChipLines&) const = default;
};

// The seven lines in the order the cable, the pin tables and pin maps list them.
inline constexpr std::array<std::string_view, 7> kLineNames = {"WR", "D0", "D1", "A0",
                                                               "A1", "A2", "A3"};

}  // namespace zqf
