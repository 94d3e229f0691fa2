// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command.h"

#include <ostream>

#include "cli/cli.h"

namespace zqf::cli {

CLI::Option* addText(CLI::App& command, const std::string& name, const std::string& meaning) {
    // expected(1) takes one value per use. When the option is repeated, textOf keeps the last one.
    return command.add_option(name, meaning)->type_name("TEXT")->expected(1);
}

std::optional<std::string> textOf(const CLI::Option* option) {
    // An option that was never given, or that has no results, reads as nullopt. When it was given
    // several times, the last value wins.
    if (option->count() == 0 || option->results().empty()) return std::nullopt;
    return option->results().back();
}

void addPartOption(CLI::App& command, std::string& partName) {
    std::vector<std::string> names;
    // The accepted names come from the three parts' profiles. The transform maps any letter case
    // to a profile name, which partNamed then looks up.
    for (Part p : {Part::ZQF317, Part::ZQF318, Part::ZQF319}) names.emplace_back(profileOf(p).name);
    command.add_option("--part", partName, "the chip, in any letter case")
        ->required()
        ->transform(CLI::IsMember(names, CLI::ignore_case));
}

// value() throws when partFromName finds no part, so only names the --part transform accepted may
// be passed.
Part partNamed(const std::string& partName) { return partFromName(partName).value(); }

void addFlag(CLI::App& command, const std::string& name, bool& value, const std::string& meaning) {
    command.add_flag(name, value, meaning);
}

CLI::Option* addAnswers(CLI::App& command) {
    return addText(command, "--answer",
                   "the answer to the next prompt; \"\" cancels it; once the answers run out a "
                   "prompt takes its offered 0")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
}

int usageError(std::ostream& err, const std::string& error) {
    err << "zqfcalc: " << error << '\n';
    return kUsage;
}

}  // namespace zqf::cli
