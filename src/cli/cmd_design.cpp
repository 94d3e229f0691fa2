// zqfcalc design: Get Results of the design screen. The screen opens, the type is chosen (its
// preset applies), then the response, then each field option is typed into its field.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "cli/cli.h"
#include "cli/json.h"
#include "cli/report.h"
#include "design/get_results.h"
#include "design/presets.h"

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
    const char* option;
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

int design(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseOptions(args,
                                      {{"part"},
                                       {"type"},
                                       {"response"},
                                       {"fclk"},
                                       {"fp"},
                                       {"fs"},
                                       {"fs1"},
                                       {"fp1"},
                                       {"fp2"},
                                       {"fs2"},
                                       {"fo"},
                                       {"q"},
                                       {"atten"},
                                       {"mode"},
                                       {"ripple"},
                                       {"fit-fp", false},
                                       {"sc-error", false},
                                       {"answer", true, true},
                                       {"json", false}},
                                      error);
    if (!options) return usageError(err, error);
    const auto part = partOption(*options, error);
    if (!part) return usageError(err, error);

    const auto typeName = options->value("type");
    if (!typeName) return usageError(err, "missing --type (lp, hp, bp, notch or ap)");
    const auto* type = std::find_if(std::begin(kTypes), std::end(kTypes),
                                    [&](const TypeName& t) { return t.name == *typeName; });
    if (type == std::end(kTypes))
        return usageError(err, "unknown type '" + *typeName + "' (lp, hp, bp, notch or ap)");
    const Preset& preset = presetFor(type->type);

    std::optional<Response> response;
    if (const auto r = options->value("response")) {
        if (type->type == FilterType::AllPass)
            return usageError(err, "type ap takes no --response");
        if (*r == "butterworth")
            response = Response::Butterworth;
        else if (*r == "chebyshev")
            response = Response::Chebyshev;
        else
            return usageError(err, "unknown response '" + *r + "' (butterworth or chebyshev)");
    }

    // A field the chosen type hides or disables cannot be typed into.
    const std::vector<Field> fields = fieldsOf(type->type);
    for (const char* name :
         {"fclk", "fp", "fs", "fs1", "fp1", "fp2", "fs2", "fo", "q", "atten", "mode"}) {
        const bool shown = std::any_of(fields.begin(), fields.end(), [&](const Field& f) {
            return std::string_view(f.option) == name;
        });
        if (options->has(name) && !shown)
            return usageError(err, "type " + *typeName + " shows no field for --" + name);
    }
    if (options->has("ripple") && !preset.amplitudesVisible)
        return usageError(err, "type " + *typeName + " shows no ripple list");
    if (options->has("fit-fp") && !preset.fitFpVisible)
        return usageError(err, "type " + *typeName + " shows no \"Fit to Fp exactly\"");

    DesignInputs in;
    in.ripple = kRippleTexts[kRippleOnActivation];
    applyType(in, type->type);
    if (response) applyResponse(in, *response);
    for (const Field& f : fields)
        if (const auto v = options->value(f.option)) in.*f.field = *v;
    if (const auto r = options->value("ripple")) {
        if (!rippleIndex(*r))
            return usageError(err, "--ripple '" + *r + "' is not in the ripple list");
        in.ripple = *r;
    }
    in.fitFp = options->has("fit-fp");
    in.checkerror = options->has("sc-error");

    Globalvariables g;
    selectPart(g, *part);
    ScriptedDialogs dialogs = dialogsAnswering(options->values("answer"));
    const DesignResult result = getResults(in, g, dialogs);

    if (options->has("json")) {
        out << jsonObject({{"events", eventsJson(dialogs)},
                           {"poles", jsonString(result.poles)},
                           {"fo", jsonStrings(result.fo)},
                           {"n_ratio", jsonStrings(result.nRatio)},
                           {"q", jsonStrings(result.q)},
                           {"n_q", jsonStrings(result.nQ)},
                           {"sc_error", result.checkerror ? "true" : "false"},
                           {"stored", storedJson(g)}})
            << '\n';
    } else {
        printMessages(err, dialogs);
        printResults(out, result);
    }
    // A click that reached publishing ran to its end, warnings and all.
    return result.programChipEnabled ? kOk : kRefused;
}

const CommandRegistration registration("design", design);

}  // namespace
}  // namespace zqf::cli
