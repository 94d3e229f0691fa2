/*
 * Reads one filter's mode, centre and Q from the Fo and Q screen's text fields as a Section and
 * runs the general section clock search on it, bounded by the part's clock limit for that mode and
 * Q code. It then turns a chosen candidate into what "Use this clock" types in, answers the
 * screen's four correction prompts from that, previews the screen with the candidate's clock and
 * codes, and checks whether a later Get Results listed them. All four-slot arrays share one layout
 * from firstOf: filter A at 0 and 1, B at 2 and 3. foqSection must yield a section before any
 * range or search is possible.
 */
#include "analysis/foq_tuning.h"

#include <cmath>

#include "foq/foq_limits.h"
#include "foq/foq_texts.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// References into a FoqInputs: good only while those inputs live, and never copied.
struct FilterFields {
    const std::string& mode;
    const std::string& fo;
    const std::string& fclk;
    const std::string& q;
};

// Any filter other than A reads B's fields.
FilterFields fieldsOf(const FoqInputs& in, FoqFilter filter) {
    if (filter == FoqFilter::A) return {in.modeA, in.foA, in.fclkA, in.qA};
    return {in.modeB, in.foB, in.fclkB, in.qB};
}

// A writable reference, so foqWithCandidate can overwrite the clock in its own copy of the inputs.
std::string& clockOf(FoqInputs& in, FoqFilter filter) {
    return filter == FoqFilter::A ? in.fclkA : in.fclkB;
}

// The first index of the filter's lists (N_F, then N_Q) and of its two prompts (Q, then Fo).
std::size_t firstOf(FoqFilter filter) { return filter == FoqFilter::A ? 0 : 2; }

// A prompt's head, which names the quantity and the filter; what follows may be laid out
// otherwise in a box (its runs of spaces become line breaks).
std::string promptHead(const std::string& prompt) {
    // With no " due to" in the prompt, find gives npos and substr keeps the whole text.
    return prompt.substr(0, prompt.find(" due to"));
}

// An earlier answer as it acted on the value: a cancel, an empty answer or none at all left it
// as it was, as "0" does; an answer that is no number stopped that run, so it corrected nothing.
std::string asActed(const std::vector<std::optional<std::string>>& answers, std::size_t i) {
    // An index past the end counts as unanswered; e.g. "1.5" passes through as "1.5", while "abc"
    // reads "0".
    if (i >= answers.size() || !answered(answers[i]) || !parseNumber(*answers[i])) return "0";
    return *answers[i];
}

// An answer that does not parse counts as 0, so "", "0" and "x" correct nothing, while "-0.2"
// does.
bool correcting(const std::string& answer) { return parseNumber(answer).value_or(0) != 0.0; }

}  // namespace

std::string filterName(FoqFilter filter) { return filter == FoqFilter::A ? "A" : "B"; }

std::optional<Section> foqSection(const FoqInputs& inputs, FoqFilter filter, std::string& problem) {
    const FilterFields f = fieldsOf(inputs, filter);
    const std::optional<std::int16_t> mode = parseInt16(f.mode);
    const std::optional<float> fo = parseSingle(f.fo), q = parseSingle(f.q);
    // The mode must lie in 0 to 4; the !(x > 0) tests also reject a NaN centre or Q. Both are
    // parsed as Singles, as the screen reads them.
    if (!mode || !fo || !q || *mode < 0 || *mode > 4 || !(*fo > 0.0f) || !(*q > 0.0f)) {
        problem = "Filter " + filterName(filter) +
                  "'s mode, centre frequency and Q are no section the screen takes: press Get "
                  "Results first.";
        return std::nullopt;
    }
    Section s;
    s.kind = SectionKind::LowPass;  // the errors the search ranks are the same at every output
    s.mode = *mode;
    s.fo = static_cast<double>(*fo);
    s.q = static_cast<double>(*q);
    return s;
}

TunePart foqTunePart(const Section& section, std::optional<Part> part) {
    // A clockMaxHz of 0 stays when there is no part, when the Q has no code, or when the limit
    // lookup gives none.
    TunePart p{kPi, 0};
    if (!part) return p;
    const auto mode = static_cast<std::int16_t>(section.mode);
    // Q goes back to float so that its code is the one the screen's Single would get.
    if (const auto nq = qCode(mode, static_cast<float>(section.q)))
        p.clockMaxHz = sectionClockLimitHz(*part, mode, *nq).value_or(0);
    return p;
}

std::optional<std::pair<double, double>> foqClockRange(const FoqInputs& inputs, FoqFilter filter,
                                                       std::optional<Part> part) {
    // Only whether a section exists matters here; the problem text is dropped.
    std::string problem;
    const std::optional<Section> section = foqSection(inputs, filter, problem);
    if (!section) return std::nullopt;
    return sectionClockRange(*section, foqTunePart(*section, part));
}

ClockSearch searchFoqClock(const FoqInputs& inputs, FoqFilter filter, std::optional<Part> part,
                           const TuneOptions& options, const TuneProgress& progress) {
    std::string problem;
    const std::optional<Section> section = foqSection(inputs, filter, problem);
    if (!section) {
        // A failed search still names its clock source, and carries the reason no clock came.
        ClockSearch none;
        none.source = clockSourceText(options.source);
        none.problem = problem;
        return none;
    }
    return searchSectionClock(*section, filterName(filter), foqTunePart(*section, part), options,
                              progress);
}

std::string foqChipVerdict(const ClockCandidate& candidate) {
    if (candidate.analysis.sections.empty()) return {};
    const SectionAnalysis& a = candidate.analysis.sections.front();
    const std::optional<SectionErrors> e = chipModelErrors(a);
    // Without chip errors, the section's own reason is shown, or "no model" when it gives none.
    if (!e) return "chip: " + (a.chipMissing.empty() ? std::string("no model") : a.chipMissing);
    const auto signedPct = [](double pct) {
        const std::string t = fixedText(pct, 3);  // below the last decimal an error is 0
        // A negative text keeps its sign and any other gets a '+', e.g. 3.1042 gives "+3.104 %".
        return (t.front() == '-' ? t : "+" + t) + " %";
    };
    return "chip: Fo " + signedPct(e->foPct) + ", Q " + signedPct(e->qPct);
}

FoqClockUse foqClockUse(FoqFilter filter, const ClockCandidate& candidate, bool compensate,
                        const std::vector<std::optional<std::string>>& lastAnswers) {
    FoqClockUse use;
    use.clockField = filter == FoqFilter::A ? FoqField::FclkA : FoqField::FclkB;
    use.clockText = candidate.fclkText;
    const std::size_t tuned = firstOf(filter);
    const std::size_t other = firstOf(filter == FoqFilter::A ? FoqFilter::B : FoqFilter::A);
    // The other filter takes back, at the same positions, what its last answers did to its values.
    for (std::size_t i = 0; i < 2; ++i) use.answers[other + i] = asActed(lastAnswers, other + i);
    // The candidate holds one section: its answers for the Q prompt and the Fo prompt.
    const bool has = compensate && !candidate.answers.q.empty() && !candidate.answers.fo.empty();
    // Without compensation, or when the candidate has no answers, both of the tuned filter's
    // prompts get "0", no correction.
    use.answers[tuned] = has ? candidate.answers.q[0] : "0";
    use.answers[tuned + 1] = has ? candidate.answers.fo[0] : "0";
    // E.g. compensate false with the other filter's kept answers "0" and "0.5": the box is still
    // ticked.
    use.askErrors =
        compensate || correcting(use.answers[other]) || correcting(use.answers[other + 1]);
    return use;
}

std::optional<std::string> foqPromptAnswer(std::string_view prompt,
                                           const std::array<std::string, 4>& answers) {
    for (const FoqFilter filter : {FoqFilter::A, FoqFilter::B}) {
        const std::string name = filterName(filter);
        const std::size_t first = firstOf(filter);
        // The prompts are built with empty details and matched by their head only, so how the rest
        // is laid out does not matter. For each filter, Q is tried before Fo; A is tried before B.
        if (prompt.starts_with(promptHead(foq_text::qPrompt(name, "", "")))) return answers[first];
        if (prompt.starts_with(promptHead(foq_text::foPrompt(name, "", ""))))
            return answers[first + 1];
    }
    return std::nullopt;
}

std::pair<FoqInputs, FoqResult> foqWithCandidate(const FoqInputs& inputs, const FoqResult& result,
                                                 FoqFilter filter,
                                                 const ClockCandidate& candidate) {
    // Works on copies; the caller's inputs and result stay as they are.
    std::pair<FoqInputs, FoqResult> shown{inputs, result};
    clockOf(shown.first, filter) = candidate.fclkText;
    if (!candidate.sections.empty()) {
        const std::size_t first = firstOf(filter);
        // Written with formatInteger, the same text foqListsCandidate compares against. A
        // candidate without sections changes only the clock.
        shown.second.lists[first] = formatInteger(candidate.sections[0].nf);
        shown.second.lists[first + 1] = formatInteger(candidate.sections[0].nq);
    }
    return shown;
}

bool foqListsCandidate(const FoqInputs& inputs, const FoqResult& result, FoqFilter filter,
                       const ClockCandidate& candidate) {
    // An unsolved result, or a candidate with no sections, never counts as listed.
    if (!result.solved || candidate.sections.empty()) return false;
    const std::optional<float> clock = parseSingle(fieldsOf(inputs, filter).fclk);
    const std::size_t first = firstOf(filter);
    // The typed clock must equal the candidate's float exactly, so "1e5" matches a candidate at
    // 100000.
    return clock && *clock == candidate.fclk &&
           result.lists[first] == formatInteger(candidate.sections[0].nf) &&
           result.lists[first + 1] == formatInteger(candidate.sections[0].nq);
}

}  // namespace zqf
