/*
 * Writes the lines through ppdev. m_fd holds the open, claimed descriptor from begin to end, and
 * -1 means nothing is held, which write reports as EBADF and end treats as nothing to do.
 */
#include "port/ppdev_port.h"

#include <fcntl.h>

#include <cerrno>

#include "port/parallel_cable.h"
#include "port/port_messages.h"

namespace zqf {

PpdevPortWriter::PpdevPortWriter(PortSystem& system, std::string device)
    : m_system(system), m_device(std::move(device)) {}

PpdevPortWriter::~PpdevPortWriter() { end(); }

std::optional<PortFailure> PpdevPortWriter::begin() {
    end();  // a claim left from an interrupted Send is never carried into the next
    const int fd = m_system.open(m_device.c_str(), O_RDWR | O_CLOEXEC);
    // open returns the descriptor or -errno; negating gives the errno ppdevFailure sorts.
    if (fd < 0) return PortFailure{ppdevFailure(m_device, -fd)};
    if (const int r = m_system.claim(fd); r < 0) {
        // The unclaimed descriptor is closed so a failed begin leaves m_fd at -1 and nothing open.
        m_system.close(fd);
        return PortFailure{ppdevFailure(m_device, -r)};
    }
    m_fd = fd;
    return std::nullopt;
}

std::optional<PortFailure> PpdevPortWriter::write(const ChipLines& lines) {
    if (m_fd < 0) return PortFailure{writeFailure(m_device, EBADF)};
    // Only four address bits fit the cable's byte, so an address above 0xF is refused before any
    // write.
    if (lines.a > 0xF) return PortFailure{writeFailure(m_device, EINVAL)};
    if (const int r = m_system.writeData(m_fd, parallelDataByte(lines)); r < 0)
        return PortFailure{writeFailure(m_device, -r)};
    return std::nullopt;
}

void PpdevPortWriter::end() {
    if (m_fd < 0) return;
    // Release comes before close; errors from either are ignored, and m_fd is reset regardless.
    m_system.release(m_fd);
    m_system.close(m_fd);
    m_fd = -1;
}

}  // namespace zqf
