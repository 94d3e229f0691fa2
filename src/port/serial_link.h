// The serial ports the programmer may sit on, behind a small interface: libserialport for
// the machine, an emulated programmer in tests. Calls return 0 (or a count) on success and
// -errno on failure, as PortSystem does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zqf {

class SerialLink {
   public:
    virtual ~SerialLink() = default;
    // Writes every byte; 0 or -errno.
    virtual int write(const std::uint8_t* data, std::size_t count) = 0;
    // Reads what has arrived, up to `count` bytes, waiting at most `timeoutMs` for the first
    // (0: not at all); the number read (0 when nothing came in time) or -errno.
    virtual int read(std::uint8_t* data, std::size_t count, int timeoutMs) = 0;
};

struct SerialOpen {
    std::unique_ptr<SerialLink> link;  // null when the port could not be opened
    int error = 0;                     // errno of the failure
};

class SerialSystem {
   public:
    virtual ~SerialSystem() = default;
    // The serial ports of this machine, e.g. /dev/ttyUSB0, /dev/ttyACM0.
    virtual std::vector<std::string> ports() = 0;
    // Opens `device` for exclusive use at `baud`, 8 data bits, no parity, 1 stop bit.
    virtual SerialOpen open(const std::string& device, int baud) = 0;
};

// The machine's serial ports through libserialport.
SerialSystem& realSerialSystem();

}  // namespace zqf
