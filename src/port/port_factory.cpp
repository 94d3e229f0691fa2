/*
 * Turns a PortChoice into the PortWriter for that path and into the sentence that names it.
 * makePort hands each writer the matching service from PortServices; describePortChoice only reads
 * the choice. In both switches Parallel breaks out to the code after the switch, which also
 * handles any value outside the listed kinds. For makePort that code builds a SystemPortWriter on
 * the device.
 */
#include "port/port_factory.h"

#include "port/ppdev_port.h"
#include "port/raw_io_port.h"
#include "port/recording_port.h"
#include "port/serial_port.h"
#include "port/system_port.h"

namespace zqf {

std::unique_ptr<PortWriter> makePort(const PortChoice& choice, PortServices services) {
    // The system service is dereferenced for every kind; serial and gpio only for their own kinds.
    PortSystem& system = *services.system;
    switch (choice.kind) {
        case PortChoice::Kind::Ppdev:
            return std::make_unique<PpdevPortWriter>(system, choice.device);
        case PortChoice::Kind::RawIo:
            return std::make_unique<RawIoPortWriter>(system);
        case PortChoice::Kind::DryRun:
            return std::make_unique<RecordingPortWriter>();
        case PortChoice::Kind::Serial:
            // Default serial timing; choice.chip picks the chip of a cascade.
            return std::make_unique<SerialPortWriter>(*services.serial, choice.device,
                                                      SerialTiming{}, choice.chip);
        case PortChoice::Kind::Gpio:
            // For Gpio, device holds the GPIO chip name, not a path.
            return std::make_unique<GpioPortWriter>(*services.gpio, choice.device, choice.pins);
        case PortChoice::Kind::Parallel:
            break;
    }
    return std::make_unique<SystemPortWriter>(system, choice.device);
}

std::string describePortChoice(const PortChoice& choice) {
    switch (choice.kind) {
        case PortChoice::Kind::Ppdev:
            return "Send uses the parallel port " + choice.device + ".";
        case PortChoice::Kind::RawIo:
            return "Send uses I/O port 888 directly.";
        case PortChoice::Kind::DryRun:
            return "Send writes nothing (dry run).";
        case PortChoice::Kind::Serial: {
            // Chip 1 is left unmentioned; chip 3 adds ", chip 3 of the cascade".
            const std::string chip =
                choice.chip == 1 ? "" : ", chip " + std::to_string(choice.chip) + " of the cascade";
            if (choice.device == kAutoSerial)
                return "Send uses the programmer on the first serial port that answers" + chip +
                       ".";
            return "Send uses the programmer on " + choice.device + chip + ".";
        }
        case PortChoice::Kind::Gpio:
            return "Send uses GPIO chip " + choice.device + ", lines " +
                   formatGpioPins(choice.pins) + " for WR, D0, D1, A0, A1, A2, A3.";
        case PortChoice::Kind::Parallel:
            break;
    }
    // The Parallel sentence, also given for a kind outside the listed ones.
    return "Send uses the parallel port: " + choice.device +
           ", or I/O port 888 directly when that device is missing.";
}

}  // namespace zqf
