// The one thing Send needs from the machine: the chip's seven lines set, write after write.
#pragma once

#include <optional>
#include <string>

#include "chip/chip_lines.h"

namespace zqf {

// Why the port could not be written: one sentence or two naming the cause, the device and
// the remedy, ready to show to the user.
struct PortFailure {
    std::string message;
};

class PortWriter {
   public:
    virtual ~PortWriter() = default;
    // Claims the port for one Send; nullopt when writes may follow. Nothing is written here.
    virtual std::optional<PortFailure> begin() = 0;
    // Sets all seven lines at once, as soon as the port takes it.
    virtual std::optional<PortFailure> write(const ChipLines& lines) = 0;
    // Releases what begin() claimed. Called after every successful begin(), also when a
    // write failed; harmless when nothing is claimed.
    virtual void end() = 0;
    // Where the writes go, for messages: "/dev/parport0", "I/O port 888".
    virtual std::string target() const = 0;
};

}  // namespace zqf
