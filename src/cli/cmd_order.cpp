// zqfcalc order: runs the design as `design` does, then tries every order of its sections on
// the chip curve and prints the one whose largest stage peak is lowest, beside the textbook
// order (ascending Q) and the design's own. Also the headroom helpers `response` shares.
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

#include "analysis/section_order.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/design_options.h"
#include "cli/report.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"

namespace zqf::cli {
namespace {

// A non-finite value, such as the infinite or NaN peak of a stage with no point, becomes JSON
// null.
Json number(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

// Non-finite values print as "-" and everything else with three decimals.
std::string dbText(double v) { return std::isfinite(v) ? fixedText(v, 3) : "-"; }

// Turns zero-based indices into the design screen's one-based numbers; for example {2, 0, 1} gives
// "3, 1, 2".
std::string orderText(const std::vector<std::size_t>& order) {
    std::string text;
    for (const std::size_t k : order) text += (text.empty() ? "" : ", ") + std::to_string(k + 1);
    return text;
}

// One order as the text report shows it: its figures, then a line per stage. Sections are
// numbered as the design screen's rows, from 1.
void printOrder(std::ostream& out, const char* title, const StageSet& set,
                const SignalLevels& levels) {
    // One summary line for the order, then a header, then one row for each stage.
    out << title << ": sections " << orderText(set.order) << " (largest stage peak "
        << dbText(set.worstPeakDb) << " dB, spread " << dbText(set.spreadDb) << " dB)\n";
    char line[128];
    std::snprintf(line, sizeof line, "  %-6s %-8s %-9s %-10s %-11s %-9s %s\n", "Stage", "Section",
                  "Slot", "Peak (dB)", "At (Hz)", "Ref (dB)", "Headroom (dB)");
    out << line;
    // The section column is the last section in s.after, the one added at that stage, shown
    // numbered from 1.
    for (std::size_t k = 0; k < set.stages.size(); ++k) {
        const Stage& s = set.stages[k];
        const double headroom = headroomDb(s.peakDb, levels);
        std::snprintf(line, sizeof line, "  %-6zu %-8zu %-9s %-10s %-11s %-9s %s%s\n", k + 1,
                      s.after.back() + 1, s.slot.c_str(), dbText(s.peakDb).c_str(),
                      std::isfinite(s.peakHz) ? formatNumber(s.peakHz, 6).c_str() : "-",
                      s.refDb ? dbText(*s.refDb).c_str() : "-", dbText(headroom).c_str(),
                      clips(headroom) ? "  clips" : "");
        out << line;
    }
}

// The JSON counterpart of printOrder, with non-finite figures as null.
Json orderJson(const StageSet& set, const SignalLevels& levels) {
    return {{"order", set.order},
            {"worst_peak_db", number(set.worstPeakDb)},
            {"spread_db", number(set.spreadDb)},
            {"stages", stagesJson(set, levels)}};
}

// The design's options plus the two level options; --json is stored in design.json.
struct OrderCommand {
    DesignOptions design;
    LevelOptions levels;
};

// Every order of the sections is scored on the chip curve over the default frequency grid. If
// stage factors are missing, the command is refused with that text; JSON output then carries the
// events and the problem. JSON puts the best order's keys at the top level, with the textbook and
// design orders nested under their own keys.
int reportOrder(const DesignOutcome& d, const SignalLevels& levels, std::ostream& out,
                std::ostream& err) {
    const AnalysisInput in = designInput(*d.result.filter);
    const OrderChoice c = chooseOrder(stageFactors(in, CurveKind::Chip, frequencyGrid(in, {})));
    if (!c.missing.empty()) {
        if (d.json)
            out << jsonText({{"events", eventsJson(d.dialogs)}, {"problem", c.missing}}) << '\n';
        err << "zqfcalc: " << c.missing << '\n';
        return kRefused;
    }
    if (d.json) {
        Json sections = Json::array();
        for (const SectionAnalysis& s : in.sections) sections.push_back(sectionJson(s));
        Json j = {{"events", eventsJson(d.dialogs)},
                  {"levels", levelsJson(levels)},
                  {"sections", sections}};
        const Json best = orderJson(c.best, levels);
        // Copies order, worst_peak_db, spread_db and stages of the best order into the top-level
        // object.
        for (const auto& [key, value] : best.items()) j[key] = value;
        j["textbook_order"] = c.textbook.order;
        j["textbook"] = orderJson(c.textbook, levels);
        j["design_order"] = c.design.order;
        j["design"] = orderJson(c.design, levels);
        j["orders_tried"] = c.ordersTried;
        out << jsonText(j) << '\n';
        return kOk;
    }
    out << "Stages of the chip curve; input " << formatNumber(levels.inputPeakV, 6)
        << " V peak, output swing " << formatNumber(levels.swingPeakV, 6) << " V peak\n";
    printOrder(out, "Best order", c.best, levels);
    printOrder(out, "Textbook order (ascending Q)", c.textbook, levels);
    printOrder(out, "Design order", c.design, levels);
    return kOk;
}

// The levels are checked before the design's outcome, so a bad --swing or --input-peak is a usage
// error even for a refused design. A refused design, or one with no filter, returns kRefused, and
// in JSON mode prints only its events.
int order(const OrderCommand& o, std::ostream& out, std::ostream& err) {
    const auto report = [&o](const DesignOutcome& d, std::ostream& to,
                             std::ostream& messages) -> int {
        std::string error;
        const auto levels = levelsOf(o.levels, d.file.part, error);
        if (!levels) return usageError(messages, error);
        if (!d.json) printMessages(messages, d.dialogs);
        if (d.status != kOk || !d.result.filter) {
            if (d.json) to << jsonText({{"events", eventsJson(d.dialogs)}}) << '\n';
            return kRefused;
        }
        return reportOrder(d, *levels, to, messages);
    };
    return runDesign(o.design, report, out, err);
}

}  // namespace

// Both options are plain text options; levelsOf parses them later, once the part is known.
LevelOptions addLevelOptions(CLI::App& command) {
    LevelOptions o;
    o.inputPeak = addText(command, "--input-peak",
                          "the input signal's peak amplitude, V (default: full scale, the swing)");
    o.swing = addText(command, "--swing",
                      "the chip's output swing, V peak (default 4: +/-5 V supplies less 1 V)");
    return o;
}

// Both options are parsed before the error check, so when both are bad the message names
// --input-peak. The part gives the defaults. --swing sets the swing and the input peak together,
// and --input-peak then overrides the input. For example, --swing 3 alone gives input 3 and swing
// 3, while --swing 3 --input-peak 1 gives input 1.
std::optional<SignalLevels> levelsOf(const LevelOptions& o, Part part, std::string& error) {
    const auto volts = [&error](const CLI::Option* option) -> std::optional<double> {
        const auto text = textOf(option);
        if (!text) return std::nullopt;
        const auto v = parseNumber(*text);
        // !(*v > 0) also rejects NaN, and isfinite rejects infinity.
        if (!v || !(*v > 0) || !std::isfinite(*v))
            error = option->get_name() + " needs a voltage above 0 (V peak), not '" + *text + "'";
        return v;
    };
    SignalLevels levels = defaultLevels(part);
    const auto swing = volts(o.swing);
    const auto input = volts(o.inputPeak);
    if (!error.empty()) return std::nullopt;
    if (swing) levels.swingPeakV = levels.inputPeakV = *swing;  // full scale follows the swing
    if (input) levels.inputPeakV = *input;
    return levels;
}

Json levelsJson(const SignalLevels& levels) {
    return {{"input_peak_v", levels.inputPeakV}, {"swing_v", levels.swingPeakV}};
}

// One object per stage, with its headroom against the levels and whether it clips; the same output
// for every order.
Json stagesJson(const StageSet& set, const SignalLevels& levels) {
    Json stages = Json::array();
    for (const Stage& s : set.stages) {
        const double headroom = headroomDb(s.peakDb, levels);
        stages.push_back({{"after", s.after},
                          {"slot", s.slot},
                          {"peak_db", number(s.peakDb)},
                          {"peak_f", number(s.peakHz)},
                          {"ref_db", s.refDb ? number(*s.refDb) : Json(nullptr)},
                          {"headroom_db", number(headroom)},
                          {"clips", clips(headroom)}});
    }
    return stages;
}

// The worst stage is the one with the largest finite peak. Every stage that clips is listed by
// slot, whichever stage is worst. If no stage has a finite peak, the fixed message is returned.
std::string stagesLine(const StageSet& set, const SignalLevels& levels) {
    const Stage* worst = nullptr;
    std::string clipping;
    for (const Stage& s : set.stages) {
        if (std::isfinite(s.peakDb) && (!worst || s.peakDb > worst->peakDb)) worst = &s;
        if (clips(headroomDb(s.peakDb, levels)))
            clipping += (clipping.empty() ? "" : ", ") + s.slot;
    }
    if (!worst) return "Chip stages: no point at or below the clock's half";
    std::string line = "Chip stages: largest peak " + dbText(worst->peakDb) + " dB after " +
                       worst->slot + " at " + formatNumber(worst->peakHz, 6) + " Hz, headroom " +
                       dbText(headroomDb(worst->peakDb, levels)) + " dB (input " +
                       formatNumber(levels.inputPeakV, 6) + " V peak, swing " +
                       formatNumber(levels.swingPeakV, 6) + " V peak)";
    if (!clipping.empty()) line += "; clips after " + clipping;
    return line;
}

// --json is bound to design.json, which runDesign copies into d.json, so the report sees it.
CommandRun setupOrder(CLI::App& command) {
    auto o = std::make_shared<OrderCommand>();
    addDesignInputs(command, o->design);
    o->levels = addLevelOptions(command);
    addFlag(command, "--json", o->design.json, "print one JSON object instead of the tables");
    return [o](std::ostream& out, std::ostream& err) { return order(*o, out, err); };
}

}  // namespace zqf::cli
