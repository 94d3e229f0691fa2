// The one place that turns a choice of path to the chip into a port, for the desktop program
// and zqfcalc alike.
#pragma once

#include <memory>
#include <string>

#include "port/port_messages.h"
#include "port/port_system.h"
#include "port/port_writer.h"

namespace zqf {

struct PortChoice {
    enum class Kind {
        Parallel,  // ppdev when `device` exists, else raw I/O (chosen afresh at every Send)
        Ppdev,     // ppdev on `device` only
        RawIo,     // I/O port 888 only
        DryRun,    // nothing is written; the writes are kept (RecordingPortWriter)
    };
    Kind kind = Kind::Parallel;
    std::string device = std::string(kDefaultPpdevDevice);
};

std::unique_ptr<PortWriter> makePort(const PortChoice& choice,
                                     PortSystem& system = realPortSystem());

}  // namespace zqf
