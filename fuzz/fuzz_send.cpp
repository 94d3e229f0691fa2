// Send with the six field texts drawn from the fuzzer, through a port that may fail at the claim
// or at any write, replayed into the chip model.
#include "chip/chip_model.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "port/fault_injecting_port.h"
#include "port/recording_port.h"
#include "program/send.h"
#include "program/send_checks.h"

using namespace zqf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Lines in(data, size);
    ProgramFields fields;
    for (std::string* f :
         {&fields.modeA, &fields.ratioA, &fields.qA, &fields.modeB, &fields.ratioB, &fields.qB})
        *f = in.next();
    FaultInjectingPort::Fault fault;
    fault.atBegin = in.flag();
    fault.atWrite = in.choice(64);  // 0 and 49 to 63 never fail

    RecordingPortWriter recorder;
    FaultInjectingPort port(recorder, fault);
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(fields, port, dialogs);
    const auto& writes = recorder.writes();
    FUZZ_CHECK(writes.size() == r.writesMade);
    FUZZ_CHECK(!recorder.claimed());

    const auto checked = checkFields(fields);
    const bool passes = std::holds_alternative<ProgramCodes>(checked);
    switch (r.status) {
        case SendStatus::Refused:
            FUZZ_CHECK(!passes && writes.empty() && dialogs.messages().size() == 1);
            return 0;
        case SendStatus::PortUnavailable:
            FUZZ_CHECK(passes && fault.atBegin && writes.empty() && dialogs.messages().size() == 1);
            return 0;
        case SendStatus::WriteFailed:
            FUZZ_CHECK(passes && !fault.atBegin && fault.atWrite >= 1 && fault.atWrite <= 48);
            FUZZ_CHECK(writes.size() == fault.atWrite - 1 && dialogs.messages().size() == 1);
            return 0;
        case SendStatus::Sent:
            break;
    }
    FUZZ_CHECK(passes && !fault.atBegin && (fault.atWrite == 0 || fault.atWrite > 48));
    FUZZ_CHECK(writes.size() == 48 && dialogs.events().empty());

    // The chip ends up holding exactly the codes that passed the checks, with a clean strobe.
    ChipModel chip;
    chip.replay(writes);
    FUZZ_CHECK(chip.violations().empty());
    const ProgramCodes& codes = std::get<ProgramCodes>(checked);
    const auto a = chip.section(0);
    const auto b = chip.section(1);
    FUZZ_CHECK(a && b);
    for (const auto& [held, sent] : {std::pair{*a, codes.a}, std::pair{*b, codes.b}}) {
        FUZZ_CHECK(held.nf == sent.nf && held.nq == sent.nq);
        FUZZ_CHECK(held.mode == (sent.mode == 0 ? 2 : sent.mode));  // mode 0 goes out as mode 2
    }
    return 0;
}
