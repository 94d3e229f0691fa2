// zqfcalc response: the design exactly as `zqfcalc design` runs it, then the response analysis
// of its sections (ideal, coded and chip curves against the design's mask).
#include <memory>
#include <ostream>

#include "analysis/response_analysis.h"
#include "analysis/response_export.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "num/decimal_text.h"

namespace zqf::cli {
namespace {

struct ResponseOptions {
    int points = 400;
    std::optional<double> from, to;
    bool csv = false;
    LevelOptions levels;
};

Json optionalNumber(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

// The stages of the coded or chip curve in the design's order; null where the curve does not
// exist.
Json stagesOf(const ResponseAnalysis& r, const DesignedFilter& filter, CurveKind kind,
              const SignalLevels& levels) {
    const StageFactors f = stageFactors(designInput(filter), kind, r.freqs);
    return f.missing.empty() ? stagesJson(designStages(f), levels) : Json(nullptr);
}

Json responseJson(const DesignOutcome& d, const ResponseAnalysis& r, const SignalLevels& levels) {
    Json j = designJson(d);
    Json sections = Json::array();
    for (const SectionAnalysis& s : r.sections) sections.push_back(sectionJson(s));
    j["sections"] = std::move(sections);
    j["gain_db"] = r.gainDb();
    j["centre"] = optionalNumber(r.centre);
    j["fclk"] = r.fclk;
    // Built member by member in key order: thousands of points, each key known to be new.
    Json::array_t points;
    points.reserve(r.freqs.size());
    for (std::size_t i = 0; i < r.freqs.size(); ++i) {
        const auto values = pointValues(r, i);
        Json::object_t p;
        p.reserve(kPointKeys.size());
        for (std::size_t k = 0; k < kPointKeys.size(); ++k)
            p.emplace_back(kPointKeys[k], optionalNumber(values[k]));
        points.emplace_back(std::move(p));
    }
    j["points"] = std::move(points);
    j["mask"] = maskJson(r);
    j["levels"] = levelsJson(levels);
    j["stages"] = stagesOf(r, *d.result.filter, CurveKind::Chip, levels);
    j["coded_stages"] = stagesOf(r, *d.result.filter, CurveKind::Coded, levels);
    return j;
}

int response(const ResponseOptions& o, const DesignOutcome& d, std::ostream& out,
             std::ostream& err) {
    if (o.csv && d.json) return usageError(err, "--json and --csv cannot be combined");
    const GridOptions grid{o.points, o.from, o.to};
    if (const std::string problem = gridProblem(grid); !problem.empty())
        return usageError(err, problem);
    std::string error;
    const auto levels = levelsOf(o.levels, d.file.part, error);
    if (!levels) return usageError(err, error);

    // A design that ends on a refusal has no curves: its events (or messages) only.
    if (d.status != kOk || !d.result.filter) {
        if (o.csv)
            printMessages(err, d.dialogs);
        else
            reportDesign(d, out, err);
        return d.status == kOk ? kRefused : d.status;
    }
    const ResponseAnalysis r = analyseDesign(*d.result.filter, grid);
    if (d.json) {
        out << jsonText(responseJson(d, r, *levels)) << '\n';
    } else if (o.csv) {
        printMessages(err, d.dialogs);
        out << responseCsv(r);
    } else {
        reportDesign(d, out, err);
        out << "Gain constant K: " << fixedText(r.gainDb(), 3) << " dB\n";
        for (const std::string& line : r.verdicts()) out << line << '\n';
        const StageFactors chip =
            stageFactors(designInput(*d.result.filter), CurveKind::Chip, r.freqs);
        if (chip.missing.empty()) out << stagesLine(designStages(chip), *levels) << '\n';
    }
    return d.status;
}

}  // namespace

CommandRun setupResponse(CLI::App& command) {
    auto o = std::make_shared<ResponseOptions>();
    CommandRun run =
        setupDesignThen(command, [o](const DesignOutcome& d, std::ostream& out, std::ostream& err) {
            return response(*o, d, out, err);
        });
    command.add_option("--points", o->points, "log-spaced frequencies (default 400)");
    command.add_option("--from", o->from,
                       "the lowest frequency, Hz (default: a decade below the lowest band edge)");
    command.add_option("--to", o->to, "the highest frequency, Hz (default: the clock's half)");
    addFlag(command, "--csv", o->csv, "print the points as CSV instead of the results");
    o->levels = addLevelOptions(command);
    return run;
}

}  // namespace zqf::cli
