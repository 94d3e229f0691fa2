#include "port/recording_port.h"

#include <cerrno>

#include "port/port_messages.h"

namespace zqf {

std::optional<PortFailure> RecordingPortWriter::begin() {
    m_claimed = true;
    ++m_begins;
    return std::nullopt;
}

std::optional<PortFailure> RecordingPortWriter::write(const ChipLines& lines) {
    // A write outside begin()/end() is a fault of the caller, not something to record.
    if (!m_claimed) return PortFailure{writeFailure(target(), EBADF)};
    m_writes.push_back(lines);
    return std::nullopt;
}

}  // namespace zqf
