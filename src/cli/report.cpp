#include "cli/report.h"

#include <ostream>

#include "cli/cli.h"
#include "cli/json.h"

namespace zqf::cli {

ScriptedDialogs dialogsAnswering(const std::vector<std::string>& answers) {
    ScriptedDialogs dialogs;
    for (const auto& a : answers) dialogs.queueAnswer(a);
    return dialogs;
}

std::string eventsJson(const ScriptedDialogs& dialogs) {
    std::vector<std::string> items;
    for (const DialogEvent& e : dialogs.events()) {
        switch (e.kind) {
            case DialogEvent::Kind::Message:
                items.push_back(jsonObject({{"kind", jsonString("message")},
                                            {"caption", jsonString(e.caption)},
                                            {"text", jsonString(e.text)}}));
                break;
            case DialogEvent::Kind::Prompt:
                items.push_back(
                    jsonObject({{"kind", jsonString("prompt")},
                                {"title", jsonString(e.caption)},
                                {"prompt", jsonString(e.text)},
                                {"answer", answered(e.answer) ? jsonString(*e.answer) : "null"}}));
                break;
            case DialogEvent::Kind::ShowPicture:
                // The charts only accompany prompts; the notice is a window of its own.
                if (e.caption == pictureName(Picture::Formmode3a))
                    items.push_back(jsonObject(
                        {{"kind", jsonString("window")}, {"name", jsonString(e.caption)}}));
                break;
            case DialogEvent::Kind::HidePicture:
                break;
        }
    }
    return jsonArray(items);
}

void printMessages(std::ostream& err, const ScriptedDialogs& dialogs) {
    for (const std::string& line : dialogs.messages()) err << line << '\n';
}

std::string storedJson(const Globalvariables& g) {
    return jsonObject({{"ModeA", jsonInt(g.ModeA)},
                       {"ModeB", jsonInt(g.ModeB)},
                       {"NRatioA", jsonInt(g.NRatioA)},
                       {"NRatioB", jsonInt(g.NRatioB)},
                       {"NQA", jsonInt(g.NQA)},
                       {"NQB", jsonInt(g.NQB)}});
}

std::optional<Part> partOption(const Options& options, std::string& error) {
    const auto name = options.value("part");
    if (!name) {
        error = "missing --part (ZQF317, ZQF318 or ZQF319)";
        return std::nullopt;
    }
    const auto part = partFromName(*name);
    if (!part) error = "unknown part '" + *name + "' (ZQF317, ZQF318 or ZQF319)";
    return part;
}

int usageError(std::ostream& err, const std::string& error) {
    err << "zqfcalc: " << error << '\n';
    return kUsage;
}

}  // namespace zqf::cli
