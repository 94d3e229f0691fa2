/*
 * The zqfcalc front end: it builds a CLI11 app with one subcommand for each kCommands entry and
 * keeps each setup's CommandRun. run answers "help", --help, --version, unknown commands and stray
 * options itself. For a command it rewrites the words with pairValues, lets CLI11 parse them and
 * calls the run at that command's index. runs and kCommands must stay in the same order for that
 * lookup.
 */
#include "cli/cli.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "cli/command.h"

namespace zqf::cli {
namespace {

// Every command, in the order the usage lists them. A new command is one more line here.
const Command kCommands[] = {
    {"design", "Get Results of the design screen", setupDesign},
    {"export",
     "The codes as JSON, CSV, a C header or an Arduino sketch, or the coded sections as a SPICE "
     "netlist",
     setupExport},
    {"foq", "Get Results of the Fo and Q screen", setupFoq},
    {"matrix", "The program matrix of given modes and codes", setupMatrix},
    {"order", "The order of a design's sections that keeps every stage's peak lowest", setupOrder},
    {"profile", "The limit table a part selection loads", setupProfile},
    {"response", "The ideal, coded and chip response of a design against its mask", setupResponse},
    {"send", "Write modes and codes into the chip over the parallel port", setupSend},
    {"wiring-test", "Drive each of the chip's lines high in turn, to check the wiring",
     setupWiringTest},
    {"tune", "The clocks that code a design's sections closest", setupTune},
};

// This is a linear search by exact name; an unknown name gives nullptr.
const Command* commandNamed(const std::string& name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

std::string commandNames() {
    std::string names;
    // This joins the names with bars, as in "design|export|foq|...", in usage order.
    for (const Command& c : kCommands) names += (names.empty() ? "" : "|") + std::string(c.name);
    return names;
}

bool isHelp(const std::string& word) { return word == "-h" || word == "--help"; }

// CLI11 takes whatever word follows a value option as its value, and reads "--name=" as "the
// value is the next word". zqfcalc's rules: a word that is one of the command's options is never
// a value (any other word is, "-3" included), and "--name=" gives the empty text.
std::vector<std::string> pairValues(const CLI::App& command,
                                    const std::vector<std::string>& words) {
    const auto optionOf = [&](const std::string& word) -> const CLI::Option* {
        // A single "-" or a word not starting with '-' is never an option. "--name=x" is looked up
        // by the part before '='.
        if (word.size() < 2 || word[0] != '-') return nullptr;
        return command.get_option_no_throw(word.substr(0, word.find('=')));
    };
    std::vector<std::string> paired;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const CLI::Option* option = optionOf(word);
        if (!option) {
            paired.push_back(word);  // CLI11 says why it does not belong
            continue;
        }
        const std::size_t eq = word.find('=');
        const std::string name = word.substr(0, eq);
        // A flag takes no value, so "--flag=x" is refused rather than passed on.
        if (option->get_items_expected_max() == 0) {
            if (eq != std::string::npos) throw CLI::ArgumentMismatch(name + " takes no value");
            paired.push_back(word);
        } else if (eq != std::string::npos) {
            // The value is split into its own word, so "--fo=1e3" becomes "--fo", "1e3", and
            // "--name=" passes the empty text.
            paired.insert(paired.end(), {name, word.substr(eq + 1)});
        } else if (i + 1 < words.size() && !optionOf(words[i + 1])) {
            // The next word is a value whenever it is not one of this command's options, so "-3"
            // becomes a value.
            paired.insert(paired.end(), {name, words[++i]});
        } else {
            throw CLI::ArgumentMismatch(name + " needs a value (" + name +
                                        "=TEXT passes a text that is empty or starts with '-')");
        }
    }
    return paired;
}

void parse(CLI::App& app, std::vector<std::string> words) {
    // Reversing lets CLI11, which consumes from the back, read the words in their original order.
    std::reverse(words.begin(), words.end());  // CLI11 takes its words from the back
    app.parse(words);
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app("Runs the zqf317 design tool's actions without windows, for scripts.", "zqfcalc");
    app.set_version_flag("--version", "zqfcalc " ZQF_VERSION);
    app.require_subcommand(1);
    app.footer(
        "Each command takes --help. Exit status: 0 done, 1 refused by a check (its message is "
        "shown), 2 usage error, 3 the port could not be written.");
    std::vector<CommandRun> runs;
    // Each run sits at its command's index in kCommands, which the last call of run relies on.
    for (const Command& c : kCommands)
        runs.push_back(c.setup(*app.add_subcommand(c.name, c.summary)));

    try {
        if (args.empty()) return usageError(err, "missing command (" + commandNames() + ")");
        const std::string& first = args.front();
        // "help X" with an unknown X is a usage error, while plain "help" prints the general
        // usage.
        if (first == "help" && args.size() > 1 && !commandNamed(args[1]))
            return usageError(err, "unknown command '" + args[1] + "' (" + commandNames() + ")");
        if (first == "help") {
            const Command* about = args.size() > 1 ? commandNamed(args[1]) : nullptr;
            out << (about ? app.get_subcommand(about->name)->help("zqfcalc") : app.help());
            return kOk;
        }
        // CLI11 prints the text and throws a ParseError with exit code 0, which the handler below
        // passes to app.exit.
        if (isHelp(first) || first == "--version") parse(app, {first});  // prints and throws
        // Any other leading dash is refused here, before CLI11 could read it as a command option.
        if (first[0] == '-')
            return usageError(
                err, "unknown option '" + first +
                         "' (zqfcalc --help, --version, or a command: " + commandNames() + ")");
        const Command* command = commandNamed(first);
        if (!command)
            return usageError(err, "unknown command '" + first + "' (" + commandNames() + ")");
        CLI::App& sub = *app.get_subcommand(command->name);
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // A help word anywhere after the command wins over the other words, before any value
        // pairing or checks can fail.
        if (std::any_of(rest.begin(), rest.end(), isHelp)) {
            out << sub.help("zqfcalc");
            return kOk;
        }
        std::vector<std::string> words = pairValues(sub, rest);
        // The command name goes back in front so CLI11 routes the words to that subcommand.
        words.insert(words.begin(), first);
        parse(app, words);
        // The pointer difference gives the command's index in kCommands, and so in runs.
        return runs[static_cast<std::size_t>(command - kCommands)](out, err);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e, out, err);  // --help or --version
        // Every other parse error is reported through usageError with CLI11's message.
        return usageError(err, e.what());
    }
}

}  // namespace zqf::cli
