// The design options shared by `design` and `tune`.
#include "cli/design_options.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "cli/design_file_options.h"
#include "design/presets.h"
#include "files/design_session.h"
#include "num/numeric_text.h"

namespace zqf::cli {
namespace {

// The types --type offers; FilterType::None is not among them.
constexpr FilterType kTypes[] = {FilterType::LowPass, FilterType::HighPass, FilterType::BandPass,
                                 FilterType::Notch, FilterType::AllPass};

// A field option and the field it types into.
struct Field {
    std::string_view option;
    // A pointer to member, applied as in.*f.field to write the option's text into that member.
    std::string DesignInputs::*field;
};

// The options a type shows, named after the captions beside rows 1 to 5, then the amplitudes
// and mode where the type shows them enabled.
std::vector<Field> fieldsOf(FilterType type) {
    using I = DesignInputs;
    // The clock field is first for every type.
    std::vector<Field> f = {{"fclk", &I::fclk}};
    switch (type) {
        case FilterType::LowPass:
            // The members are the row slots: fs1 is row 2, fp1 row 3, fp2 row 4 and fs2 row 5. So
            // for lp, --fp (row 2) writes fs1, while for hp, --fs writes it.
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
    // Attenuation is shown for every type but ap, and the mode only when the type's preset enables
    // it.
    if (type != FilterType::AllPass) f.push_back({"atten", &I::atten});
    if (presetFor(type).modeEnabled) f.push_back({"mode", &I::mode});
    return f;
}

// --ripple: an item of the ripple list, or a number equal to one; the item's own text is what
// the list shows once it is selected.
std::string rippleItem(std::string& text) {
    // Following CLI11's validator rule, an empty return accepts the text. Text already in the list
    // passes unchanged.
    if (rippleIndex(text)) return "";
    const auto number = parseNumber(text);
    for (std::string_view item : kRippleTexts) {
        // A number equal to an item's number is replaced by that item's own text, so "3" becomes
        // "3.0". Text that is not a number never matches.
        if (number && parseNumber(item) == number) {
            text = std::string(item);
            return "";
        }
    }
    std::string items;
    for (std::string_view item : kRippleTexts)
        items += (items.empty() ? "" : " ") + std::string(item);
    // Anything else is refused with a message that lists every item.
    return "'" + text + "' is not in the ripple list (" + items + ")";
}

// Usage errors a user could not make on the screen: a field the chosen type hides or disables.
std::optional<std::string> hiddenFieldError(const DesignOptions& o, FilterType type,
                                            const std::vector<Field>& fields) {
    const Preset& preset = presetFor(type);
    // ap is refused with an explicit --response even though the value is one of the allowed ones.
    if (!o.response.empty() && type == FilterType::AllPass) return "type ap takes no --response";
    for (const auto& entry : o.fields) {
        const std::string& name = entry.first;
        // Any given field option the type does not show is an error; only the first one found is
        // reported.
        const bool shown = std::any_of(fields.begin(), fields.end(),
                                       [&name](const Field& f) { return f.option == name; });
        if (entry.second->count() > 0 && !shown)
            return "type " + o.type + " shows no field for --" + name;
    }
    if (!o.ripple.empty() && !preset.amplitudesVisible)
        return "type " + o.type + " shows no ripple list";
    if (o.fitFp && !preset.fitFpVisible)
        return "type " + o.type + " shows no \"Fit to Fp exactly\"";
    return std::nullopt;
}

}  // namespace

void addDesignOptions(CLI::App& command, DesignOptions& o) {
    addPartOption(command, o.part);
    std::vector<std::string> types;
    for (const FilterType t : kTypes) types.emplace_back(filterTypeName(t));
    command.add_option("--type", o.type, "the filter type; its preset fills the fields")
        ->required()
        ->check(CLI::IsMember(types));
    command
        .add_option("--response", o.response, "the response (default: the preset's; ap takes none)")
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
        o.fields[name] = addText(command, std::string("--") + name,
                                 std::string(meaning) + " (default: the type's preset)");
    command
        .add_option("--ripple", o.ripple,
                    "an item of the ripple list (.01 to 3.0), or a number equal to one; not for "
                    "ap (default: the item the response selects)")
        ->transform(CLI::Validator(rippleItem, "ITEM"));
    addFlag(command, "--fit-fp", o.fitFp, "tick \"Fit to Fp exactly\" (lp and hp)");
    addFlag(command, "--sc-error", o.scError,
            "tick the switched-capacitor error box (its prompts take the --answer values)");
    o.answers = addAnswers(command);
}

std::optional<DesignInputs> designInputs(const DesignOptions& o, std::string& error) {
    if (o.part.empty() || o.type.empty()) {
        error = std::string(o.part.empty() ? "--part" : "--type") + " is required (or --load FILE)";
        return std::nullopt;
    }
    // The dereference relies on the IsMember check on --type, since --load is handled before this
    // function is reached.
    const FilterType type = *filterTypeNamed(o.type);  // --type checked it is one
    const std::vector<Field> fields = fieldsOf(type);
    if (const auto hidden = hiddenFieldError(o, type, fields)) {
        error = *hidden;
        return std::nullopt;
    }

    DesignInputs in;
    // The ripple starts at the item selected on activation; applyType and applyResponse may
    // replace it.
    in.ripple = kRippleTexts[kRippleOnActivation];
    // The order matters: the preset, then the response, then the typed fields, then --ripple, so
    // each later step overrides what came before.
    applyType(in, type);
    if (o.response == "butterworth") applyResponse(in, Response::Butterworth);
    if (o.response == "chebyshev") applyResponse(in, Response::Chebyshev);
    for (const Field& f : fields)
        if (const auto v = textOf(o.fields.find(f.option)->second)) in.*f.field = *v;
    if (!o.ripple.empty()) in.ripple = o.ripple;
    in.fitFp = o.fitFp;
    in.askErrors = o.scError;
    return in;
}

CLI::Option* addDesignInputs(CLI::App& command, DesignOptions& o) {
    // Options added after this count are exactly the ones that type into the screen, so --load
    // excludes them and nothing registered earlier.
    const std::size_t before = command.get_options().size();
    addDesignOptions(command, o);
    // A design file takes the place of every option that types into the screen.
    const std::vector<CLI::Option*> all = command.get_options();
    const std::vector<CLI::Option*> typed(all.begin() + static_cast<std::ptrdiff_t>(before),
                                          all.end());
    // --part and --type stop being required so that --load alone parses. designInputs checks them
    // when no file is loaded.
    command.get_option("--part")->required(false);
    command.get_option("--type")->required(false);
    return addLoadOption(command, o.load, typed);
}

std::optional<DesignFile> designFileOf(const DesignOptions& o, ScriptedDialogs& dialogs,
                                       std::ostream& err, int& status) {
    if (!o.load.empty()) {
        std::optional<DesignFile> loaded = loadForCommand(o.load, err);
        // The status is set before either check, so both refusals below return kRefused rather
        // than a usage error.
        status = kRefused;
        if (!loaded) return std::nullopt;
        if (loaded->screen != FileScreen::Design) {
            err << "zqfcalc: \"" << o.load
                << "\" holds the Fo and Q screen, not the design screen\n";
            return std::nullopt;
        }
        // A loaded design's prompts are answered from the file's saved answers, not from --answer.
        dialogs = replaying(loaded->answers);
        return loaded;
    }
    std::string error;
    const std::optional<DesignInputs> inputs = designInputs(o, error);
    if (!inputs) {
        status = usageError(err, error);
        return std::nullopt;
    }
    DesignFile file;
    file.design = *inputs;
    file.part = partNamed(o.part);
    // The --answer values, in order, answer the prompts this design raises.
    dialogs = dialogsAnswering(o.answers->results());
    return file;
}

}  // namespace zqf::cli
