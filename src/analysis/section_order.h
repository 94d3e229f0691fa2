// The order the sections run in, chosen for headroom: every order of a design's sections (at
// most four chip sections and the RC stage) is judged by its stages, and the one whose largest
// stage peak is lowest wins. The textbook rule, ascending Q, is kept beside it for comparison.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/stage_curves.h"

namespace zqf {

// Two figures of different orders closer than this are equal: the orders sum the same factors,
// and a difference this small is rounding, not headroom.
inline constexpr double kOrderTieDb = 1e-9;

// More stages than this are not ordered (8! orders); a design has at most five.
inline constexpr std::size_t kMaxOrderedStages = 8;

// The textbook order: ascending Q, the RC stage (a real pole, below any Q) first; equal Q's keep
// the design's order.
std::vector<std::size_t> textbookOrder(const std::vector<Section>& sections);

struct OrderChoice {
    std::string missing;  // non-empty: no order could be judged; why
    StageSet best;        // the lowest largest stage peak; ties: the smaller spread, then the
                          // textbook order, then the design's order, then the first in
                          // lexicographic order of the indices
    StageSet textbook;
    StageSet design;  // the order the design lists its sections in
    std::size_t ordersTried = 0;
};

OrderChoice chooseOrder(const StageFactors& f);

}  // namespace zqf
