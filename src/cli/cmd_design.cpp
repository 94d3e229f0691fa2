// zqfcalc design: Get Results of the design screen. The screen opens, the type is chosen (its
// preset applies), then the response, then each field option is typed into its field.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string_view>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/report.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "num/numeric_text.h"

namespace zqf::cli {
namespace {

struct TypeName {
    std::string_view name;
    FilterType type;
};
constexpr TypeName kTypes[] = {{"lp", FilterType::LowPass},
                               {"hp", FilterType::HighPass},
                               {"bp", FilterType::BandPass},
                               {"notch", FilterType::Notch},
                               {"ap", FilterType::AllPass}};

// A field option and the field it types into.
struct Field {
    std::string_view option;
    std::string DesignInputs::*field;
};

// The options a type shows, named after the captions beside rows 1 to 5, then the amplitudes
// and mode where the type shows them enabled.
std::vector<Field> fieldsOf(FilterType type) {
    using I = DesignInputs;
    std::vector<Field> f = {{"fclk", &I::fclk}};
    switch (type) {
        case FilterType::LowPass:
            f.insert(f.end(), {{"fp", &I::fs1}, {"fs", &I::fp1}});
            break;
        case FilterType::HighPass:
            f.insert(f.end(), {{"fs", &I::fs1}, {"fp", &I::fp1}});
            break;
        case FilterType::BandPass:
            f.insert(f.end(),
                     {{"fs1", &I::fs1}, {"fp1", &I::fp1}, {"fp2", &I::fp2}, {"fs2", &I::fs2}});
            break;
        case FilterType::Notch:
            f.insert(f.end(),
                     {{"fp1", &I::fs1}, {"fs1", &I::fp1}, {"fs2", &I::fp2}, {"fp2", &I::fs2}});
            break;
        case FilterType::AllPass:
            f.insert(f.end(), {{"fo", &I::fs1}, {"q", &I::fp1}});
            break;
        case FilterType::None:
            break;
    }
    if (type != FilterType::AllPass) f.push_back({"atten", &I::atten});
    if (presetFor(type).modeEnabled) f.push_back({"mode", &I::mode});
    return f;
}

void printResults(std::ostream& out, const DesignResult& r) {
    out << "Number of Poles: " << r.poles << '\n';
    char line[96];
    std::snprintf(line, sizeof line, "%-10s %-10s %-10s %s\n", "Fo's", "N (Ratio)", "Q's", "N (Q)");
    out << line;
    const std::size_t rows = std::max({r.fo.size(), r.nRatio.size(), r.q.size(), r.nQ.size()});
    const auto at = [](const std::vector<std::string>& list, std::size_t i) {
        return i < list.size() ? list[i].c_str() : "";
    };
    for (std::size_t i = 0; i < rows; ++i) {
        std::snprintf(line, sizeof line, "%-10s %-10s %-10s %s", at(r.fo, i), at(r.nRatio, i),
                      at(r.q, i), at(r.nQ, i));
        std::string text(line);
        text.erase(text.find_last_not_of(' ') + 1);  // an odd Chebyshev order ends short
        out << text << '\n';
    }
}

// --ripple: an item of the ripple list, or a number equal to one; the item's own text is what
// the list shows once it is selected.
std::string rippleItem(std::string& text) {
    if (rippleIndex(text)) return "";
    const auto number = parseNumber(text);
    for (std::string_view item : kRippleTexts) {
        if (number && parseNumber(item) == number) {
            text = std::string(item);
            return "";
        }
    }
    std::string items;
    for (std::string_view item : kRippleTexts)
        items += (items.empty() ? "" : " ") + std::string(item);
    return "'" + text + "' is not in the ripple list (" + items + ")";
}

struct DesignOptions {
    std::string part, type, response, ripple;
    std::map<std::string, CLI::Option*, std::less<>> fields;  // by option name, without "--"
    CLI::Option* answers = nullptr;
    bool fitFp = false, scError = false, json = false;
};

// Usage errors a user could not make on the screen: a field the chosen type hides or disables.
std::optional<std::string> hiddenFieldError(const DesignOptions& o, FilterType type,
                                            const std::vector<Field>& fields) {
    const Preset& preset = presetFor(type);
    if (!o.response.empty() && type == FilterType::AllPass) return "type ap takes no --response";
    for (const auto& [name, option] : o.fields) {
        const bool shown = std::any_of(fields.begin(), fields.end(),
                                       [&](const Field& f) { return f.option == name; });
        if (option->count() > 0 && !shown)
            return "type " + o.type + " shows no field for --" + name;
    }
    if (!o.ripple.empty() && !preset.amplitudesVisible)
        return "type " + o.type + " shows no ripple list";
    if (o.fitFp && !preset.fitFpVisible)
        return "type " + o.type + " shows no \"Fit to Fp exactly\"";
    return std::nullopt;
}

int design(const DesignOptions& o, const DesignReport& report, std::ostream& out,
           std::ostream& err) {
    const FilterType type =
        std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeName& t) {
            return t.name == o.type;
        })->type;
    const std::vector<Field> fields = fieldsOf(type);
    if (const auto error = hiddenFieldError(o, type, fields)) return usageError(err, *error);

    DesignInputs in;
    in.ripple = kRippleTexts[kRippleOnActivation];
    applyType(in, type);
    if (o.response == "butterworth") applyResponse(in, Response::Butterworth);
    if (o.response == "chebyshev") applyResponse(in, Response::Chebyshev);
    for (const Field& f : fields)
        if (const auto v = textOf(o.fields.find(f.option)->second)) in.*f.field = *v;
    if (!o.ripple.empty()) in.ripple = o.ripple;
    in.fitFp = o.fitFp;
    in.checkerror = o.scError;

    DesignOutcome d;
    selectPart(d.g, partNamed(o.part));
    d.dialogs = dialogsAnswering(o.answers->results());
    d.result = getResults(in, d.g, d.dialogs);
    // A click that reached publishing ran to its end, warnings and all.
    d.status = d.result.programChipEnabled ? kOk : kRefused;
    d.json = o.json;
    return report(d, out, err);
}

}  // namespace

Json designJson(const DesignOutcome& d) {
    return {{"events", eventsJson(d.dialogs)}, {"poles", d.result.poles},  {"fo", d.result.fo},
            {"n_ratio", d.result.nRatio},      {"q", d.result.q},          {"n_q", d.result.nQ},
            {"sc_error", d.result.checkerror}, {"stored", storedJson(d.g)}};
}

int reportDesign(const DesignOutcome& d, std::ostream& out, std::ostream& err) {
    if (d.json) {
        out << jsonText(designJson(d)) << '\n';
    } else {
        printMessages(err, d.dialogs);
        if (d.status == kOk) printResults(out, d.result);
    }
    return d.status;
}

CommandRun setupDesign(CLI::App& command) { return setupDesignThen(command, reportDesign); }

CommandRun setupDesignThen(CLI::App& command, DesignReport report) {
    auto o = std::make_shared<DesignOptions>();
    addPartOption(command, o->part);
    std::vector<std::string> types;
    for (const TypeName& t : kTypes) types.emplace_back(t.name);
    command.add_option("--type", o->type, "the filter type; its preset fills the fields")
        ->required()
        ->check(CLI::IsMember(types));
    command
        .add_option("--response", o->response,
                    "the response (default: the preset's; ap takes none)")
        ->check(CLI::IsMember({"butterworth", "chebyshev"}));
    const std::pair<const char*, const char*> fields[] = {
        {"fclk", "row 1, the clock (Hz)"},
        {"fp", "lp: row 2, hp: row 3, the pass-band edge (Hz)"},
        {"fs", "lp: row 3, hp: row 2, the stop-band edge (Hz)"},
        {"fs1", "bp: row 2, notch: row 3 (Hz)"},
        {"fp1", "bp: row 3, notch: row 2 (Hz)"},
        {"fp2", "bp: row 4, notch: row 5 (Hz)"},
        {"fs2", "bp: row 5, notch: row 4 (Hz)"},
        {"fo", "ap: row 2, the centre frequency (Hz)"},
        {"q", "ap: row 3, the Q"},
        {"atten", "the attenuation (dB); not for ap"},
        {"mode", "the mode; for lp, bp and notch only"},
    };
    for (const auto& [name, meaning] : fields)
        o->fields[name] = addText(command, std::string("--") + name,
                                  std::string(meaning) + " (default: the type's preset)");
    command
        .add_option("--ripple", o->ripple,
                    "an item of the ripple list (.01 to 3.0), or a number equal to one; not for "
                    "ap (default: the item the response selects)")
        ->transform(CLI::Validator(rippleItem, "ITEM"));
    addFlag(command, "--fit-fp", o->fitFp, "tick \"Fit to Fp exactly\" (lp and hp)");
    addFlag(command, "--sc-error", o->scError,
            "tick the switched-capacitor error box (its prompts take the --answer values)");
    o->answers = addAnswers(command);
    addFlag(command, "--json", o->json, "print one JSON object instead of the results");
    return
        [o, report](std::ostream& out, std::ostream& err) { return design(*o, report, out, err); };
}

}  // namespace zqf::cli
