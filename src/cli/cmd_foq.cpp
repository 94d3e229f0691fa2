// zqfcalc foq: Get Results of the Fo and Q screen. Each field option is typed into its field of
// a freshly opened screen; fields not given keep their defaults.
#include <cstdio>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/report.h"
#include "foq/foq_solutions.h"

namespace zqf::cli {
namespace {

// The screen's fields: option, meaning, the field it types into.
struct FoqField {
    // The command-line name of the option.
    const char* option;
    // Its help text; setupFoq uses it as the option's description.
    const char* meaning;
    // A pointer to the FoqInputs member that the option's text is copied into.
    std::string FoqInputs::*field;
};
// Its order fixes the order of FoqOptions::fields, so index i in one matches index i in the other.
const FoqField kFields[] = {
    {"--mode-a", "Mode of Filter A", &FoqInputs::modeA},
    {"--fo-a", "Fo of Filter A (Hz)", &FoqInputs::foA},
    {"--fclk-a", "Fclk of Filter A (Hz)", &FoqInputs::fclkA},
    {"--q-a", "Q of Filter A", &FoqInputs::qA},
    {"--mode-b", "Mode of Filter B", &FoqInputs::modeB},
    {"--fo-b", "Fo of Filter B (Hz)", &FoqInputs::foB},
    {"--fclk-b", "Fclk of Filter B (Hz)", &FoqInputs::fclkB},
    {"--q-b", "Q of Filter B", &FoqInputs::qB},
};

// fields and answers point at options owned by the CLI11 command that setupFoq filled.
struct FoqOptions {
    std::string part;
    std::vector<CLI::Option*> fields;  // in the order of kFields
    CLI::Option* answers = nullptr;
    bool scError = false, json = false;
};

// Returns no items when the screen did not solve; otherwise a one-item list holding the text of
// list number list.
std::vector<std::string> listItems(const FoqResult& r, std::size_t list) {
    if (!r.solved) return {};
    return {r.lists[list]};
}

// Lists 0 and 1 are N_F and N_Q of Filter A, and lists 2 and 3 are those of Filter B; they appear
// as columns, not rows.
void printLists(std::ostream& out, const FoqResult& r) {
    // The Results frame: N_F and N_Q of each filter, as the four one-row lists show them.
    char line[96];
    std::snprintf(line, sizeof line, "%-18s %8s %8s\n", "", "Filter A", "Filter B");
    out << line;
    std::snprintf(line, sizeof line, "%-18s %8s %8s\n", "N for the Ratio =", r.lists[0].c_str(),
                  r.lists[2].c_str());
    out << line;
    std::snprintf(line, sizeof line, "%-18s %8s %8s\n", "N for Q =", r.lists[1].c_str(),
                  r.lists[3].c_str());
    out << line;
}

// Starts from fresh globals with the part selected. Only the options actually given overwrite a
// field, so every other field keeps its FoqInputs default. The --answer values are scripted as
// replies to the dialogs that getFoqResults raises.
int foq(const FoqOptions& options, std::ostream& out, std::ostream& err) {
    Globalvariables g;
    selectPart(g, partNamed(options.part));
    FoqInputs in;
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        if (const auto v = textOf(options.fields[i])) in.*kFields[i].field = *v;
    in.askErrors = options.scError;

    // answers was set by setupFoq, so it is never null once the command runs.
    ScriptedDialogs dialogs = dialogsAnswering(options.answers->results());
    const FoqResult result = getFoqResults(in, g, dialogs);

    if (options.json) {
        out << jsonText({{"events", eventsJson(dialogs)},
                         {"warnings", result.warnings},
                         {"n_ratio_a", listItems(result, 0)},
                         {"n_q_a", listItems(result, 1)},
                         {"n_ratio_b", listItems(result, 2)},
                         {"n_q_b", listItems(result, 3)},
                         {"sc_error", in.askErrors},
                         {"stored", storedJson(g)}})
            << '\n';
    } else {
        printMessages(err, dialogs);
        if (result.solved) printLists(out, result);
        for (const std::string& note : result.warnings) out << note << '\n';  // the status line
    }
    // The status follows only whether the screen solved; warnings alone do not make it a refusal.
    return result.solved ? kOk : kRefused;
}

}  // namespace

CommandRun setupFoq(CLI::App& command) {
    auto options = std::make_shared<FoqOptions>();
    addPartOption(command, options->part);
    // A default FoqInputs supplies the default shown in each option's help, which is the same
    // value foq keeps when the option is absent.
    const FoqInputs defaults;
    for (const FoqField& f : kFields)
        options->fields.push_back(
            addText(command, f.option, f.meaning)->default_str(defaults.*f.field));
    addFlag(command, "--sc-error", options->scError,
            "tick the switched-capacitor error box (its prompts take the --answer values)");
    options->answers = addAnswers(command);
    addFlag(command, "--json", options->json, "print one JSON object instead of the results");
    return [options](std::ostream& out, std::ostream& err) { return foq(*options, out, err); };
}

}  // namespace zqf::cli
