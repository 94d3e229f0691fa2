// The clock optimiser: among the clocks of a range that a source can make, the ones that bring a
// design's chip sections (all on one clock) closest to the designed centres. The search is
// exact, not a sweep: a section's N_F and N_Q change only where the clock crosses one of its
// code boundaries, found to the last Single the clock field can hold; between two boundaries
// each coded (or, with compensation, chip-effective) centre is fclk times a constant, so the
// worst centre error max(k_max fclk - 1, 1 - k_min fclk) is least where the two outer error
// lines cross, fclk = 2 / (k_max + k_min), or at the nearer interval end. Ties go to the worst Q
// error, then to the chip curve's mask margin, and without a mask to the chip model's centre
// error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/clock_source.h"
#include "analysis/response_analysis.h"
#include "analysis/sc_compensation.h"
#include "design/section.h"

namespace zqf {

struct TuneOptions {
    std::optional<double> clockMin, clockMax;  // Hz; absent: what the part and the codes allow
    ClockSource source;
    bool compensate = false;  // answer the correction prompts with the loop's inverse
    int top = 5;
};

// What the search needs of the part: its Pi and the highest clock it takes.
struct TunePart {
    float pi = 3.14159f;
    double clockMaxHz = 0;
};

// One section at one clock: its codes and the error the search minimises (the coded error;
// with compensation the chip model's effective error against the designed values).
struct TunedSection {
    std::string slot;
    int nf = 0, nq = 0;
    double foErrorPct = 0, qErrorPct = 0;
};

struct ClockCandidate {
    float fclk = 0;                                  // Hz, a value the clock field holds exactly
    std::string fclkText;                            // the text that types it
    std::optional<std::int64_t> divisor;             // k of a divider source
    double worstFoErrorPct = 0, worstQErrorPct = 0;  // largest magnitudes over chip sections
    std::vector<TunedSection> sections;              // chip sections, in the design's order
    CompensationAnswers answers;         // what the prompts take ("0" each without compensation)
    DesignedFilter filter;               // the design at this clock with these codes
    ResponseAnalysis analysis;           // its curves, mask margins and verdicts
    std::optional<double> chipMarginDb;  // the chip curve's smaller mask margin
    // The chip model's largest effective centre error (percent, a magnitude), which ranks ties
    // where there is no mask (all-pass, the Fo and Q screen).
    std::optional<double> chipFoErrorPct;
};

struct ClockSearch {
    double clockMin = 0, clockMax = 0;       // Hz, the range searched
    std::string source;                      // clockSourceText
    int intervals = 0;                       // ranges of constant codes looked at
    std::vector<ClockCandidate> candidates;  // best first, at most `top`
    std::string problem;                     // non-empty: nothing could be searched, and why
};

// Called now and then with the fraction done; return false to stop the search early.
using TuneProgress = std::function<bool(double fraction)>;

ClockSearch searchClock(const DesignedFilter& design, const TunePart& part,
                        const TuneOptions& options, const TuneProgress& progress = {});

// The codes and errors the search predicts for `design` at clock `fclk` (a Single), as Get
// Results would list them; nullopt when the clock is none the design takes.
std::optional<ClockCandidate> evaluateClock(const DesignedFilter& design, const TunePart& part,
                                            float fclk, bool compensate);

// One section of the Fo and Q screen on a clock of its own, coded as that screen codes it (from
// Fclk / Fo in hertz; `section.fo` and `section.q` hold the typed Singles). The screen refuses a
// clock outside its mode's ratio limits, so the range searched stays inside them; with no range
// given it is all of them, up to `part.clockMaxHz`. `slot` ("A" or "B") names the section.
ClockSearch searchSectionClock(const Section& section, const std::string& slot,
                               const TunePart& part, const TuneOptions& options,
                               const TuneProgress& progress = {});
// The default range of that search: the clocks the ratio check takes, up to the part's limit;
// nullopt when there are none.
std::optional<std::pair<double, double>> sectionClockRange(const Section& section,
                                                           const TunePart& part);
std::optional<ClockCandidate> evaluateSectionClock(const Section& section, const std::string& slot,
                                                   const TunePart& part, float fclk,
                                                   bool compensate);

// The chip model's effective centre and Q of a coded section against its designed values, in
// percent; nullopt where the model has no section.
struct SectionErrors {
    double foPct, qPct;
};
std::optional<SectionErrors> chipModelErrors(const SectionAnalysis& section);

// How close compensation is asked to bring every section, in percent.
inline constexpr double kCompensationTolerancePct = 0.05;

// One line per section that the codes leave further than that from its targets, e.g.
// "1B: Fo 0.012 %, Q 0.840 % from the targets; the codes reach no closer here".
std::vector<std::string> compensationShortfalls(const ClockCandidate& candidate);

// The shortest decimal text that reads back as `fclk`.
std::string clockText(float fclk);

}  // namespace zqf
