/*
 * Chooses the running order of a design's sections by trying every permutation of them.
 * peakOfEverySet sums the factor curves once for each subset of sections, so judging an order is
 * only table lookups: each prefix of an order is a subset, and its stage peak is that subset's
 * entry. chooseOrder keeps the orders with the lowest worst stage peak, then those with the
 * smallest spread. Among the survivors it prefers the textbook order, then the design's order,
 * then the first found, and stagesInOrder builds the full stages for the winner and both
 * comparison orders.
 */
#include "analysis/section_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace zqf {
namespace {

// The peak of the stage after each set of sections (bit k: section k), NaN where no point lies
// at or below the clock's half. Every order's stages are among these sets.
std::vector<double> peakOfEverySet(const StageFactors& f) {
    // The table has 2^n entries, one per bit mask of sections; chooseOrder bounds n by
    // kMaxOrderedStages first, so there are at most 256. Entry 0, the empty set, stays NaN, and
    // judge never reads it.
    const std::size_t n = f.sections.size();
    std::vector<double> peaks(std::size_t{1} << n, kNoValue);
    for (std::size_t set = 1; set < peaks.size(); ++set) {
        std::vector<std::size_t> members;
        for (std::size_t k = 0; k < n; ++k)
            if (set & (std::size_t{1} << k)) members.push_back(k);
        // NaN points above the clock's half are skipped; a set with no other point keeps NaN,
        // which chooseOrder reads as no usable point.
        for (const double v : stageDb(f, members))
            if (!std::isnan(v) && (std::isnan(peaks[set]) || v > peaks[set])) peaks[set] = v;
    }
    return peaks;
}

struct Judged {
    std::vector<std::size_t> order;
    double worst, spread;
};

// Each step ORs one more section into the mask, so the mask after step k is the set that stage k
// carries. Example: order {2, 0, 1} reads peaks[4], peaks[5] and peaks[7].
Judged judge(const std::vector<std::size_t>& order, const std::vector<double>& peaks) {
    double worst = -std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    std::size_t set = 0;
    for (const std::size_t k : order) {
        set |= std::size_t{1} << k;
        worst = std::max(worst, peaks[set]);
        lowest = std::min(lowest, peaks[set]);
    }
    return {order, worst, worst - lowest};
}

}  // namespace

std::vector<std::size_t> textbookOrder(const std::vector<Section>& sections) {
    std::vector<std::size_t> order(sections.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Pole sections sort as minus infinity, so the RC stage comes first, and stable_sort keeps
    // equal Qs in the design's order.
    const auto q = [&](std::size_t k) {
        return sections[k].kind == SectionKind::Pole ? -std::numeric_limits<double>::infinity()
                                                     : sections[k].q;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return q(a) < q(b); });
    return order;
}

OrderChoice chooseOrder(const StageFactors& f) {
    OrderChoice c;
    const std::size_t n = f.sections.size();
    if (!f.missing.empty()) {
        c.missing = "no " + std::string(curveName(f.kind)) + " curve: " + f.missing;
        return c;
    }
    if (n == 0) {
        c.missing = "the design has no sections";
        return c;
    }
    // 8! = 40320 orders is the most tried; larger designs are refused rather than searched.
    if (n > kMaxOrderedStages) {
        c.missing = std::to_string(n) + " stages are too many to try every order";
        return c;
    }
    const std::vector<double> peaks = peakOfEverySet(f);
    // Entry 0 is the empty set and is skipped; any other NaN entry would leave some order without
    // a figure, so the whole choice is refused.
    if (std::any_of(peaks.begin() + 1, peaks.end(), [](double p) { return std::isnan(p); })) {
        c.missing = "no analysis point lies at or below the clock's half";
        return c;
    }

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The identity order is the design's own. next_permutation starts from sorted indices, so the
    // loop visits all n! orders in lexicographic order, and all.front() is the lexicographically
    // first survivor.
    const std::vector<std::size_t> given = order;
    const std::vector<std::size_t> textbook = textbookOrder(f.sections);
    std::vector<Judged> all;
    do {
        all.push_back(judge(order, peaks));
    } while (std::next_permutation(order.begin(), order.end()));
    c.ordersTried = all.size();

    // The lowest worst peak, then among those within the tie the smallest spread.
    double worst = std::numeric_limits<double>::infinity();
    for (const Judged& j : all) worst = std::min(worst, j.worst);
    // Each filter keeps at least the order holding the minimum, so all is never empty when front()
    // is read below.
    std::erase_if(all, [&](const Judged& j) { return j.worst > worst + kOrderTieDb; });
    double spread = std::numeric_limits<double>::infinity();
    for (const Judged& j : all) spread = std::min(spread, j.spread);
    std::erase_if(all, [&](const Judged& j) { return j.spread > spread + kOrderTieDb; });
    const auto among = [&](const std::vector<std::size_t>& o) {
        return std::any_of(all.begin(), all.end(), [&](const Judged& j) { return j.order == o; });
    };
    // The textbook order wins any remaining tie, then the design's order, so the suggestion
    // changes only when the other order is better by more than kOrderTieDb.
    const std::vector<std::size_t>& best = among(textbook) ? textbook
                                           : among(given)  ? given
                                                           : all.front().order;

    c.best = stagesInOrder(f, best);
    c.textbook = stagesInOrder(f, textbook);
    c.design = stagesInOrder(f, given);
    return c;
}

}  // namespace zqf
