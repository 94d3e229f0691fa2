#include "port/port_factory.h"

#include "port/ppdev_port.h"
#include "port/raw_io_port.h"
#include "port/recording_port.h"
#include "port/serial_port.h"
#include "port/system_port.h"

namespace zqf {

std::unique_ptr<PortWriter> makePort(const PortChoice& choice, PortServices services) {
    PortSystem& system = services.system;
    switch (choice.kind) {
        case PortChoice::Kind::Ppdev:
            return std::make_unique<PpdevPortWriter>(system, choice.device);
        case PortChoice::Kind::RawIo:
            return std::make_unique<RawIoPortWriter>(system);
        case PortChoice::Kind::DryRun:
            return std::make_unique<RecordingPortWriter>();
        case PortChoice::Kind::Serial:
            return std::make_unique<SerialPortWriter>(services.serial, choice.device);
        case PortChoice::Kind::Gpio:
            return std::make_unique<GpioPortWriter>(services.gpio, choice.device, choice.pins);
        case PortChoice::Kind::Parallel:
            break;
    }
    return std::make_unique<SystemPortWriter>(system, choice.device);
}

}  // namespace zqf
