// The one thing Send needs from the machine: values written to an I/O port, in order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zqf {

// The data register of the PC's first parallel port.
inline constexpr std::uint16_t kParallelDataPort = 888;

struct PortWrite {
    std::uint16_t port;
    std::uint32_t value;
    bool operator==(const PortWrite&) const = default;
};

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
    // One write of `value` to I/O port `port`, as soon as the port takes it.
    virtual std::optional<PortFailure> write(std::uint16_t port, std::uint32_t value) = 0;
    // Releases what begin() claimed. Called after every successful begin(), also when a
    // write failed; harmless when nothing is claimed.
    virtual void end() = 0;
    // Where the writes go, for messages: "/dev/parport0", "I/O port 888".
    virtual std::string target() const = 0;
};

}  // namespace zqf
