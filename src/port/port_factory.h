// The one place that turns a choice of path to the chip into a port, for the desktop program
// and zqfcalc alike.
#pragma once

#include <memory>
#include <string>

#include "port/gpio_port.h"
#include "port/port_messages.h"
#include "port/port_system.h"
#include "port/port_writer.h"
#include "port/serial_link.h"

namespace zqf {

struct PortChoice {
    enum class Kind {
        Parallel,  // ppdev when `device` exists, else raw I/O (chosen afresh at every Send)
        Ppdev,     // ppdev on `device` only
        RawIo,     // I/O port 888 only
        DryRun,    // nothing is written; the writes are kept (RecordingPortWriter)
        Serial,    // the programmer on serial port `device`, or on the first that answers: "auto"
        Gpio,      // GPIO chip `device`, lines `pins`
    };
    Kind kind = Kind::Parallel;
    std::string device = std::string(kDefaultPpdevDevice);
    GpioPins pins{};
    int chip = 1;  // Serial: the chip of a cascade to program, 1 to SerialPortWriter::kChips
};

// The machine's own services, replaceable in tests.
struct PortServices {
    PortSystem* system = &realPortSystem();
    SerialSystem* serial = &realSerialSystem();
    GpioSystem* gpio = &realGpioSystem();
};

std::unique_ptr<PortWriter> makePort(const PortChoice& choice, PortServices services = {});

// One sentence saying which path Send takes: "Send uses the programmer on /dev/ttyACM0."
std::string describePortChoice(const PortChoice& choice);

}  // namespace zqf
