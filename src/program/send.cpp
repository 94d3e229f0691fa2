#include "program/send.h"

#include <string>
#include <variant>

#include "port/port_messages.h"
#include "program/program_bytes.h"
#include "program/program_texts.h"

namespace zqf {
namespace {

// What the user must know after a failed write: whether the chip can have latched anything.
std::string writeFailedText(const PortFailure& failure, std::size_t made, std::size_t total) {
    if (made == 0) return failure.message + std::string(kNothingSent);
    return failure.message + " " + std::to_string(made) + " of " + std::to_string(total) +
           " writes had been made." + std::string(program_text::kHalfProgrammed);
}

}  // namespace

SendResult sendProgram(const ProgramFields& fields, PortWriter& port, Dialogs& dialogs) {
    const auto checked = checkFields(fields);
    if (const auto* refusal = std::get_if<Refusal>(&checked)) {
        dialogs.message(refusal->text, refusal->caption);
        return {SendStatus::Refused};
    }
    const std::vector<ChipLines> writes =
        strobedWrites(programLines(std::get<ProgramCodes>(checked)));

    if (const auto failure = port.begin()) {
        dialogs.message(failure->message, kPortErrorCaption);
        return {SendStatus::PortUnavailable};
    }
    // Back to back, as fast as the port takes them: the strobe has no timing of its own.
    std::size_t made = 0;
    for (const ChipLines& w : writes) {
        if (const auto failure = port.write(w)) {
            port.end();
            dialogs.message(writeFailedText(*failure, made, writes.size()), kPortErrorCaption);
            return {SendStatus::WriteFailed, made};
        }
        ++made;
    }
    port.end();
    return {SendStatus::Sent, made};
}

}  // namespace zqf
