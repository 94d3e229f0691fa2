/*
 * Builds an analysis input from a designed filter, or from the two sections of the Fo and Q
 * screen, and picks a log-spaced frequency grid with the mask's band edges merged in. analyse then
 * evaluates the ideal, coded and chip cascades at one shared gain constant, taken from the ideal
 * curve, and checks each curve against the mask when there are bands. curveCascade assembles each
 * kind's factors, and empties a cascade that lacks a section's values, naming the section.
 */
#include "analysis/response_analysis.h"

#include <algorithm>
#include <cmath>

#include "num/numeric_text.h"

namespace zqf {
namespace {

// K: the prototype's value at the reference point over the cascade's, 1 for all-pass and for
// sections without a design.
double gainConstant(const AnalysisInput& in, const std::vector<Factor>& ideal) {
    if (in.type == FilterType::AllPass || in.type == FilterType::None) return 1;
    // For an even-order Chebyshev the reference gain is the ripple floor, 10^(-R/20), e.g. 0.944
    // for R = 0.5. This needs in.mask to be set.
    const bool evenChebyshev = in.response == Response::Chebyshev && in.order % 2 == 0;
    const double target = evenChebyshev ? std::pow(10.0, -in.mask->rippleDb / 20) : 1.0;
    const double ref = referenceMagnitude(ideal, in.type, in.centre.value_or(0));
    // A reference that is zero, negative or not finite leaves the gain at 1.
    if (!(ref > 0) || !std::isfinite(ref)) return 1;
    return target / ref;
}

std::optional<double> number(const std::string& text) { return parseNumber(text); }

}  // namespace

Cascade curveCascade(const AnalysisInput& in, CurveKind kind) {
    Cascade c;
    const double centre = in.centre.value_or(0);
    for (const SectionAnalysis& row : in.sections) {
        const bool isPole = row.designed.kind == SectionKind::Pole;
        // Ideal factors come from the designed section alone and are never missing.
        if (kind == CurveKind::Ideal) {
            c.factors.push_back(idealFactor(row.designed, centre, in.type));
            continue;
        }
        const std::string& missing = kind == CurveKind::Coded ? row.codedMissing : row.chipMissing;
        // A pole row is kept even when its value is missing; any other missing section empties the
        // whole cascade and names its slot.
        if (!isPole && !missing.empty()) {
            c.factors.clear();
            c.missing = "section " + row.slot + ": " + missing;
            return c;
        }
        c.factors.push_back(kind == CurveKind::Coded ? codedFactor(row, in.type)
                                                     : chipFactor(row, in.type));
    }
    return c;
}

std::vector<double> bandEdges(const AnalysisInput& in) {
    if (!in.mask) return {};
    const DesignedMask& m = *in.mask;
    std::vector<double> edges;
    switch (in.type) {
        case FilterType::LowPass:
        case FilterType::HighPass:
            edges = {m.fp1, m.fs1};
            break;
        case FilterType::BandPass:
        case FilterType::Notch:
            edges = {m.fs1, m.fp1, m.fp2, m.fs2};
            break;
        default:
            break;
    }
    // Edges at or below zero, NaN or infinite are dropped.
    std::erase_if(edges, [](double f) { return !(f > 0) || !std::isfinite(f); });
    return edges;
}

AnalysisInput designInput(const DesignedFilter& filter) {
    AnalysisInput in;
    in.type = filter.type;
    in.response = filter.response;
    in.order = filter.order;
    in.centre = filter.centre;
    // An all-pass filter carries no mask, so no bands are checked for it.
    if (filter.type != FilterType::AllPass) in.mask = filter.mask;
    in.fclk = filter.fclk;
    const std::vector<std::string> slots = slotsOf(filter.sections);
    for (std::size_t i = 0; i < filter.sections.size(); ++i)
        in.sections.push_back(analyseSection(filter.sections[i], slots[i], filter.fclk));
    return in;
}

double ResponseAnalysis::gainDb() const { return 20 * std::log10(gain); }

std::vector<std::string> ResponseAnalysis::verdicts() const {
    std::vector<std::string> lines;
    for (const CurveKind kind : kCurveKinds) {
        // Without bands, every curve kind is judged by its group delay instead.
        if (type == FilterType::AllPass || !bands)
            lines.push_back(delayVerdictLine(kind, curve(kind)));
        else
            lines.push_back(verdictLine(kind, curve(kind), margin(kind)));
    }
    return lines;
}

std::string gridProblem(const GridOptions& o) {
    if (o.points < 2) return "--points must be at least 2";
    if (o.from && !(*o.from > 0 && std::isfinite(*o.from))) return "--from must be above 0 Hz";
    if (o.to && !(*o.to > 0 && std::isfinite(*o.to))) return "--to must be above 0 Hz";
    if (o.from && o.to && !(*o.to > *o.from)) return "--to must be above --from";
    // An empty text means the options are usable.
    return {};
}

std::vector<double> frequencyGrid(const AnalysisInput& in, const GridOptions& o) {
    const std::vector<double> edges = bandEdges(in);
    double lowest = 0;
    if (!edges.empty()) {
        // The lowest band edge is tried first, then the lowest positive section centre, then
        // fclk/1000. E.g. fclk 100 kHz with neither: lowest is 100 Hz, so the grid runs from 10 Hz
        // to 50 kHz.
        lowest = *std::min_element(edges.begin(), edges.end());
    } else {
        for (const SectionAnalysis& s : in.sections)
            if (s.designed.fo > 0 && (lowest == 0 || s.designed.fo < lowest))
                lowest = s.designed.fo;
    }
    if (!(lowest > 0)) lowest = in.fclk / 1000;
    const double from = o.from.value_or(lowest / 10);
    const double to = o.to.value_or(in.fclk / 2);
    std::vector<double> f;
    // Clamped so that a caller skipping gridProblem still gets two ends.
    const int n = std::max(o.points, 2);
    // When the range is unusable, e.g. --from above fclk/2 with no --to, the grid is the edges
    // alone.
    if (from > 0 && to > from && std::isfinite(to)) {
        const double lf = std::log(from), lt = std::log(to);
        f.reserve(static_cast<std::size_t>(n) + edges.size());
        // E.g. from 10, to 1000, n = 3 gives 10, 100 and 1000.
        for (int i = 0; i < n; ++i) f.push_back(std::exp(lf + (lt - lf) * i / (n - 1)));
        f.front() = from;  // the ends exactly as asked
        f.back() = to;
    }
    // The log-spaced points are in order already: merge the edges in.
    std::vector<double> sortedEdges = edges;
    std::sort(sortedEdges.begin(), sortedEdges.end());
    const auto middle = f.insert(f.end(), sortedEdges.begin(), sortedEdges.end());
    std::inplace_merge(f.begin(), middle, f.end());
    // Only exact duplicates are removed, such as an edge equal to an end.
    f.erase(std::unique(f.begin(), f.end()), f.end());
    return f;
}

ResponseAnalysis analyse(const AnalysisInput& in, const std::vector<double>& freqs) {
    ResponseAnalysis r;
    r.type = in.type;
    r.response = in.response;
    r.order = in.order;
    r.fclk = in.fclk;
    r.centre = in.centre;
    r.sections = in.sections;
    r.freqs = freqs;
    const Cascade ideal = curveCascade(in, CurveKind::Ideal);
    // One gain, taken from the ideal cascade, scales all three curves, so they share a reference.
    r.gain = gainConstant(in, ideal.factors);
    if (in.mask) r.bands = maskBands(in.type, *in.mask);
    for (const CurveKind kind : kCurveKinds) {
        // The ideal cascade is reused rather than built again.
        Cascade c = kind == CurveKind::Ideal ? ideal : curveCascade(in, kind);
        c.gain = r.gain;
        Curve& curve = r.curves[static_cast<std::size_t>(kind)];
        curve = evaluate(c, freqs);
        // Margins exist only for kinds evaluated against bands; without bands they stay empty.
        if (r.bands) r.margins[static_cast<std::size_t>(kind)] = checkMask(curve, freqs, *r.bands);
    }
    r.notes.push_back("The chip curve ends at the clock's half; inputs above it fold back.");
    return r;
}

ResponseAnalysis analyseDesign(const DesignedFilter& filter, const GridOptions& options) {
    const AnalysisInput in = designInput(filter);
    return analyse(in, frequencyGrid(in, options));
}

std::optional<FoqAnalysis> analyseFoq(const FoqInputs& inputs, const FoqResult& result,
                                      SectionKind output, const GridOptions& options) {
    // Unsolved screens have no codes to analyse.
    if (!result.solved) return std::nullopt;
    const auto section = [&](const std::string& mode, const std::string& fo,
                             const std::string& fclk, const std::string& q, const std::string& nf,
                             const std::string& nq,
                             const char* slot) -> std::optional<SectionAnalysis> {
        const auto m = number(mode), f = number(fo), c = number(fclk), qv = number(q);
        const auto nfv = number(nf), nqv = number(nq);
        // All six texts must parse and the clock must be positive.
        if (!m || !f || !c || !qv || !nfv || !nqv || !(*c > 0)) return std::nullopt;
        Section s;
        s.kind = output;
        s.fo = *f;
        s.q = *qv;
        // The mode is truncated toward zero.
        s.mode = static_cast<int>(*m);
        s.nf = *nfv;
        s.nq = *nqv;
        return analyseSection(s, slot, *c);
    };
    const auto a = section(inputs.modeA, inputs.foA, inputs.fclkA, inputs.qA, result.lists[0],
                           result.lists[1], "A");
    const auto b = section(inputs.modeB, inputs.foB, inputs.fclkB, inputs.qB, result.lists[2],
                           result.lists[3], "B");
    // If either filter is unusable, neither the pair nor the single sections are analysed.
    if (!a || !b) return std::nullopt;
    AnalysisInput ia, ib, both;
    ia.fclk = a->fclk;
    ia.sections = {*a};
    ib.fclk = b->fclk;
    ib.sections = {*b};
    // The pair takes the higher clock, so the default grid reaches the higher half-clock.
    both.fclk = std::max(a->fclk, b->fclk);
    both.sections = {*a, *b};
    // One grid serves all three analyses, so their curves compare point by point.
    const std::vector<double> freqs = frequencyGrid(both, options);
    return FoqAnalysis{analyse(ia, freqs), analyse(ib, freqs), analyse(both, freqs)};
}

}  // namespace zqf
