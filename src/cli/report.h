// What every command reports the same way: dialog events, messages on stderr, stored codes,
// and the part option.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "state/globalvariables.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf::cli {

// Dialogs answering prompts from the --answer values in order; "" is a cancel, and once
// they run out a prompt takes its offered answer.
ScriptedDialogs dialogsAnswering(const std::vector<std::string>& answers);

// The "events" array: message boxes, prompts (with the answer taken, null for a cancel) and
// notice windows, in the order the user would meet them.
std::string eventsJson(const ScriptedDialogs& dialogs);

// Each message box as "CAPTION: text" on its own line.
void printMessages(std::ostream& err, const ScriptedDialogs& dialogs);

// {"ModeA": .., "ModeB": .., "NRatioA": .., "NRatioB": .., "NQA": .., "NQB": ..}
std::string storedJson(const Globalvariables& g);

// The --part option: nullopt with `error` set when missing or unknown.
std::optional<Part> partOption(const Options& options, std::string& error);

// Prints "zqfcalc: <error>" and returns the usage exit status.
int usageError(std::ostream& err, const std::string& error);

}  // namespace zqf::cli
