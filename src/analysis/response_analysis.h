// The response analysis of a design or of the Fo and Q screen's two sections: the sections'
// coded values, the ideal, coded and chip curves on one frequency grid, the gain constant and
// the margins against the tolerance mask. What the Response window and zqfcalc response show.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/coded_section.h"
#include "analysis/mask_check.h"
#include "analysis/response_curves.h"
#include "design/section.h"
#include "foq/foq_solutions.h"

namespace zqf {

// The frequency grid: `points` log-spaced frequencies from `from` to `to`, plus every band
// edge. Defaults: a decade below the lowest band edge (or section centre) to the clock's half.
struct GridOptions {
    int points = 400;
    std::optional<double> from{}, to{};
};

// What the analysis reads: sections with their slots and clocks, and the design around them.
struct AnalysisInput {
    FilterType type = FilterType::None;  // None: sections without a design (no mask, K = 1)
    Response response = Response::Butterworth;
    int order = 0;  // the prototype order n
    std::optional<double> centre;
    std::optional<DesignedMask> mask;  // absent: no tolerance (all-pass, the Fo and Q screen)
    double fclk = 0;                   // the clock whose half ends the plot
    std::vector<SectionAnalysis> sections;
};

AnalysisInput designInput(const DesignedFilter& filter);

// The factors of one curve (gain 1), or why the curve does not exist.
Cascade curveCascade(const AnalysisInput& input, CurveKind kind);

struct ResponseAnalysis {
    FilterType type = FilterType::None;
    Response response = Response::Butterworth;
    int order = 0;
    double fclk = 0;
    std::optional<double> centre;
    std::vector<SectionAnalysis> sections;
    double gain = 1;  // K
    std::vector<double> freqs;
    std::array<Curve, 3> curves;  // ideal, coded, chip
    std::optional<MaskBands> bands;
    std::array<std::optional<MaskMargins>, 3> margins;  // nullopt: no mask, or no curve
    std::vector<std::string> notes;

    const Curve& curve(CurveKind kind) const { return curves[static_cast<std::size_t>(kind)]; }
    const std::optional<MaskMargins>& margin(CurveKind kind) const {
        return margins[static_cast<std::size_t>(kind)];
    }
    double gainDb() const;
    // One line per curve: the mask verdict, or the group-delay ripple of an all-pass.
    std::vector<std::string> verdicts() const;
};

// The design's band edges (Hz) that the mask has: Fp, Fs of low-/high-pass, Fs1, Fp1, Fp2, Fs2
// of band types; none for all-pass and sections without a design.
std::vector<double> bandEdges(const AnalysisInput& input);

// Why the options cannot make a grid ("" when they can).
std::string gridProblem(const GridOptions& options);
std::vector<double> frequencyGrid(const AnalysisInput& input, const GridOptions& options);
ResponseAnalysis analyse(const AnalysisInput& input, const std::vector<double>& freqs);
ResponseAnalysis analyseDesign(const DesignedFilter& filter, const GridOptions& options = {});

// The Fo and Q screen after a solved Get Results: Filter A, Filter B and the two in cascade,
// each section taken at `output`, on one grid. nullopt when the typed values are not numbers.
struct FoqAnalysis {
    ResponseAnalysis a, b, cascade;
};
std::optional<FoqAnalysis> analyseFoq(const FoqInputs& inputs, const FoqResult& result,
                                      SectionKind output, const GridOptions& options = {});

}  // namespace zqf
