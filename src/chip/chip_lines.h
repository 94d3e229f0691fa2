// The chip's seven programming lines as one write sets them: everything a port must drive.
#pragma once

#include <cstdint>

namespace zqf {

struct ChipLines {
    bool wr = true;      // write strobe, high at rest; the chip latches as it rises
    bool d0 = false;     // data, lower bit of the pair
    bool d1 = false;     // data, higher bit of the pair
    std::uint8_t a = 0;  // address A0 to A3 (0 to 15); A3 selects Filter B
    bool operator==(const ChipLines&) const = default;
};

}  // namespace zqf
