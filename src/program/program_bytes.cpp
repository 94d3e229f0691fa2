#include "program/program_bytes.h"

namespace zqf {

int modeField(int mode) {
    constexpr std::array<int, 5> fieldOfMode{2, 0, 2, 1, 3};  // index = mode 0 to 4
    return fieldOfMode.at(static_cast<std::size_t>(mode));
}

int modeOfField(int field) {
    constexpr std::array<int, 4> modeOf{1, 3, 2, 4};
    return modeOf.at(static_cast<std::size_t>(field));
}

std::uint8_t programByte(int address, int data) {
    return static_cast<std::uint8_t>(8 * address + 2 * data + 1);
}

std::array<std::uint8_t, 16> programBytes(const ProgramCodes& codes) {
    std::array<std::uint8_t, 16> bytes{};
    const std::array<SectionCodes, 2> sections{codes.a, codes.b};
    for (int s = 0; s < 2; ++s) {
        const SectionCodes& c = sections[static_cast<std::size_t>(s)];
        const int base = 8 * s;  // A3
        std::array<int, 8> data{modeField(c.mode), c.nf & 3,       (c.nf >> 2) & 3,
                                (c.nf >> 4) & 3,   c.nq & 3,       (c.nq >> 2) & 3,
                                (c.nq >> 4) & 3,   (c.nq >> 6) & 3};
        for (int a = 0; a < 8; ++a)
            bytes[static_cast<std::size_t>(base + a)] =
                programByte(base + a, data[static_cast<std::size_t>(a)]);
    }
    return bytes;
}

std::vector<PortWrite> strobedWrites(const std::array<std::uint8_t, 16>& bytes) {
    std::vector<PortWrite> writes;
    writes.reserve(48);
    for (const std::uint8_t b : bytes) {
        const std::uint32_t low = b & ~1u;
        writes.push_back({kParallelDataPort, b});
        writes.push_back({kParallelDataPort, low});
        writes.push_back({kParallelDataPort, b});
    }
    return writes;
}

}  // namespace zqf
