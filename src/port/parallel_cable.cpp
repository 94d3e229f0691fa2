#include "port/parallel_cable.h"

namespace zqf {

// The cable wires the lines to data bits 0 to 6 in the order of kLineNames.
std::uint8_t parallelDataByte(const ChipLines& lines) {
    const std::array<bool, 7> levels = lineLevels(lines);
    unsigned byte = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) byte |= unsigned{levels[i]} << i;
    return static_cast<std::uint8_t>(byte);
}

ChipLines linesOfDataByte(std::uint8_t byte) {
    std::array<bool, 7> levels{};
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = (byte >> i) & 1;
    return linesOfLevels(levels);
}

}  // namespace zqf
