// Send on the programming screen: check the six fields, then strobe the 16 addresses into the
// chip, Filter A first.
#pragma once

#include <cstddef>

#include "port/port_writer.h"
#include "program/send_checks.h"
#include "ui/dialogs.h"

namespace zqf {

enum class SendStatus {
    Sent,             // all 48 writes made; nothing is shown
    Refused,          // a check failed; its message was shown, the port untouched
    PortUnavailable,  // the port could not be claimed; one message, nothing written
    WriteFailed,      // a write failed part-way; one message, the chip may be half-programmed
};

struct SendResult {
    SendStatus status;
    std::size_t writesMade = 0;
};

SendResult sendProgram(const ProgramFields& fields, PortWriter& port, Dialogs& dialogs);

}  // namespace zqf
