#include "port/fault_injecting_port.h"

#include <cerrno>

#include "port/port_messages.h"

namespace zqf {

std::optional<PortFailure> FaultInjectingPort::begin() {
    if (m_fault.atBegin) return PortFailure{ppdevFailure(target(), EBUSY)};
    return m_inner.begin();
}

std::optional<PortFailure> FaultInjectingPort::write(std::uint16_t port, std::uint32_t value) {
    if (++m_writes == m_fault.atWrite) return PortFailure{writeFailure(target(), EIO)};
    return m_inner.write(port, value);
}

}  // namespace zqf
