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
#include "cli/design_file_options.h"
#include "cli/report.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "files/design_session.h"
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
    std::string load, save;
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

// The screen as the options type it: the type's preset, the response, then each field.
std::optional<int> typedInputs(const DesignOptions& o, DesignInputs& in, std::ostream& err) {
    if (o.part.empty()) return usageError(err, "--part is required (or --load FILE)");
    if (o.type.empty()) return usageError(err, "--type is required (or --load FILE)");
    const FilterType type =
        std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeName& t) {
            return t.name == o.type;
        })->type;
    const std::vector<Field> fields = fieldsOf(type);
    if (const auto error = hiddenFieldError(o, type, fields)) return usageError(err, *error);

    in.ripple = kRippleTexts[kRippleOnActivation];
    applyType(in, type);
    if (o.response == "butterworth") applyResponse(in, Response::Butterworth);
    if (o.response == "chebyshev") applyResponse(in, Response::Chebyshev);
    for (const Field& f : fields)
        if (const auto v = textOf(o.fields.find(f.option)->second)) in.*f.field = *v;
    if (!o.ripple.empty()) in.ripple = o.ripple;
    in.fitFp = o.fitFp;
    in.checkerror = o.scError;
    return std::nullopt;
}

int design(const DesignOptions& o, std::ostream& out, std::ostream& err) {
    DesignFile file;
    ScriptedDialogs dialogs;
    if (!o.load.empty()) {
        const auto loaded = loadForCommand(o.load, err);
        if (!loaded) return kRefused;
        if (loaded->screen != FileScreen::Design) {
            err << "zqfcalc: \"" << o.load
                << "\" holds the Fo and Q screen, not the design screen\n";
            return kRefused;
        }
        file = *loaded;
        dialogs = replaying(file.answers);
    } else {
        if (const auto status = typedInputs(o, file.design, err)) return *status;
        file.part = partNamed(o.part);
        dialogs = dialogsAnswering(o.answers->results());
    }
    const DesignInputs& in = file.design;

    Globalvariables g;
    selectPart(g, file.part);
    const DesignResult result = getResults(in, g, dialogs);
    if (!o.save.empty()) {
        file.answers = answersOf(dialogs);
        file.results = resultsOf(result, g);
        if (!saveForCommand(file, o.save, err)) return kRefused;
    }
    // A click that reached publishing ran to its end, warnings and all.
    const int status = result.programChipEnabled ? kOk : kRefused;

    if (o.json) {
        out << jsonText({{"events", eventsJson(dialogs)},
                         {"poles", result.poles},
                         {"fo", result.fo},
                         {"n_ratio", result.nRatio},
                         {"q", result.q},
                         {"n_q", result.nQ},
                         {"sc_error", result.checkerror},
                         {"stored", storedJson(g)}})
            << '\n';
    } else {
        printMessages(err, dialogs);
        if (status == kOk) printResults(out, result);
    }
    return status;
}

}  // namespace

CommandRun setupDesign(CLI::App& command) {
    auto o = std::make_shared<DesignOptions>();
    addPartOption(command, o->part);
    std::vector<std::string> types;
    for (const TypeName& t : kTypes) types.emplace_back(t.name);
    std::vector<CLI::Option*> inputs = {command.get_option("--part")->required(false)};
    inputs.push_back(
        command
            .add_option("--type", o->type,
                        "the filter type, required unless --load; its preset fills the fields")
            ->check(CLI::IsMember(types)));
    inputs.push_back(command
                         .add_option("--response", o->response,
                                     "the response (default: the preset's; ap takes none)")
                         ->check(CLI::IsMember({"butterworth", "chebyshev"})));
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
        inputs.push_back(o->fields[name] =
                             addText(command, std::string("--") + name,
                                     std::string(meaning) + " (default: the type's preset)"));
    inputs.push_back(
        command
            .add_option(
                "--ripple", o->ripple,
                "an item of the ripple list (.01 to 3.0), or a number equal to one; not for "
                "ap (default: the item the response selects)")
            ->transform(CLI::Validator(rippleItem, "ITEM")));
    addFlag(command, "--fit-fp", o->fitFp, "tick \"Fit to Fp exactly\" (lp and hp)");
    addFlag(command, "--sc-error", o->scError,
            "tick the switched-capacitor error box (its prompts take the --answer values)");
    inputs.push_back(o->answers = addAnswers(command));
    inputs.push_back(command.get_option("--fit-fp"));
    inputs.push_back(command.get_option("--sc-error"));
    addLoadOption(command, o->load, inputs);
    addSaveOption(command, o->save);
    addFlag(command, "--json", o->json, "print one JSON object instead of the results");
    return [o](std::ostream& out, std::ostream& err) { return design(*o, out, err); };
}

}  // namespace zqf::cli
