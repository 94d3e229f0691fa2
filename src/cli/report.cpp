/*
 * Turns dialog events, stored codes and analysed sections into ordered JSON values, then writes
 * them with its own serializer instead of dump. That controls the separators, writes floats with
 * up to 17 digits (null when not finite), and shows bytes that are not UTF-8 as visible escapes.
 * dialogsAnswering builds the ScriptedDialogs that a design run fills; eventsJson and
 * printMessages read them afterwards.
 */
#include "cli/report.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "num/decimal_text.h"

namespace zqf::cli {

ScriptedDialogs dialogsAnswering(const std::vector<std::string>& answers) {
    ScriptedDialogs dialogs;
    for (const auto& a : answers) dialogs.queueAnswer(a);
    return dialogs;
}

Json eventsJson(const ScriptedDialogs& dialogs) {
    Json items = Json::array();
    for (const DialogEvent& e : dialogs.events()) {
        switch (e.kind) {
            case DialogEvent::Kind::Message:
                items.push_back({{"kind", "message"}, {"caption", e.caption}, {"text", e.text}});
                break;
            case DialogEvent::Kind::Prompt:
                items.push_back({{"kind", "prompt"},
                                 {"title", e.caption},
                                 {"prompt", e.text},
                                 {"answer", answered(e.answer) ? Json(*e.answer) : Json()}});
                break;
            case DialogEvent::Kind::ShowPicture:
                // The charts only accompany prompts; the notice is a window of its own.
                if (e.caption == pictureName(Picture::Formmode3a))
                    items.push_back({{"kind", "window"}, {"name", e.caption}});
                break;
            case DialogEvent::Kind::HidePicture:
                break;
        }
    }
    return items;
}

void printMessages(std::ostream& err, const ScriptedDialogs& dialogs) {
    for (const std::string& line : dialogs.messages()) err << line << '\n';
}

Json storedJson(const Globalvariables& g) {
    return {{"ModeA", g.ModeA},     {"ModeB", g.ModeB}, {"NRatioA", g.NRatioA},
            {"NRatioB", g.NRatioB}, {"NQA", g.NQA},     {"NQB", g.NQB}};
}

namespace {

std::string stringText(const std::string& s) {
    // Printable ASCII without quote or backslash is written as it is: the common case, and
    // the keys of every point of `zqfcalc response`.
    if (std::all_of(s.begin(), s.end(),
                    [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; }))
        return '"' + s + '"';
    // A text typed in another encoding must not make the whole report unreadable; the
    // replacement is written as an escape so it stays visible whatever the terminal.
    std::string text = Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::string replacement = "\xEF\xBF\xBD";
    for (std::size_t at = 0; (at = text.find(replacement, at)) != std::string::npos;)
        text.replace(at, replacement.size(), "\\ufffd");
    return text;
}

void writeText(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            const char* separator = "";
            // ordered_json yields members in insertion order, so keys appear as they were added.
            for (const auto& [key, member] : value.items()) {
                out += separator + stringText(key) + ": ";
                writeText(out, member);
                separator = ", ";
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            const char* separator = "";
            for (const Json& item : value) {
                out += separator;
                writeText(out, item);
                separator = ", ";
            }
            out += ']';
            break;
        }
        case Json::value_t::string:
            out += stringText(value.get_ref<const std::string&>());
            break;
        case Json::value_t::number_float: {
            const double v = value.get<double>();
            out += std::isfinite(v) ? formatNumber(v, 17) : "null";
            break;
        }
        default:
            // Integers, booleans and null go through the library's own dump.
            out += value.dump();
    }
}

}  // namespace

Json sectionJson(const SectionAnalysis& s) {
    Json j = {{"kind", kindName(s.designed.kind)}, {"slot", s.slot}, {"fo", s.designed.fo}};
    // A pole stops here with kind, slot and fo; q and mode are never written for it.
    if (s.designed.kind == SectionKind::Pole) return j;
    j["q"] = s.designed.q;
    j["mode"] = s.designed.mode;
    const std::pair<const char*, const std::optional<double>*> optional[] = {
        {"n_f", &s.designed.nf}, {"n_q", &s.designed.nq},         {"fo_coded", &s.foCoded},
        {"q_coded", &s.qCoded},  {"fo_error_pct", &s.foErrorPct}, {"q_error_pct", &s.qErrorPct}};
    // Only engaged optionals become keys, so absent values leave no key at all. The array keeps
    // their order fixed.
    for (const auto& [key, value] : optional)
        if (*value) j[key] = **value;
    return j;
}

Json maskJson(const ResponseAnalysis& r) {
    // Without bands the whole mask is JSON null, not an empty object.
    if (!r.bands) return nullptr;
    const auto number = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
    Json mask = Json::object();
    for (const CurveKind kind : kCurveKinds) {
        const std::optional<MaskMargins>& m = r.margin(kind);
        // A curve with no margins still gets its key, holding null, so all three curve keys are
        // always present.
        mask[curveName(kind)] = m ? Json{{"meets", m->meets},
                                         {"pass_margin_db", number(m->pass)},
                                         {"stop_margin_db", number(m->stop)}}
                                  : Json(nullptr);
    }
    return mask;
}

std::string jsonText(const Json& value) {
    std::string text;
    writeText(text, value);
    return text;
}

}  // namespace zqf::cli
