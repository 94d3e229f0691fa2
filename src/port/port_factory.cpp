#include "port/port_factory.h"

#include "port/ppdev_port.h"
#include "port/raw_io_port.h"
#include "port/recording_port.h"
#include "port/system_port.h"

namespace zqf {

std::unique_ptr<PortWriter> makePort(const PortChoice& choice, PortSystem& system) {
    switch (choice.kind) {
        case PortChoice::Kind::Ppdev:
            return std::make_unique<PpdevPortWriter>(system, choice.device);
        case PortChoice::Kind::RawIo:
            return std::make_unique<RawIoPortWriter>(system);
        case PortChoice::Kind::DryRun:
            return std::make_unique<RecordingPortWriter>();
        case PortChoice::Kind::Parallel:
            break;
    }
    return std::make_unique<SystemPortWriter>(system, choice.device);
}

}  // namespace zqf
