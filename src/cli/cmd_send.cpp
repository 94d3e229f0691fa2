// zqfcalc send: the programming screen's Send. The six values are typed into the fields,
// checked, and written to the parallel port (or, with --dry-run, only listed).
#include <cstdio>
#include <memory>
#include <ostream>
#include <tuple>

#include "chip/chip_model.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/report.h"
#include "port/parallel_cable.h"
#include "port/port_factory.h"
#include "program/send.h"

namespace zqf::cli {
namespace {

// Passes each write on and keeps the ones the port took, so the report lists what was made.
class TeePortWriter : public PortWriter {
   public:
    // The wrapped port is held by reference, so it must outlive this writer; in send() the
    // unique_ptr that owns it is declared first and lives to the end of the function.
    explicit TeePortWriter(PortWriter& port) : m_port(port) {}
    std::optional<PortFailure> begin() override { return m_port.begin(); }
    // A write reaches made() only when the port reports no failure. After a failed write the list
    // ends at the last write the port accepted, so the replay and the listing match what reached
    // the cable.
    std::optional<PortFailure> write(const ChipLines& lines) override {
        auto failure = m_port.write(lines);
        if (!failure) m_made.push_back(lines);
        return failure;
    }
    void end() override { m_port.end(); }
    std::string target() const override { return m_port.target(); }
    const std::vector<ChipLines>& made() const { return m_made; }

   private:
    PortWriter& m_port;
    std::vector<ChipLines> m_made;
};

// An absent section becomes JSON null. The text report prints "not fully written" for the same
// case.
Json sectionJson(const std::optional<SectionCodes>& s) {
    if (!s) return nullptr;
    return {{"mode", s->mode}, {"n_f", s->nf}, {"n_q", s->nq}};
}

Json chipJson(const ChipModel& chip) {
    Json regs = Json::array();
    // Every one of the 16 addresses gets a slot, with null for one never written, so each
    // register's array index equals its address.
    for (int a = 0; a < 16; ++a) regs.push_back(chip.reg(a) ? Json(*chip.reg(a)) : Json());
    return {{"registers", regs},
            {"filter_a", sectionJson(chip.section(0))},
            {"filter_b", sectionJson(chip.section(1))}};
}

// The writes as the parallel cable's data bytes, the form users of the parallel port know.
void printText(std::ostream& out, const std::vector<ChipLines>& writes, const ChipModel& chip,
               bool dryRun) {
    // With no writes accepted nothing is printed at all, not even the dry-run notice.
    if (writes.empty()) return;
    out << (dryRun ? "Dry run: nothing was written to the port.\n" : "");
    out << "Address  Byte  Writes\n";
    // One line per program byte: its address, the byte and the writes of its strobe (a
    // Send cut short lists the writes it made).
    for (std::size_t i = 0; i < writes.size(); i += 3) {
        // The 64-byte buffer holds the fixed columns; snprintf truncates rather than overflows.
        char line[64];
        std::snprintf(line, sizeof line, "%7zu  %4u ", i / 3,
                      static_cast<unsigned>(parallelDataByte(writes[i])));
        out << line;
        for (std::size_t k = i; k < i + 3 && k < writes.size(); ++k)
            out << ' ' << int(parallelDataByte(writes[k]));
        out << '\n';
    }
    // Section 0 is Filter A and 1 is Filter B, the same order chipJson uses.
    for (int f = 0; f < 2; ++f) {
        out << (f == 0 ? "Filter A: " : "Filter B: ");
        if (const auto s = chip.section(f))
            out << "mode " << s->mode << ", N_F " << s->nf << ", N_Q " << s->nq << '\n';
        else
            out << "not fully written\n";
    }
}

struct SendOptions {
    ProgramFields fields;
    CLI::Option* device = nullptr;
    bool rawIo = false, dryRun = false, json = false;
};

int send(const SendOptions& options, std::ostream& out, std::ostream& err) {
    // Dry run is tested first, then --device, then --raw-io. When none is given, the
    // default-constructed choice goes to makePort as it stands.
    PortChoice choice;
    if (options.dryRun)
        choice.kind = PortChoice::Kind::DryRun;
    else if (const auto device = textOf(options.device))
        choice = {PortChoice::Kind::Ppdev, *device};
    else if (options.rawIo)
        choice.kind = PortChoice::Kind::RawIo;
    const std::unique_ptr<PortWriter> port = makePort(choice);

    // sendProgram sees only the tee, so every write it makes passes through made().
    TeePortWriter tee(*port);
    ScriptedDialogs dialogs;
    const SendResult result = sendProgram(options.fields, tee, dialogs);
    ChipModel chip;
    // The chip model is rebuilt from the accepted writes alone, so after a Send cut short the
    // sections show what the chip would hold.
    chip.replay(tee.made());

    if (options.json) {
        Json writes = Json::array();
        for (const ChipLines& w : tee.made()) writes.push_back(parallelDataByte(w));
        Json report = {{"events", eventsJson(dialogs)}, {"writes", writes}};
        // "chip" is left out when no write was accepted.
        if (!tee.made().empty()) report["chip"] = chipJson(chip);
        out << jsonText(report) << '\n';
    } else {
        // Messages go to err and the table to out, so out carries only the listing.
        printMessages(err, dialogs);
        printText(out, tee.made(), chip, options.dryRun);
    }
    // Each SendStatus maps to an exit code, and both port failures share kPortError.
    switch (result.status) {
        case SendStatus::Sent:
            return kOk;
        case SendStatus::Refused:
            return kRefused;
        case SendStatus::PortUnavailable:
        case SendStatus::WriteFailed:
            return kPortError;
    }
    // This is reached only by a status value outside the listed cases.
    return kPortError;
}

}  // namespace

CommandRun setupSend(CLI::App& command) {
    auto o = std::make_shared<SendOptions>();
    const std::tuple<const char*, std::string*, const char*> fields[] = {
        {"--mode-a", &o->fields.modeA, "the mode of Filter A"},
        {"--nf-a", &o->fields.ratioA, "N_F (the ratio code) of Filter A"},
        {"--nq-a", &o->fields.qA, "N_Q of Filter A"},
        {"--mode-b", &o->fields.modeB, "the mode of Filter B"},
        {"--nf-b", &o->fields.ratioB, "N_F (the ratio code) of Filter B"},
        {"--nq-b", &o->fields.qB, "N_Q of Filter B"}};
    for (const auto& [name, text, meaning] : fields)
        command.add_option(name, *text, std::string(meaning) + ", as typed into its field")
            ->required();
    auto* device = o->device =
        addText(command, "--device",
                "the ppdev device to write to (default: /dev/parport0 when it "
                "exists, else I/O port 888)");
    auto* rawIo = command.add_flag("--raw-io", o->rawIo,
                                   "write to I/O port 888 directly (root or CAP_SYS_RAWIO)");
    auto* dryRun = command.add_flag("--dry-run", o->dryRun, "write nothing; list the port writes");
    device->excludes(rawIo)->excludes(dryRun);
    rawIo->excludes(dryRun);
    addFlag(command, "--json", o->json, "print {\"events\", \"writes\", \"chip\"} as JSON");
    return [o](std::ostream& out, std::ostream& err) { return send(*o, out, err); };
}

}  // namespace zqf::cli
