// zqfcalc tune: runs the design as `design` does, then searches the clock that brings its coded
// sections closest to the designed ones. Each candidate is checked by running Get Results at
// its clock (its prompts answered by the compensation, when asked), so the codes it reports
// are the ones the design screen lists there.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "analysis/clock_optimiser.h"
#include "cli/cli.h"
#include "cli/design_options.h"
#include "cli/json.h"
#include "cli/report.h"
#include "design/get_results.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"

namespace zqf::cli {
namespace {

std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string jsonNumber(const std::optional<double>& v) { return v ? jsonNumber(*v) : "null"; }

std::string sectionJson(const SectionAnalysis& a) {
    const Section& s = a.designed;
    std::vector<std::pair<std::string, std::string>> m = {{"kind", jsonString(kindName(s.kind))},
                                                          {"slot", jsonString(a.slot)},
                                                          {"fo", jsonNumber(s.fo)}};
    const auto add = [&](const char* key, const std::optional<double>& v) {
        if (v) m.emplace_back(key, jsonNumber(*v));
    };
    if (s.kind != SectionKind::Pole) {
        m.emplace_back("q", jsonNumber(s.q));
        m.emplace_back("mode", jsonInt(s.mode));
        add("n_f", s.nf);
        add("n_q", s.nq);
    }
    add("fo_coded", a.foCoded);
    add("q_coded", a.qCoded);
    add("fo_error_pct", a.foErrorPct);
    add("q_error_pct", a.qErrorPct);
    return jsonObject(m);
}

std::string marginJson(const std::optional<MaskMargins>& m) {
    if (!m) return "null";
    return jsonObject({{"meets", m->meets ? "true" : "false"},
                       {"pass_margin_db", jsonNumber(m->pass)},
                       {"stop_margin_db", jsonNumber(m->stop)}});
}

std::string maskJson(const ResponseAnalysis& r) {
    if (!r.bands) return "null";
    return jsonObject({{"ideal", marginJson(r.margin(CurveKind::Ideal))},
                       {"coded", marginJson(r.margin(CurveKind::Coded))},
                       {"chip", marginJson(r.margin(CurveKind::Chip))}});
}

std::string candidateJson(const ClockCandidate& c, bool compensate) {
    std::vector<std::string> sections;
    for (const SectionAnalysis& a : c.analysis.sections) sections.push_back(sectionJson(a));
    std::vector<std::pair<std::string, std::string>> m = {
        {"fclk", jsonNumber(static_cast<double>(c.fclk))},
        {"fclk_text", jsonString(c.fclkText)},
        {"worst_fo_error_pct", jsonNumber(c.worstFoErrorPct)},
        {"worst_q_error_pct", jsonNumber(c.worstQErrorPct)},
        {"sections", jsonArray(sections)},
        {"mask", maskJson(c.analysis)},
        {"verdicts", jsonStrings(c.analysis.verdicts())}};
    if (c.divisor) m.emplace_back("divisor", jsonInt(*c.divisor));
    if (compensate) {
        m.emplace_back("answers_fo", jsonStrings(c.answers.fo));
        m.emplace_back("answers_q", jsonStrings(c.answers.q));
    }
    return jsonObject(m);
}

// The candidate's codes as Get Results forms them at its clock; false (with a line on `err`)
// when they are not the ones the search predicted.
bool confirmedByGetResults(const DesignInputs& design, Part part, const ClockCandidate& c,
                           bool compensate, std::ostream& err) {
    DesignInputs in = design;
    in.fclk = c.fclkText;
    in.checkerror = compensate;
    Globalvariables g;
    selectPart(g, part);
    ScriptedDialogs quiet;
    CompensatingDialogs dialogs(quiet, c.answers);
    const DesignResult r = getResults(in, g, dialogs);
    bool same = r.filter && r.filter->sections.size() == c.filter.sections.size();
    for (std::size_t i = 0; same && i < c.filter.sections.size(); ++i)
        same = r.filter->sections[i].nf == c.filter.sections[i].nf &&
               r.filter->sections[i].nq == c.filter.sections[i].nq;
    if (!same) err << "zqfcalc: Get Results at " << c.fclkText << " Hz lists other codes\n";
    return same;
}

std::optional<double> hzOption(const Options& options, const char* name, std::string& error) {
    const auto text = options.value(name);
    if (!text) return std::nullopt;
    const std::optional<double> v = parseNumber(*text);
    if (!v || !(*v > 0) || !std::isfinite(*v))
        error = std::string("--") + name + " needs a positive frequency in Hz";
    return v;
}

std::optional<TuneOptions> tuneOptions(const Options& options, std::string& error) {
    TuneOptions t;
    t.clockMin = hzOption(options, "clock-min", error);
    t.clockMax = hzOption(options, "clock-max", error);
    if (!error.empty()) return std::nullopt;
    if (const auto s = options.value("clock-source")) {
        const auto source = parseClockSource(*s, error);
        if (!source) return std::nullopt;
        t.source = *source;
    }
    t.compensate = options.has("compensate");
    if (const auto top = options.value("top")) {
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

int tune(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseOptions(args,
                                      designOptionRules({{"clock-min"},
                                                         {"clock-max"},
                                                         {"clock-source"},
                                                         {"compensate", false},
                                                         {"top"},
                                                         {"json", false}}),
                                      error);
    if (!options) return usageError(err, error);
    const auto request = designRequest(*options, error);
    if (!request) return usageError(err, error);
    const auto tuning = tuneOptions(*options, error);
    if (!tuning) return usageError(err, error);

    Globalvariables g;
    selectPart(g, request->part);
    ScriptedDialogs dialogs = dialogsAnswering(request->answers);
    const DesignResult result = getResults(request->inputs, g, dialogs);
    const bool json = options->has("json");
    if (!json) printMessages(err, dialogs);
    if (!result.programChipEnabled || !result.filter) {
        if (json)
            out << jsonObject({{"events", eventsJson(dialogs)}, {"candidates", "[]"}}) << '\n';
        return kRefused;
    }

    const auto& limits = profileOf(request->part).clockLimitHz;
    const TunePart part{g.Pi, *std::max_element(limits.begin(), limits.end())};
    const ClockSearch search = searchClock(*result.filter, part, *tuning);
    bool confirmed = true;
    for (const ClockCandidate& c : search.candidates)
        confirmed =
            confirmedByGetResults(request->inputs, request->part, c, tuning->compensate, err) &&
            confirmed;

    if (json) {
        std::vector<std::string> candidates;
        for (const ClockCandidate& c : search.candidates)
            candidates.push_back(candidateJson(c, tuning->compensate));
        std::vector<std::pair<std::string, std::string>> m = {
            {"events", eventsJson(dialogs)},
            {"candidates", jsonArray(candidates)},
            {"searched", jsonObject({{"clock_min", jsonNumber(search.clockMin)},
                                     {"clock_max", jsonNumber(search.clockMax)},
                                     {"source", jsonString(search.source)}})}};
        if (!search.problem.empty()) m.emplace_back("problem", jsonString(search.problem));
        out << jsonObject(m) << '\n';
    } else {
        printSearch(out, search);
    }
    if (!search.problem.empty()) {
        err << "zqfcalc: " << search.problem << '\n';
        return kRefused;
    }
    return confirmed ? kOk : kRefused;
}

const CommandRegistration registration("tune", tune);

}  // namespace
}  // namespace zqf::cli
