// What every command reports the same way: dialog events, messages on stderr, stored codes,
// and the one-line JSON text.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "state/globalvariables.h"
#include "ui/scripted_dialogs.h"

namespace zqf::cli {

using Json = nlohmann::ordered_json;  // members keep the order they were added in

// Dialogs answering prompts from the --answer values in order; "" is a cancel, and once
// they run out a prompt takes its offered answer.
ScriptedDialogs dialogsAnswering(const std::vector<std::string>& answers);

// The "events" array: message boxes, prompts (with the answer taken, null for a cancel) and
// notice windows, in the order the user would meet them.
Json eventsJson(const ScriptedDialogs& dialogs);

// Each message box as "CAPTION: text" on its own line.
void printMessages(std::ostream& err, const ScriptedDialogs& dialogs);

// {"ModeA": .., "ModeB": .., "NRatioA": .., "NRatioB": .., "NQA": .., "NQB": ..}
Json storedJson(const Globalvariables& g);

// A value as one line of JSON: ", " and ": " between items, non-numbers written with up to 17
// significant digits, and bytes that are not UTF-8 as \ufffd.
std::string jsonText(const Json& value);

}  // namespace zqf::cli
