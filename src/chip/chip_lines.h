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

// Each line's level (true: high), in the order of kLineNames; A0 to A3 from the low four bits.
constexpr std::array<bool, 7> lineLevels(const ChipLines& l) {
    return {l.wr, l.d0, l.d1, (l.a & 1) != 0, (l.a & 2) != 0, (l.a & 4) != 0, (l.a & 8) != 0};
}

// The lines at the levels given in the order of kLineNames.
constexpr ChipLines linesOfLevels(const std::array<bool, 7>& v) {
    return {.wr = v[0],
            .d0 = v[1],
            .d1 = v[2],
            .a = static_cast<std::uint8_t>(v[3] | v[4] << 1 | v[5] << 2 | v[6] << 3)};
}

}  // namespace zqf
