// The design options shared by `design` and `tune`.
#include "cli/design_options.h"

#include <algorithm>
#include <string_view>

#include "cli/report.h"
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

}  // namespace

std::vector<OptionRule> designOptionRules(std::vector<OptionRule> extra) {
    std::vector<OptionRule> rules = {{"part"},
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
                                     {"answer", true, true}};
    rules.insert(rules.end(), extra.begin(), extra.end());
    return rules;
}

std::optional<DesignRequest> designRequest(const Options& options, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = why;
        return std::optional<DesignRequest>{};
    };
    const auto part = partOption(options, error);
    if (!part) return std::optional<DesignRequest>{};

    const auto typeName = options.value("type");
    if (!typeName) return fail("missing --type (lp, hp, bp, notch or ap)");
    const auto* type = std::find_if(std::begin(kTypes), std::end(kTypes),
                                    [&](const TypeName& t) { return t.name == *typeName; });
    if (type == std::end(kTypes))
        return fail("unknown type '" + *typeName + "' (lp, hp, bp, notch or ap)");
    const Preset& preset = presetFor(type->type);

    std::optional<Response> response;
    if (const auto r = options.value("response")) {
        if (type->type == FilterType::AllPass) return fail("type ap takes no --response");
        if (*r == "butterworth")
            response = Response::Butterworth;
        else if (*r == "chebyshev")
            response = Response::Chebyshev;
        else
            return fail("unknown response '" + *r + "' (butterworth or chebyshev)");
    }

    // A field the chosen type hides or disables cannot be typed into.
    const std::vector<Field> fields = fieldsOf(type->type);
    for (const char* name :
         {"fclk", "fp", "fs", "fs1", "fp1", "fp2", "fs2", "fo", "q", "atten", "mode"}) {
        const bool shown = std::any_of(fields.begin(), fields.end(), [&](const Field& f) {
            return std::string_view(f.option) == name;
        });
        if (options.has(name) && !shown)
            return fail("type " + *typeName + " shows no field for --" + name);
    }
    if (options.has("ripple") && !preset.amplitudesVisible)
        return fail("type " + *typeName + " shows no ripple list");
    if (options.has("fit-fp") && !preset.fitFpVisible)
        return fail("type " + *typeName + " shows no \"Fit to Fp exactly\"");

    DesignInputs in;
    in.ripple = kRippleTexts[kRippleOnActivation];
    applyType(in, type->type);
    if (response) applyResponse(in, *response);
    for (const Field& f : fields)
        if (const auto v = options.value(f.option)) in.*f.field = *v;
    if (const auto r = options.value("ripple")) {
        if (!rippleIndex(*r)) return fail("--ripple '" + *r + "' is not in the ripple list");
        in.ripple = *r;
    }
    in.fitFp = options.has("fit-fp");
    in.checkerror = options.has("sc-error");

    return DesignRequest{*part, in, options.values("answer")};
}

}  // namespace zqf::cli
