/*
 * Builds each factor's dB curve once and derives every stage's figures from these curves.
 * stageFactors evaluates the chosen cascade's factors on the grid, blanks the points above the
 * lowest clock's half and records each factor's gain at the reference point. stageDb sums a set of
 * factors, and stagesInOrder walks the prefixes of an order to find each stage's peak, reference
 * gain and slot, plus the order's worst peak and spread. The level helpers turn a peak into
 * headroom against the input and the output swing.
 */
#include "analysis/stage_curves.h"

#include <algorithm>
#include <cmath>

namespace zqf {

StageFactors stageFactors(const AnalysisInput& in, CurveKind kind,
                          const std::vector<double>& freqs) {
    StageFactors f;
    f.kind = kind;
    f.freqs = freqs;
    for (const SectionAnalysis& row : in.sections) f.sections.push_back(row.designed);
    // Every chip of a design runs on its clock; sections on clocks of their own end at the
    // lowest half, as the chip curve does.
    double fclk = in.fclk;
    for (const SectionAnalysis& row : in.sections)
        if (row.designed.kind != SectionKind::Pole && row.fclk > 0)
            fclk = fclk > 0 ? std::min(fclk, row.fclk) : row.fclk;
    f.upperHz = fclk / 2;
    const Cascade cascade = curveCascade(in, kind);
    f.missing = cascade.missing;
    // With a missing cascade, db stays empty, so callers must check missing before indexing it.
    if (!f.missing.empty()) return f;
    f.referenceHz = referenceHz(cascade.factors, in.type, in.centre.value_or(0));
    for (const Factor& factor : cascade.factors) {
        std::vector<double> db = factorDb(factor, freqs);
        for (std::size_t i = 0; i < freqs.size(); ++i)
            if (!(freqs[i] <= f.upperHz)) db[i] = kNoValue;
        f.db.push_back(std::move(db));
        // referenceDb is filled only when there is a reference point, one entry per factor,
        // indexed like db.
        if (f.referenceHz)
            f.referenceDb.push_back(20 * std::log10(magnitudeAt(factor, *f.referenceHz)));
    }
    return f;
}

std::vector<double> stageDb(const StageFactors& f, std::vector<std::size_t> members) {
    // members is taken by value, so the caller's order is left as it was; sorting fixes the
    // summation order, so rounding is identical whichever order reached the set.
    std::sort(members.begin(), members.end());
    std::vector<double> db(f.freqs.size(), 0.0);
    for (const std::size_t k : members)
        for (std::size_t i = 0; i < db.size(); ++i) db[i] += f.db[k][i];
    return db;
}

std::vector<std::string> slotsInOrder(const std::vector<Section>& sections,
                                      const std::vector<std::size_t>& order) {
    std::vector<Section> running;
    for (const std::size_t k : order) running.push_back(sections[k]);
    return slotsOf(running);
}

StageSet stagesInOrder(const StageFactors& f, const std::vector<std::size_t>& order) {
    StageSet set;
    set.order = order;
    const std::vector<std::string> slots = slotsInOrder(f.sections, order);
    double lowest = kNoValue;
    for (std::size_t k = 0; k < order.size(); ++k) {
        Stage s;
        // Stage k carries the first k + 1 sections of the order.
        s.after.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k + 1));
        s.slot = slots[k];
        const std::vector<double> db = stageDb(f, s.after);
        for (std::size_t i = 0; i < db.size(); ++i)
            if (!std::isnan(db[i]) && (std::isnan(s.peakDb) || db[i] > s.peakDb)) {
                s.peakDb = db[i];
                s.peakHz = f.freqs[i];
            }
        if (f.referenceHz) {
            std::vector<std::size_t> members = s.after;
            // Sorting gives the same summation order as stageDb, so equal sets give equal
            // reference gains.
            std::sort(members.begin(), members.end());
            double ref = 0;
            for (const std::size_t m : members) ref += f.referenceDb[m];
            s.refDb = ref;
        }
        if (!std::isnan(s.peakDb)) {
            if (std::isnan(set.worstPeakDb) || s.peakDb > set.worstPeakDb)
                set.worstPeakDb = s.peakDb;
            if (std::isnan(lowest) || s.peakDb < lowest) lowest = s.peakDb;
        }
        set.stages.push_back(std::move(s));
    }
    // When no stage has a peak, worstPeakDb and lowest stay NaN, and so does the spread.
    set.spreadDb = set.worstPeakDb - lowest;
    return set;
}

StageSet designStages(const StageFactors& f) {
    std::vector<std::size_t> order(f.sections.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    return stagesInOrder(f, order);
}

// Every listed part gives 4 V; the return after the switch covers values outside the enumerators.
double defaultSwingPeakV(Part part) {
    switch (part) {
        case Part::ZQF317:
        case Part::ZQF318:
        case Part::ZQF319:
            return 4.0;
    }
    return 4.0;
}

SignalLevels defaultLevels(Part part) {
    const double swing = defaultSwingPeakV(part);
    return {swing, swing};
}

std::string levelsProblem(const SignalLevels& l) {
    // Written as !(x > 0) so that NaN is refused as well; infinity is refused by the isfinite
    // test.
    if (!(l.inputPeakV > 0) || !std::isfinite(l.inputPeakV))
        return "the input's peak amplitude must be above 0 V";
    if (!(l.swingPeakV > 0) || !std::isfinite(l.swingPeakV))
        return "the output swing must be above 0 V";
    return {};
}

double headroomDb(double peakDb, const SignalLevels& l) {
    // Example: swing 4 V, input 4 V and a 6 dB peak give 20 log10(4 / (4 x 1.995)), about -6 dB,
    // so the stage clips.
    return 20 * std::log10(l.swingPeakV / (l.inputPeakV * std::pow(10.0, peakDb / 20)));
}

}  // namespace zqf
