/*
 * Chooses, at each begin, the parallel-port writer to use: the ppdev writer when its device
 * exists, else the raw I/O writer. m_active points at the chosen one, and write, end and target
 * forward to it; it is null before begin, after end and after a failed begin, when writes fail
 * with EBADF.
 */
#include "port/system_port.h"

#include <cerrno>

#include "port/port_messages.h"

namespace zqf {

SystemPortWriter::SystemPortWriter(PortSystem& system, std::string device)
    : m_system(system), m_device(device), m_ppdev(system, std::move(device)), m_raw(system) {}

std::optional<PortFailure> SystemPortWriter::begin() {
    end();
    if (m_system.exists(m_device.c_str())) {
        // The device is there: its own failure (permission, busy) is the one to report.
        if (auto failure = m_ppdev.begin()) return failure;
        m_active = &m_ppdev;
        return std::nullopt;
    }
    if (auto failure = m_raw.begin())
        return PortFailure{noPortFailure(m_device, m_raw.lastError())};
    m_active = &m_raw;
    return std::nullopt;
}

std::optional<PortFailure> SystemPortWriter::write(const ChipLines& lines) {
    if (!m_active) return PortFailure{writeFailure(target(), EBADF)};
    return m_active->write(lines);
}

void SystemPortWriter::end() {
    if (m_active) m_active->end();
    m_active = nullptr;
}

std::string SystemPortWriter::target() const {
    return m_active ? m_active->target() : "the parallel port";
}

}  // namespace zqf
