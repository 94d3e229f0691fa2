// What every command reports the same way: dialog events, messages on stderr, stored codes,
// and the one-line JSON text.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/response_analysis.h"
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

// One analysed section as response and tune report it: keys absent where the value does not
// exist (a pole has only kind, slot and fo).
Json sectionJson(const SectionAnalysis& s);
// {"ideal": M, "coded": M, "chip": M} with M = {"meets", "pass_margin_db", "stop_margin_db"}
// (null for a curve without margins); null without a mask.
Json maskJson(const ResponseAnalysis& r);

// A value as one line of JSON: ", " and ": " between items, numbers written with up to 17
// significant digits (null where a number is infinite or NaN, which JSON cannot hold), and
// bytes that are not UTF-8 as \ufffd.
std::string jsonText(const Json& value);

}  // namespace zqf::cli
