/*
 * Wraps another port writer and fails either the claim or one chosen write, passing everything
 * else on.
 */
#include "port/fault_injecting_port.h"

#include <cerrno>

#include "port/port_messages.h"

namespace zqf {

std::optional<PortFailure> FaultInjectingPort::begin() {
    if (m_fault.atBegin) return PortFailure{ppdevFailure(target(), EBUSY)};
    return m_inner.begin();
}

std::optional<PortFailure> FaultInjectingPort::write(const ChipLines& lines) {
    // The count starts at 1 on the first write, so atWrite 0 never matches.
    if (++m_writes == m_fault.atWrite) return PortFailure{writeFailure(target(), EIO)};
    return m_inner.write(lines);
}

}  // namespace zqf
