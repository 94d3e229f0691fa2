#include "port/parallel_cable.h"

namespace zqf {

std::uint8_t parallelDataByte(const ChipLines& lines) {
    return static_cast<std::uint8_t>(((lines.a & 0xF) << 3) | (int(lines.d1) << 2) |
                                     (int(lines.d0) << 1) | int(lines.wr));
}

ChipLines linesOfDataByte(std::uint8_t byte) {
    return ChipLines{.wr = (byte & 1) != 0,
                     .d0 = (byte & 2) != 0,
                     .d1 = (byte & 4) != 0,
                     .a = static_cast<std::uint8_t>((byte >> 3) & 0xF)};
}

}  // namespace zqf
