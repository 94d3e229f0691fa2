// zqfcalc design: Get Results of the design screen. The screen opens, the type is chosen (its
// preset applies), then the response, then each field option is typed into its field.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>

#include "analysis/coded_section.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/design_file_options.h"
#include "cli/design_options.h"
#include "cli/report.h"
#include "design/get_results.h"
#include "files/design_session.h"

namespace zqf::cli {
namespace {

// Prints the pole count, a header, and one row for each index up to the longest of the four lists;
// a list shorter than that leaves its column blank.
void printResults(std::ostream& out, const DesignResult& r) {
    out << "Number of Poles: " << r.poles << '\n';
    char line[96];
    std::snprintf(line, sizeof line, "%-10s %-10s %-10s %s\n", "Fo's", "N (Ratio)", "Q's", "N (Q)");
    out << line;
    // For example, three Fo's and two Q's give three rows, and the third row has blank Q columns.
    const std::size_t rows = std::max({r.fo.size(), r.nRatio.size(), r.q.size(), r.nQ.size()});
    const auto at = [](const std::vector<std::string>& list, std::size_t i) {
        return i < list.size() ? list[i].c_str() : "";
    };
    for (std::size_t i = 0; i < rows; ++i) {
        std::snprintf(line, sizeof line, "%-10s %-10s %-10s %s", at(r.fo, i), at(r.nRatio, i),
                      at(r.q, i), at(r.nQ, i));
        std::string text(line);
        // If every column of a row is blank, find_last_not_of gives npos, npos + 1 wraps to 0, and
        // the whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);  // an odd Chebyshev order ends short
        out << text << '\n';
    }
    for (const LimitWarning& w : r.warnings) out << w.text << '\n';  // the lines under the rows
}

// Each warning carries its section index. It is named by the slot of that section when the design
// has a filter and the index is in range; otherwise its slot is null. A warning without a clock
// range writes null for it.
Json warningsJson(const DesignResult& r) {
    const std::vector<std::string> slots =
        r.filter ? slotsOf(r.filter->sections) : std::vector<std::string>{};
    Json list = Json::array();
    for (const LimitWarning& w : r.warnings) {
        Json range = nullptr;
        if (w.clockRangeHz) range = Json::array({w.clockRangeHz->first, w.clockRangeHz->second});
        list.push_back({{"slot", w.section < slots.size() ? Json(slots[w.section]) : Json(nullptr)},
                        {"section", w.section},
                        {"code", w.code == LimitWarning::Code::NF ? "n_f" : "n_q"},
                        {"value", w.value},
                        {"limit", w.limit},
                        {"clock_range", range},
                        {"text", w.text}});
    }
    return list;
}

}  // namespace

int runDesign(const DesignOptions& o, const DesignReport& report, std::ostream& out,
              std::ostream& err) {
    DesignOutcome d;
    int status = kOk;
    std::optional<DesignFile> file = designFileOf(o, d.dialogs, err, status);
    if (!file) return status;
    selectPart(d.g, file->part);
    d.result = getResults(file->design, d.g, d.dialogs);
    d.file = std::move(*file);
    d.file.answers = answersOf(d.dialogs);
    d.file.results = resultsOf(d.result, d.g);
    if (!o.save.empty() && !saveForCommand(d.file, o.save, err)) return kRefused;
    // A click that reached publishing ran to its end, warnings and all.
    d.status = d.result.programChipEnabled ? kOk : kRefused;
    d.json = o.json;
    return report(d, out, err);
}

// The JSON form of a design run, holding the dialog events, the four result lists, the stored
// globals and the warnings; response builds on it.
Json designJson(const DesignOutcome& d) {
    return {{"events", eventsJson(d.dialogs)},
            {"poles", d.result.poles},
            {"fo", d.result.fo},
            {"n_ratio", d.result.nRatio},
            {"q", d.result.q},
            {"n_q", d.result.nQ},
            {"sc_error", d.result.askErrors},
            {"stored", storedJson(d.g)},
            {"warnings", warningsJson(d.result)}};
}

// JSON goes entirely to out, events included. Text mode sends the dialog messages to err and
// prints the results only for a successful design. Either way d.status is returned.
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

// The options live in a shared_ptr so the returned closure still holds them after CLI11 has parsed
// into them. The report parameter lets other commands reuse runDesign with their own output.
CommandRun setupDesignThen(CLI::App& command, DesignReport report) {
    auto o = std::make_shared<DesignOptions>();
    addDesignInputs(command, *o);
    addSaveOption(command, o->save);
    addFlag(command, "--json", o->json, "print one JSON object instead of the results");
    return [o, report](std::ostream& out, std::ostream& err) {
        return runDesign(*o, report, out, err);
    };
}

}  // namespace zqf::cli
