/*
 * Simulates the chip's register file from the line states a port drives. Each apply numbers the
 * write and checks its address. It then compares the lines with the previous state, logging
 * violations, and latches the previous address and data on a rising WR. Because apply compares
 * against the stored bus, writes must arrive in the order they were driven. section reads back one
 * filter's eight registers and decodes them through the address map.
 */
#include "chip/chip_model.h"

#include "chip/address_map.h"

namespace zqf {
namespace {

bool sameAddressAndData(const ChipLines& x, const ChipLines& y) {
    return x.a == y.a && x.d0 == y.d0 && x.d1 == y.d1;
}

std::string describe(const ChipLines& l) {
    return "A " + std::to_string(l.a) + ", D0 " + std::to_string(int(l.d0)) + ", D1 " +
           std::to_string(int(l.d1)) + ", WR " + std::to_string(int(l.wr));
}

}  // namespace

void ChipModel::apply(const ChipLines& lines) {
    // The counter advances before use, so messages number writes from 1.
    const std::size_t n = ++m_count;
    const std::string where = "write " + std::to_string(n) + " (" + describe(lines) + ")";
    if (lines.a >= kAddressCount) m_violations.push_back(where + " sets bits beyond A3");
    if (m_bus) {
        const ChipLines before = *m_bus;
        // Either side low covers the falling edge, a held-low strobe and the rising edge. Changing
        // address or data as WR rises is therefore also reported.
        const bool strobing = !before.wr || !lines.wr;
        if (strobing && !sameAddressAndData(before, lines))
            m_violations.push_back(where + " changes address or data while WR is low");
        // The latch uses the lines as they were before this write, not the new ones.
        if (!before.wr && lines.wr) {
            // Rising edge: the lines as they stood during the pulse are latched.
            m_regs[before.a & 0xF] = int(before.d0) | int(before.d1) << 1;
        }
    }
    // On the first write there is no earlier state, so nothing is compared or latched.
    m_bus = lines;
}

std::optional<SectionCodes> ChipModel::section(int filter) const {
    // Filter B's registers start one section's span of addresses after filter A's.
    const int base = kAddressesPerSection * filter;
    std::array<int, kAddressesPerSection> data{};
    for (int k = 0; k < kAddressesPerSection; ++k) {
        const auto r = reg(base + k);
        // A single unwritten register leaves the whole section unknown.
        if (!r) return std::nullopt;
        data[static_cast<std::size_t>(k)] = *r;
    }
    const FieldValues v = fieldsOfData(data);
    return SectionCodes{modeOfField(v.modeField), v.nf, v.nq};
}

}  // namespace zqf
