// SPDX-License-Identifier: GPL-3.0-or-later
// zqfcalc export: the codes the programming screen would send, from a design file or from the
// six codes, as JSON, CSV, a C header or an Arduino sketch.
#include <fstream>
#include <memory>
#include <ostream>
#include <tuple>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/design_file_options.h"
#include "cli/report.h"
#include "files/exports.h"
#include "num/numeric_text.h"

namespace zqf::cli {
namespace {

struct ExportOptions {
    std::string format, output, load, part, fclk;
    ProgramFields fields;
    std::vector<CLI::Option*> codeOptions;
};

// From the six codes: they pass Send's checks or the export is refused with its message.
std::optional<int> sourceOfCodes(const ExportOptions& o, ExportSource& source, std::ostream& err) {
    for (const CLI::Option* option : o.codeOptions)
        if (option->count() == 0)
            return usageError(err,
                              "give --load FILE, or --part and all six of --mode-a, --nf-a, "
                              "--nq-a, --mode-b, --nf-b, --nq-b");
    auto checked = exportSourceOf(partNamed(o.part), o.fields);
    if (const auto* refusal = std::get_if<Refusal>(&checked)) {
        err << refusal->caption << ": " << refusal->text << '\n';
        return kRefused;
    }
    source = std::get<ExportSource>(std::move(checked));
    if (!o.fclk.empty()) {
        source.fclk = parseNumber(o.fclk);
        if (!source.fclk || *source.fclk <= 0)
            return usageError(err, "--fclk '" + o.fclk + "' is not a clock in hertz");
    }
    return std::nullopt;
}

std::optional<int> sourceOfFile(const ExportOptions& o, ExportSource& source, std::ostream& err) {
    const auto file = loadForCommand(o.load, err);
    if (!file) return kRefused;
    auto made = exportSourceOf(*file);
    if (const auto* refusal = std::get_if<Refusal>(&made)) {
        err << refusal->caption << ": " << refusal->text << '\n';
        return kRefused;
    }
    source = std::get<ExportSource>(std::move(made));
    return std::nullopt;
}

int exportCodes(const ExportOptions& o, std::ostream& out, std::ostream& err) {
    ExportSource source;
    const auto status =
        o.load.empty() ? sourceOfCodes(o, source, err) : sourceOfFile(o, source, err);
    if (status) return *status;
    const std::string text = exportText(*exportFormatNamed(o.format), source);
    if (o.output.empty()) {
        out << text;
        return kOk;
    }
    std::ofstream file(o.output, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        err << "zqfcalc: cannot write \"" << o.output << "\"\n";
        return kRefused;
    }
    return kOk;
}

}  // namespace

CommandRun setupExport(CLI::App& command) {
    auto o = std::make_shared<ExportOptions>();
    command.add_option("--format", o->format, "json, csv, c (a C header) or arduino (a sketch)")
        ->required()
        ->check(CLI::IsMember({"json", "csv", "c", "arduino"}));
    command.add_option("-o,--output", o->output, "the file to write (default: standard output)")
        ->type_name("FILE");
    addPartOption(command, o->part);
    std::vector<CLI::Option*> replaced = {command.get_option("--part")->required(false)};
    const std::tuple<const char*, std::string*, const char*> fields[] = {
        {"--mode-a", &o->fields.modeA, "the mode of Filter A"},
        {"--nf-a", &o->fields.ratioA, "N_F of Filter A"},
        {"--nq-a", &o->fields.qA, "N_Q of Filter A"},
        {"--mode-b", &o->fields.modeB, "the mode of Filter B"},
        {"--nf-b", &o->fields.ratioB, "N_F of Filter B"},
        {"--nq-b", &o->fields.qB, "N_Q of Filter B"}};
    for (const auto& [name, text, meaning] : fields) {
        o->codeOptions.push_back(command.add_option(
            name, *text, std::string(meaning) + ", as typed into the programming screen"));
        replaced.push_back(o->codeOptions.back());
    }
    o->codeOptions.push_back(replaced.front());
    replaced.push_back(command
                           .add_option("--fclk", o->fclk,
                                       "the clock in hertz, for the comments and the "
                                       "Arduino clock (with the codes; a file has its own)")
                           ->type_name("HZ"));
    addLoadOption(command, o->load, replaced);
    return [o](std::ostream& out, std::ostream& err) { return exportCodes(*o, out, err); };
}

}  // namespace zqf::cli
