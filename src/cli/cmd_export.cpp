// SPDX-License-Identifier: GPL-3.0-or-later
// zqfcalc export: the codes the programming screen would send, from a design (its options or a
// design file) or from the six codes, as JSON, CSV, a C header, an Arduino sketch or a SPICE
// netlist of the coded sections.
#include <algorithm>
#include <memory>
#include <ostream>
#include <tuple>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/design_file_options.h"
#include "cli/design_options.h"
#include "cli/report.h"
#include "files/exports.h"
#include "files/replace_file.h"
#include "num/numeric_text.h"

namespace zqf::cli {
namespace {

// Holds everything the export command parses; which of its fields count depends on the source that
// exportCodes picks.
struct ExportOptions {
    std::string format, output;
    DesignOptions design;  // its --part and --fclk also go with the codes
    ProgramFields fields;
    // Kept in the order --mode-a, --nf-a, --nq-a, --mode-b, --nf-b, --nq-b.
    std::vector<CLI::Option*> codeOptions;  // the six
    // Filled by setupExport from the options that addDesignInputs adds, leaving out --load, --part
    // and --fclk.
    std::vector<CLI::Option*> designOnly;   // the design's options but --part and --fclk
};

// An option counts as given when CLI11 saw it at least once on the command line.
bool anyGiven(const std::vector<CLI::Option*>& options) {
    return std::any_of(options.begin(), options.end(),
                       [](const CLI::Option* option) { return option->count() > 0; });
}

int refused(std::ostream& err, std::string_view caption, std::string_view text) {
    err << caption << ": " << text << '\n';
    return kRefused;
}

// From the six codes: they pass Send's checks or the export is refused with its message.
std::optional<int> sourceOfCodes(const ExportOptions& o, ExportSource& source, std::ostream& err) {
    // All six codes and --part must be given; missing any one of them is a usage error, not a
    // refusal.
    for (const CLI::Option* option : o.codeOptions)
        if (option->count() == 0 || o.design.part.empty())
            return usageError(err,
                              "with codes, give --part and all six of --mode-a, --nf-a, --nq-a, "
                              "--mode-b, --nf-b, --nq-b");
    // exportSourceOf returns either a Refusal, carrying the caption and text that Send would show,
    // or the source to export.
    auto checked = exportSourceOf(partNamed(o.design.part), o.fields);
    if (const auto* refusal = std::get_if<Refusal>(&checked))
        return refused(err, refusal->caption, refusal->text);
    source = std::get<ExportSource>(std::move(checked));
    // --fclk is optional here, but when given it must parse to a positive number; zero, negatives
    // and unparsable text are usage errors.
    if (const auto fclk = textOf(o.design.fields.at("fclk"))) {
        source.fclk = parseNumber(*fclk);
        if (!source.fclk || *source.fclk <= 0)
            return usageError(err, "--fclk '" + *fclk + "' is not a clock in hertz");
    }
    return std::nullopt;
}

std::optional<int> sourceOfFile(const DesignFile& file, ExportSource& source, std::ostream& err) {
    auto made = exportSourceOf(file);
    if (const auto* refusal = std::get_if<Refusal>(&made))
        return refused(err, refusal->caption, refusal->text);
    source = std::get<ExportSource>(std::move(made));
    return std::nullopt;
}

// The dereference assumes --format holds one of the five names allowed by the IsMember check in
// setupExport. exportProblem may still refuse a format for this source. With no --output the text
// goes to out; otherwise replaceFile returns a reason when writing fails.
int write(const ExportOptions& o, const ExportSource& source, std::ostream& out,
          std::ostream& err) {
    const ExportFormat format = *exportFormatNamed(o.format);
    if (const auto problem = exportProblem(format, source)) return refused(err, "Export", *problem);
    const std::string text = exportText(format, source);
    if (o.output.empty()) {
        out << text;
        return kOk;
    }
    if (const auto why = replaceFile(o.output, text)) {
        err << "zqfcalc: cannot write \"" << o.output << "\": " << *why << "\n";
        return kRefused;
    }
    return kOk;
}

// The design as `zqfcalc design` runs it; a refused design prints its messages as design does.
// The export is the one its saved file gives.
int exportDesign(const ExportOptions& o, std::ostream& out, std::ostream& err) {
    // Replaces reportDesign. A refused design is reported exactly as `design` reports it.
    // Otherwise the messages go to the error stream and the export comes from d.file, the file the
    // design would save.
    const auto report = [&o](const DesignOutcome& d, std::ostream& o1, std::ostream& e1) {
        if (d.status != kOk) return reportDesign(d, o1, e1);
        printMessages(e1, d.dialogs);
        ExportSource source;
        if (const auto status = sourceOfFile(d.file, source, e1)) return *status;
        return write(o, source, o1, e1);
    };
    return runDesign(o.design, report, out, err);
}

// Chooses the source in a fixed order. --load comes first and rejects any code option. Next come
// the codes, which reject the design-only options. Otherwise the command needs --type and runs the
// design.
int exportCodes(const ExportOptions& o, std::ostream& out, std::ostream& err) {
    ExportSource source;
    std::optional<int> status;
    if (!o.design.load.empty()) {
        for (const CLI::Option* code : o.codeOptions)
            if (code->count() > 0) return usageError(err, code->get_name() + " excludes --load");
        const auto file = loadForCommand(o.design.load, err);
        if (!file) return kRefused;
        status = sourceOfFile(*file, source, err);
    } else if (anyGiven(o.codeOptions)) {
        if (anyGiven(o.designOnly))
            return usageError(err,
                              "the codes (--mode-a ... --nq-b) take no design options but --part "
                              "and --fclk");
        status = sourceOfCodes(o, source, err);
    } else {
        if (o.design.type.empty())
            return usageError(err,
                              "give --load FILE, a design (--part, --type and its options) or "
                              "--part and the six codes");
        return exportDesign(o, out, err);
    }
    // A set status means a refusal or usage error has already been printed; otherwise the source
    // is written.
    return status ? *status : write(o, source, out, err);
}

}  // namespace

CommandRun setupExport(CLI::App& command) {
    auto o = std::make_shared<ExportOptions>();
    command
        .add_option("--format", o->format,
                    "json, csv, c (a C header), arduino (a sketch) or spice (a netlist of the "
                    "coded sections for ngspice)")
        ->required()
        ->check(CLI::IsMember({"json", "csv", "c", "arduino", "spice"}));
    command.add_option("-o,--output", o->output, "the file to write (default: standard output)")
        ->type_name("FILE");
    // The options that addDesignInputs adds are the ones at index before and later in get_options.
    const std::size_t before = command.get_options().size();
    CLI::Option* load = addDesignInputs(command, o->design);
    // With the codes, only --part and --fclk of the design's options have a meaning.
    const auto options = command.get_options();
    // --part and --fclk are left out because they are meaningful with the codes too, and --load is
    // left out because exportCodes checks it on its own.
    for (std::size_t i = before; i < options.size(); ++i)
        if (options[i] != load && options[i]->get_name() != "--part" &&
            options[i]->get_name() != "--fclk")
            o->designOnly.push_back(options[i]);
    // This assumes addDesignInputs has defined --fclk; it only rewrites that option's help text.
    command.get_option("--fclk")->description(
        "row 1, the clock (Hz) (default: the type's preset); with the codes: the clock, for "
        "the comments, the Arduino clock and the SPICE netlist");
    const std::tuple<const char*, std::string*, const char*> fields[] = {
        {"--mode-a", &o->fields.modeA, "the mode of Filter A"},
        {"--nf-a", &o->fields.ratioA, "N_F of Filter A"},
        {"--nq-a", &o->fields.qA, "N_Q of Filter A"},
        {"--mode-b", &o->fields.modeB, "the mode of Filter B"},
        {"--nf-b", &o->fields.ratioB, "N_F of Filter B"},
        {"--nq-b", &o->fields.qB, "N_Q of Filter B"}};
    // Each code option is pushed into codeOptions in table order, so the error messages and checks
    // see them in the same order.
    for (const auto& [name, text, meaning] : fields) {
        CLI::Option* code = command.add_option(
            name, *text, std::string(meaning) + ", as typed into the programming screen");
        o->codeOptions.push_back(code);
    }
    command.footer(
        "Three sources: a design (--part, --type and the design's options, run as `design` runs "
        "them; a design it refuses prints its messages and exits 1), a design file (--load), or "
        "the six codes with --part (and --fclk for the clock). The spice format is a netlist of "
        "the coded sections for ngspice (ngspice -b FILE); it needs the clock, and takes every "
        "section of a design, also of one whose codes the programming screen cannot take (a "
        "real pole, or more than two sections), which the other formats refuse. Exit status: 0 "
        "written, 1 refused (its message is shown), 2 "
        "usage error.");
    // The closure owns o, so the parsed options outlive setupExport.
    return [o](std::ostream& out, std::ostream& err) { return exportCodes(*o, out, err); };
}

}  // namespace zqf::cli
