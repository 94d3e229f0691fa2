/*
 * Replays port writes into a model of the chip: each write is checked against the strobe rules,
 * and on the low-to-high edge of WR the lines held during the pulse are stored in m_regs.
 */
#include "program/chip_model.h"

#include "program/program_bytes.h"

namespace zqf {
namespace {
constexpr std::uint32_t kWr = 1;
bool wrHigh(std::uint32_t v) { return (v & kWr) != 0; }
std::uint32_t addressAndData(std::uint32_t v) { return v & ~kWr; }
}  // namespace

void ChipModel::apply(const PortWrite& w) {
    const std::size_t n = ++m_count;
    const std::string where = "write " + std::to_string(n) + " (" + std::to_string(w.value) + ")";
    if (w.port != kParallelDataPort) {
        m_violations.push_back(where + " went to port " + std::to_string(w.port));
        return;
    }
    if (w.value > 0x7F) m_violations.push_back(where + " sets bits beyond A3");
    if (m_bus) {
        const std::uint32_t before = *m_bus;
        // A write is part of a strobe when WR was low before it or is low in it, so address and
        // data must stay put from the falling edge to the rising one.
        const bool strobing = !wrHigh(before) || !wrHigh(w.value);
        if (strobing && addressAndData(before) != addressAndData(w.value))
            m_violations.push_back(where + " changes address or data while WR is low");
        if (!wrHigh(before) && wrHigh(w.value)) {
            // Rising edge: the lines as they stood during the pulse are latched.
            const std::uint32_t held = before & 0x7F;
            // Bit 0 is WR, bits 1 and 2 are the data and bits 3 to 6 are the address: a held value
            // of 0x2A stores data 1 at address 5.
            m_regs[(held >> 3) & 0xF] = static_cast<int>((held >> 1) & 3);
        }
    }
    m_bus = w.value;
}

std::optional<SectionCodes> ChipModel::section(int filter) const {
    const int base = 8 * filter;
    std::array<int, 8> d{};
    for (int a = 0; a < 8; ++a) {
        const auto r = reg(base + a);
        if (!r) return std::nullopt;
        d[static_cast<std::size_t>(a)] = *r;
    }
    return SectionCodes{modeOfField(d[0]), d[1] | d[2] << 2 | d[3] << 4,
                        d[4] | d[5] << 2 | d[6] << 4 | d[7] << 6};
}

}  // namespace zqf
