// zqfcalc send: the programming screen's Send. The six values are typed into the fields,
// checked, and written to the parallel port (or, with --dry-run, only listed).
#include <cstdio>
#include <memory>
#include <ostream>

#include "chip/chip_model.h"
#include "cli/cli.h"
#include "cli/json.h"
#include "cli/report.h"
#include "port/parallel_cable.h"
#include "port/port_factory.h"
#include "program/send.h"

namespace zqf::cli {
namespace {

// Passes each write on and keeps the ones the port took, so the report lists what was made.
class TeePortWriter : public PortWriter {
   public:
    explicit TeePortWriter(PortWriter& port) : m_port(port) {}
    std::optional<PortFailure> begin() override { return m_port.begin(); }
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

std::string sectionJson(const std::optional<SectionCodes>& s) {
    if (!s) return "null";
    return jsonObject(
        {{"mode", jsonInt(s->mode)}, {"n_f", jsonInt(s->nf)}, {"n_q", jsonInt(s->nq)}});
}

std::string chipJson(const ChipModel& chip) {
    std::vector<std::string> regs;
    for (int a = 0; a < 16; ++a) regs.push_back(chip.reg(a) ? jsonInt(*chip.reg(a)) : "null");
    return jsonObject({{"registers", jsonArray(regs)},
                       {"filter_a", sectionJson(chip.section(0))},
                       {"filter_b", sectionJson(chip.section(1))}});
}

// The writes as the parallel cable's data bytes, the form users of the parallel port know.
void printText(std::ostream& out, const std::vector<ChipLines>& writes, const ChipModel& chip,
               bool dryRun) {
    if (writes.empty()) return;
    out << (dryRun ? "Dry run: nothing was written to the port.\n" : "");
    out << "Address  Byte  Writes\n";
    // One line per program byte: its address, the byte and the writes of its strobe (a
    // Send cut short lists the writes it made).
    for (std::size_t i = 0; i < writes.size(); i += 3) {
        char line[64];
        std::snprintf(line, sizeof line, "%7zu  %4u ", i / 3,
                      static_cast<unsigned>(parallelDataByte(writes[i])));
        out << line;
        for (std::size_t k = i; k < i + 3 && k < writes.size(); ++k)
            out << ' ' << int(parallelDataByte(writes[k]));
        out << '\n';
    }
    for (int f = 0; f < 2; ++f) {
        out << (f == 0 ? "Filter A: " : "Filter B: ");
        if (const auto s = chip.section(f))
            out << "mode " << s->mode << ", N_F " << s->nf << ", N_Q " << s->nq << '\n';
        else
            out << "not fully written\n";
    }
}

int send(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseOptions(args,
                                      {{"mode-a"},
                                       {"nf-a"},
                                       {"nq-a"},
                                       {"mode-b"},
                                       {"nf-b"},
                                       {"nq-b"},
                                       {"device"},
                                       {"raw-io", false},
                                       {"dry-run", false},
                                       {"json", false}},
                                      error);
    if (!options) return usageError(err, error);
    ProgramFields fields;
    const std::pair<const char*, std::string*> fieldOptions[] = {
        {"mode-a", &fields.modeA}, {"nf-a", &fields.ratioA}, {"nq-a", &fields.qA},
        {"mode-b", &fields.modeB}, {"nf-b", &fields.ratioB}, {"nq-b", &fields.qB}};
    for (const auto& [name, text] : fieldOptions) {
        const auto v = options->value(name);
        if (!v) return usageError(err, std::string("missing --") + name);
        *text = *v;
    }
    const int ways =
        int(options->has("device")) + int(options->has("raw-io")) + int(options->has("dry-run"));
    if (ways > 1) return usageError(err, "give at most one of --device, --raw-io and --dry-run");

    const bool dryRun = options->has("dry-run");
    PortChoice choice;
    if (dryRun)
        choice.kind = PortChoice::Kind::DryRun;
    else if (const auto device = options->value("device"))
        choice = {PortChoice::Kind::Ppdev, *device};
    else if (options->has("raw-io"))
        choice.kind = PortChoice::Kind::RawIo;
    const std::unique_ptr<PortWriter> port = makePort(choice);

    TeePortWriter tee(*port);
    ScriptedDialogs dialogs;
    const SendResult result = sendProgram(fields, tee, dialogs);
    ChipModel chip;
    chip.replay(tee.made());

    if (options->has("json")) {
        std::vector<std::string> writes;
        for (const ChipLines& w : tee.made()) writes.push_back(jsonInt(parallelDataByte(w)));
        std::vector<std::pair<std::string, std::string>> members{{"events", eventsJson(dialogs)},
                                                                 {"writes", jsonArray(writes)}};
        if (!tee.made().empty()) members.emplace_back("chip", chipJson(chip));
        out << jsonObject(members) << '\n';
    } else {
        printMessages(err, dialogs);
        printText(out, tee.made(), chip, dryRun);
    }
    switch (result.status) {
        case SendStatus::Sent:
            return kOk;
        case SendStatus::Refused:
            return kRefused;
        case SendStatus::PortUnavailable:
        case SendStatus::WriteFailed:
            return kPortError;
    }
    return kPortError;
}

const CommandRegistration registration("send", send);

}  // namespace
}  // namespace zqf::cli
