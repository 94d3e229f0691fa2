// The chip's programming interface as the port drives it: 16 two-bit registers that latch
// the data lines for the address on the rising edge of WR. Replaying a Send's writes shows
// what the chip ends up holding, and any write that breaks the strobe protocol.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "port/port_writer.h"
#include "program/send_checks.h"

namespace zqf {

class ChipModel {
   public:
    void apply(const PortWrite& w);
    void replay(const std::vector<PortWrite>& writes) {
        for (const PortWrite& w : writes) apply(w);
    }

    // Data latched at an address 0 to 15, or nullopt when it was never written.
    std::optional<int> reg(int address) const {
        return m_regs.at(static_cast<std::size_t>(address));
    }
    // Mode (from the mode field), N_F and N_Q of filter 0 (A) or 1 (B); nullopt until all
    // eight of its addresses have been written.
    std::optional<SectionCodes> section(int filter) const;

    // One line per write that changed address or data while WR was low (or as it fell),
    // or that went anywhere but the data port, or set bit 7.
    const std::vector<std::string>& violations() const { return m_violations; }

   private:
    std::array<std::optional<int>, 16> m_regs{};
    std::optional<std::uint32_t> m_bus;  // the data register, unknown until first written
    std::vector<std::string> m_violations;
    std::size_t m_count = 0;
};

}  // namespace zqf
