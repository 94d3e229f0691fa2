// SPDX-License-Identifier: GPL-3.0-or-later
// What every zqfcalc command shares: how it is registered, and the options several commands
// take the same way.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "analysis/stage_curves.h"
#include "cli/report.h"
#include "design/design_inputs.h"
#include "files/design_file.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf::cli {

// What a command does once its options are parsed.
using CommandRun = std::function<int(std::ostream& out, std::ostream& err)>;

// A command: its name, one line for the usage, and the function that adds its options to its
// subcommand and returns how to run it.
struct Command {
    const char* name;
    const char* summary;
    CommandRun (*setup)(CLI::App& command);
};

CommandRun setupDesign(CLI::App& command);
CommandRun setupFoq(CLI::App& command);
CommandRun setupMatrix(CLI::App& command);
CommandRun setupSend(CLI::App& command);
CommandRun setupWiringTest(CLI::App& command);
CommandRun setupProfile(CLI::App& command);
CommandRun setupResponse(CLI::App& command);
CommandRun setupTune(CLI::App& command);
CommandRun setupExport(CLI::App& command);
CommandRun setupOrder(CLI::App& command);

struct DesignOptions;

// What Get Results of the design command left, for the commands that start with a design.
struct DesignOutcome {
    DesignFile file;  // the screen, its answers and results, as --save writes them
    DesignResult result;
    ScriptedDialogs dialogs;
    Globalvariables g;
    int status = 0;  // kOk, or kRefused when a check stopped the design
    bool json = false;
};
using DesignReport =
    std::function<int(const DesignOutcome& d, std::ostream& out, std::ostream& err)>;
// The design command's options on `command`; once they are parsed, the design runs as
// `zqfcalc design` runs it and `report` prints the outcome.
CommandRun setupDesignThen(CLI::App& command, DesignReport report);
// The design as `zqfcalc design` runs it from parsed options, then `report`.
int runDesign(const DesignOptions& o, const DesignReport& report, std::ostream& out,
              std::ostream& err);
// The design command's JSON object, and its report (that object, or messages and rows).
Json designJson(const DesignOutcome& d);
int reportDesign(const DesignOutcome& d, std::ostream& out, std::ostream& err);

// An option whose value is a field's text, passed on unchanged.
CLI::Option* addText(CLI::App& command, const std::string& name, const std::string& meaning);
// The text given to an option, or nullopt when it was not given.
std::optional<std::string> textOf(const CLI::Option* option);

// --part, required, any letter case.
void addPartOption(CLI::App& command, std::string& partName);
Part partNamed(const std::string& partName);  // a name the option accepted

void addFlag(CLI::App& command, const std::string& name, bool& value, const std::string& meaning);

// --input-peak V and --swing V, the levels headroom is judged against (response and order).
struct LevelOptions {
    CLI::Option *inputPeak = nullptr, *swing = nullptr;
};
LevelOptions addLevelOptions(CLI::App& command);
// The levels the options give for `part` (its defaults where not given); nullopt with `error`
// set when a value is not a positive voltage.
std::optional<SignalLevels> levelsOf(const LevelOptions& o, Part part, std::string& error);
// {"input_peak_v": x, "swing_v": y}
Json levelsJson(const SignalLevels& levels);
// [{"after", "slot", "peak_db", "peak_f", "ref_db", "headroom_db", "clips"}, ...]
Json stagesJson(const StageSet& set, const SignalLevels& levels);
// One line: the largest stage peak of the set, where, its headroom, and the stages that clip.
std::string stagesLine(const StageSet& set, const SignalLevels& levels);

// --answer TEXT, as often as there are prompts to answer.
CLI::Option* addAnswers(CLI::App& command);

// Prints "zqfcalc: <error>" and returns the usage exit status.
int usageError(std::ostream& err, const std::string& error);

}  // namespace zqf::cli
