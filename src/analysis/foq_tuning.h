// "Suggest clock…" on the Fo and Q screen: each filter there has a clock field of its own, so
// the search runs over one filter's section, and "Use this clock" types into that filter's
// field and presses Get Results, the screen's prompts answered by the one rule below.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/clock_optimiser.h"
#include "foq/foq_solutions.h"
#include "state/globalvariables.h"

namespace zqf {

enum class FoqFilter { A, B };

// "A" or "B", as the screen's texts name the filter.
std::string filterName(FoqFilter filter);

// The filter's mode, centre and Q as the screen reads its fields (the centre and Q as Singles);
// nullopt with `problem` set when the fields hold no section the screen takes.
std::optional<Section> foqSection(const FoqInputs& inputs, FoqFilter filter, std::string& problem);

// What the search needs of the part for that section: its Pi, and the lowest clock limit of the
// rows its mode and Q code bind (none without a part).
TunePart foqTunePart(const Section& section, std::optional<Part> part);

// The range that search takes by default; nullopt when the section has none.
std::optional<std::pair<double, double>> foqClockRange(const FoqInputs& inputs, FoqFilter filter,
                                                       std::optional<Part> part);

// The clock search for one filter; with no range given, the mode's ratio limits and the part's.
ClockSearch searchFoqClock(const FoqInputs& inputs, FoqFilter filter, std::optional<Part> part,
                           const TuneOptions& options, const TuneProgress& progress = {});

// What the chip model makes of the candidate's section against the typed centre and Q, e.g.
// "chip: Fo -0.512 %, Q +3.104 %": the verdict of a screen without a mask.
std::string foqChipVerdict(const ClockCandidate& candidate);

// What "Use this clock" does on the screen for `filter`: the clock into its field, the check
// box, and the answers for the correction prompts in the order they come (Q of A, Fo of A, Q of
// B, Fo of B). The filter tuned takes the candidate's compensation, or none; the other filter
// keeps the corrections the last Get Results gave it (`lastAnswers`, the answers its prompts
// took, in order), so its codes stay as they were. The box is ticked when either needs it.
struct FoqClockUse {
    FoqField clockField = FoqField::FclkA;
    std::string clockText;
    bool askErrors = false;
    std::array<std::string, 4> answers;
};
FoqClockUse foqClockUse(FoqFilter filter, const ClockCandidate& candidate, bool compensate,
                        const std::vector<std::optional<std::string>>& lastAnswers);

// The answer to one of the screen's correction prompts; nullopt for any other prompt.
std::optional<std::string> foqPromptAnswer(std::string_view prompt,
                                           const std::array<std::string, 4>& answers);

// The screen's inputs and result as Get Results would leave them with the candidate's clock in
// `filter`'s field and its codes listed: what the preview shows.
std::pair<FoqInputs, FoqResult> foqWithCandidate(const FoqInputs& inputs, const FoqResult& result,
                                                 FoqFilter filter, const ClockCandidate& candidate);

// Whether a Get Results listed the candidate's codes for `filter`, at its clock.
bool foqListsCandidate(const FoqInputs& inputs, const FoqResult& result, FoqFilter filter,
                       const ClockCandidate& candidate);

}  // namespace zqf
