// What each stage of the cascade carries: stage k is the product of the first k factors of the
// coded or chip cascade (chip sections and the RC stage) in the order they run, without K, since
// each output of the chip has the natural gain of its section. Its peak over the analysis points
// up to the clock's half says whether the signal fits the chip's output swing there.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/response_analysis.h"
#include "state/globalvariables.h"

namespace zqf {

// The factors of one curve, each evaluated once on the grid: every stage of every order is a
// sum of these in dB, so trying an order costs additions only.
struct StageFactors {
    CurveKind kind = CurveKind::Chip;
    std::string missing;  // non-empty: the curve, and so its stages, does not exist; why
    std::vector<double> freqs;
    double upperHz = 0;                   // the clock's half: peaks are looked for up to it
    std::optional<double> referenceHz;    // the pass band's reference point (none: all-pass)
    std::vector<Section> sections;        // in the design's order
    std::vector<std::vector<double>> db;  // per factor, per point; NaN above upperHz
    std::vector<double> referenceDb;      // per factor, its gain at referenceHz
};

// The coded or chip factors of `input` on `freqs` (the ideal curve has no stages on the chip).
StageFactors stageFactors(const AnalysisInput& input, CurveKind kind,
                          const std::vector<double>& freqs);

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Stage k of an order: what the output of its k-th section (or the RC stage) carries.
struct Stage {
    std::vector<std::size_t> after;  // the design's section indices so far, in running order
    std::string slot;                // where the stage's own section sits in this order
    double peakDb = kNoValue;        // NaN: no point at or below the clock's half
    double peakHz = kNoValue;        // the lowest point where the peak is reached
    std::optional<double> refDb;     // the gain at the reference point
};

// The stages of one order and its figures.
struct StageSet {
    std::vector<std::size_t> order;  // the design's section indices in running order
    std::vector<Stage> stages;
    double worstPeakDb = kNoValue;  // the largest stage peak
    double spreadDb = kNoValue;     // the largest minus the smallest stage peak
};

// The curve after the sections `members` (in any order: the product does not depend on it),
// in dB on the grid; NaN above the clock's half. The sum runs in ascending index order, so one
// set of sections gives the same numbers whichever order reached it.
std::vector<double> stageDb(const StageFactors& f, std::vector<std::size_t> members);

// The stages of the sections running in `order` (a permutation of the section indices).
StageSet stagesInOrder(const StageFactors& f, const std::vector<std::size_t>& order);
// The stages in the design's own order.
StageSet designStages(const StageFactors& f);

// The slot each section takes when the sections run in `order`: chip sections fill 1A, 1B, 2A,
// ... in running order; the RC stage is "external". Indexed like `order`.
std::vector<std::string> slotsInOrder(const std::vector<Section>& sections,
                                      const std::vector<std::size_t>& order);

// The signal levels headroom is judged against, in volts peak.
struct SignalLevels {
    double inputPeakV = 0;
    double swingPeakV = 0;
};

// The part's default output swing, volts peak. The parts' tables give clock limits only; every
// part runs from +/-5 V and its output stage is taken to swing to within 1 V of either rail,
// so 4 V. The user gives their own board's figure where it differs.
double defaultSwingPeakV(Part part);
// The default levels: that swing, and an input at full scale (its peak equal to the swing), so
// that a stage's headroom is how far its peak stays below unity gain.
SignalLevels defaultLevels(Part part);

// Why the levels cannot be used ("" when they can): both must be finite and above 0 V.
std::string levelsProblem(const SignalLevels& levels);

// 20 log10(swing / (input * 10^(peak / 20))): below 0 dB the stage clips.
double headroomDb(double peakDb, const SignalLevels& levels);
inline bool clips(double headroomDb) { return headroomDb < 0; }

}  // namespace zqf
