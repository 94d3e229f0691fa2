// zqfcalc tune: runs the design as `design` does, then searches the clock that brings its coded
// sections closest to the designed ones. Each candidate is checked by running Get Results at
// its clock (its prompts answered by the compensation, when asked), so the codes it reports
// are the ones the design screen lists there.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

#include "analysis/clock_optimiser.h"
#include "chip/program_codes.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/design_options.h"
#include "cli/report.h"
#include "design/get_results.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"

namespace zqf::cli {
namespace {

// "divisor" appears only when the candidate has one, and the compensation answers only when
// --compensate was given.
Json candidateJson(const ClockCandidate& c, bool compensate) {
    Json sections = Json::array();
    for (const SectionAnalysis& a : c.analysis.sections) sections.push_back(sectionJson(a));
    Json j = {{"fclk", static_cast<double>(c.fclk)},
              {"fclk_text", c.fclkText},
              {"worst_fo_error_pct", c.worstFoErrorPct},
              {"worst_q_error_pct", c.worstQErrorPct},
              {"sections", sections},
              {"mask", maskJson(c.analysis)},
              {"verdicts", c.analysis.verdicts()}};
    if (c.divisor) j["divisor"] = *c.divisor;
    if (compensate) {
        j["answers_fo"] = c.answers.fo;
        j["answers_q"] = c.answers.q;
    }
    return j;
}

// The candidate's codes as Get Results forms them at its clock; false (with a line on `err`)
// when they are not the ones the search predicted.
bool confirmedByGetResults(const DesignInputs& design, Part part, const ClockCandidate& c,
                           bool compensate, std::ostream& err) {
    // This is a copy of the design with only the clock text and the prompt switch changed, so
    // prompts are asked only when compensating.
    DesignInputs in = design;
    in.fclk = c.fclkText;
    in.askErrors = compensate;
    // A fresh global state for the part, so each candidate's check starts from the same state
    // rather than from the design's own run.
    Globalvariables g;
    selectPart(g, part);
    ScriptedDialogs quiet;
    // Prompts take the candidate's answers. Every message goes to `quiet`, which is thrown away,
    // so checks print nothing except the mismatch line.
    CompensatingDialogs dialogs(quiet, c.answers);
    const DesignResult r = getResults(in, g, dialogs);
    // A match needs a filter, the same number of sections, and equal N_F and N_Q in each section
    // in order; the mode is not compared.
    bool same = r.filter && r.filter->sections.size() == c.filter.sections.size();
    for (std::size_t i = 0; same && i < c.filter.sections.size(); ++i)
        same = r.filter->sections[i].nf == c.filter.sections[i].nf &&
               r.filter->sections[i].nq == c.filter.sections[i].nq;
    if (!same) err << "zqfcalc: Get Results at " << c.fclkText << " Hz lists other codes\n";
    return same;
}

struct TuneCommand {
    DesignOptions design;
    CLI::Option *clockMin = nullptr, *clockMax = nullptr, *source = nullptr, *top = nullptr;
    bool compensate = false;
};

// This returns nullopt both when the option is absent and when its text is not a positive
// frequency; only the second case sets `error`.
std::optional<double> hzOption(const CLI::Option* option, std::string& error) {
    const auto text = textOf(option);
    if (!text) return std::nullopt;
    const std::optional<double> v = parsePositiveHz(*text);
    if (!v) error = option->get_name() + " needs a positive frequency in Hz";
    return v;
}

std::optional<TuneOptions> tuneOptions(const TuneCommand& o, std::string& error) {
    TuneOptions t;
    // Both clocks are parsed before `error` is checked, so if both are bad the message names
    // --clock-max, the later one.
    t.clockMin = hzOption(o.clockMin, error);
    t.clockMax = hzOption(o.clockMax, error);
    if (!error.empty()) return std::nullopt;
    if (const auto s = textOf(o.source)) {
        const auto source = parseClockSource(*s, error);
        if (!source) return std::nullopt;
        t.source = *source;
    }
    t.compensate = o.compensate;
    if (const auto top = textOf(o.top)) {
        // Text that is not a 16-bit integer, and any value below 1, such as 0, gives the same
        // usage error.
        const auto k = parseInt16(*top);
        if (!k || *k < 1) {
            error = "--top needs a whole number of candidates, 1 or more";
            return std::nullopt;
        }
        t.top = *k;
    }
    return t;
}

void printSearch(std::ostream& out, const ClockSearch& s) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "Clocks %s Hz to %s Hz, source %s, %d ranges of constant codes\n",
                  formatNumber(s.clockMin, 9).c_str(), formatNumber(s.clockMax, 9).c_str(),
                  s.source.c_str(), s.intervals);
    out << line;
    std::snprintf(line, sizeof line, "%-14s %-13s %-13s %s\n", "Clock (Hz)", "Worst Fo err",
                  "Worst Q err", "N_F / N_Q");
    out << line;
    for (const ClockCandidate& c : s.candidates) {
        std::string codes;
        // The codes are joined as "nf/nq" per section, comma-separated, e.g. "12/40, 15/33".
        for (const TunedSection& t : c.sections)
            codes +=
                (codes.empty() ? "" : ", ") + std::to_string(t.nf) + "/" + std::to_string(t.nq);
        char fo[32], q[32];
        std::snprintf(fo, sizeof fo, "%.4f %%", c.worstFoErrorPct);
        std::snprintf(q, sizeof q, "%.4f %%", c.worstQErrorPct);
        std::snprintf(line, sizeof line, "%-14s %-13s %-13s %s\n", c.fclkText.c_str(), fo, q,
                      codes.c_str());
        out << line;
        for (const std::string& v : c.analysis.verdicts()) out << "    " << v << '\n';
    }
}

// The search for a design that Get Results published, and its report.
int reportSearch(const DesignOutcome& d, const TuneOptions& tuning, std::ostream& out,
                 std::ostream& err) {
    const Part part = d.file.part;
    // The search gets the part's highest clock limit together with the Pi of the design's global
    // state.
    const auto& limits = profileOf(part).clockLimitHz;
    const TunePart tunePart{d.g.Pi, *std::max_element(limits.begin(), limits.end())};
    const ClockSearch search = searchClock(*d.result.filter, tunePart, tuning);
    bool confirmed = true;
    // The call comes before `&& confirmed` so that every candidate is checked and each mismatch
    // prints its own line even after one has failed.
    for (const ClockCandidate& c : search.candidates)
        confirmed =
            confirmedByGetResults(d.file.design, part, c, tuning.compensate, err) && confirmed;

    if (d.json) {
        Json candidates = Json::array();
        for (const ClockCandidate& c : search.candidates)
            candidates.push_back(candidateJson(c, tuning.compensate));
        Json j = {{"events", eventsJson(d.dialogs)},
                  {"candidates", candidates},
                  {"searched",
                   {{"clock_min", search.clockMin},
                    {"clock_max", search.clockMax},
                    {"source", search.source}}}};
        // "problem" appears in the JSON only when the search reported one.
        if (!search.problem.empty()) j["problem"] = search.problem;
        out << jsonText(j) << '\n';
    } else {
        printSearch(out, search);
    }
    // A search problem refuses the run whether or not the candidates were confirmed, and it is
    // printed after the report.
    if (!search.problem.empty()) {
        err << "zqfcalc: " << search.problem << '\n';
        return kRefused;
    }
    return confirmed ? kOk : kRefused;
}

// The design as zqfcalc design runs it, then the search from its sections.
int tune(const TuneCommand& o, std::ostream& out, std::ostream& err) {
    // The tune options are parsed inside the report, after runDesign has run the design, so a bad
    // --clock-min or --top is reported only once the design is done.
    const auto report = [&o](const DesignOutcome& d, std::ostream& to,
                             std::ostream& messages) -> int {
        std::string error;
        const auto tuning = tuneOptions(o, error);
        if (!tuning) return usageError(messages, error);
        // Dialog messages are printed only in text mode; in JSON they travel in "events".
        if (!d.json) printMessages(messages, d.dialogs);
        if (d.status != kOk || !d.result.filter) {
            // A refused design still yields a JSON object, with an empty candidate list, so JSON
            // readers always get one object.
            if (d.json)
                to << jsonText({{"events", eventsJson(d.dialogs)}, {"candidates", Json::array()}})
                   << '\n';
            return kRefused;
        }
        return reportSearch(d, *tuning, to, messages);
    };
    return runDesign(o.design, report, out, err);
}

}  // namespace

CommandRun setupTune(CLI::App& command) {
    auto o = std::make_shared<TuneCommand>();
    addDesignInputs(command, o->design);
    // `allowed` ends with the ")" that closes the "(Hz; default: " opened in each help text that
    // uses it.
    const std::string allowed = "what the part and N_F " + std::to_string(kNfDesigned.min) +
                                " to " + std::to_string(kNfDesigned.max) + " allow)";
    o->clockMin = addText(command, "--clock-min", "the lowest clock (Hz; default: " + allowed);
    o->clockMax = addText(command, "--clock-max", "the highest clock (Hz; default: " + allowed);
    o->source = addText(command, "--clock-source",
                        "the clocks the user can make: any (default), divider:F_OSC for F_OSC / k, "
                        "or list:F1,F2,...");
    addFlag(command, "--compensate", o->compensate,
            "answer the switched-capacitor prompts so the chip model meets the designed Fo and Q");
    o->top = addText(command, "--top", "how many candidates to print (default 5)");
    // --json sets design.json, which comes back to the report as d.json.
    addFlag(command, "--json", o->design.json, "print one JSON object instead of the table");
    return [o](std::ostream& out, std::ostream& err) { return tune(*o, out, err); };
}

}  // namespace zqf::cli
