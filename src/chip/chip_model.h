// The chip's programming interface as a port drives it: 16 two-bit registers that latch the
// data lines for the address on the rising edge of WR. Replaying a Send's writes shows what
// the chip ends up holding, and any write that breaks the strobe protocol.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chip/chip_lines.h"
#include "chip/program_codes.h"

namespace zqf {

class ChipModel {
   public:
    void apply(const ChipLines& lines);
    void replay(const std::vector<ChipLines>& writes) {
        for (const ChipLines& w : writes) apply(w);
    }

    // Data latched at an address 0 to 15, or nullopt when it was never written.
    std::optional<int> reg(int address) const {
        return m_regs.at(static_cast<std::size_t>(address));
    }
    // Mode (from the mode field), N_F and N_Q of filter 0 (A) or 1 (B); nullopt until all
    // eight of its addresses have been written.
    std::optional<SectionCodes> section(int filter) const;

    // One line per write that changed address or data while WR was low (or as it fell), or
    // that named an address beyond A3.
    const std::vector<std::string>& violations() const { return m_violations; }

   private:
    std::array<std::optional<int>, 16> m_regs{};
    std::optional<ChipLines> m_bus;  // the lines, unknown until first driven
    std::vector<std::string> m_violations;
    std::size_t m_count = 0;
};

}  // namespace zqf
