#include "port/raw_io_port.h"

#include <cerrno>

#include "port/parallel_cable.h"
#include "port/port_messages.h"

namespace zqf {

RawIoPortWriter::~RawIoPortWriter() { end(); }

std::optional<PortFailure> RawIoPortWriter::begin() {
    end();
    m_checked = false;
    m_lastError = 0;
    if (const int r = m_system.ioperm(kParallelDataPort, 1, 1); r < 0) {
        m_lastError = -r;
        return PortFailure{rawIoFailure(m_lastError)};
    }
    m_permitted = true;
    return std::nullopt;
}

std::optional<PortFailure> RawIoPortWriter::write(const ChipLines& lines) {
    if (!m_permitted || lines.a > 0xF)
        return PortFailure{writeFailure(target(), m_permitted ? EINVAL : EPERM)};
    const std::uint8_t value = parallelDataByte(lines);
    m_system.outb(value, kParallelDataPort);
    // Writes to an address nothing decodes vanish without an error; the data register of a
    // real port reads back what was written, an empty bus reads 0xFF. The cable's bytes never
    // set bit 7, so one read-back per Send tells the two apart.
    if (!m_checked) {
        m_checked = true;
        if (value != 0xFF && m_system.inb(kParallelDataPort) == 0xFF)
            return PortFailure{rawIoNoPort()};
    }
    return std::nullopt;
}

void RawIoPortWriter::end() {
    if (!m_permitted) return;
    m_system.ioperm(kParallelDataPort, 1, 0);
    m_permitted = false;
}

}  // namespace zqf
