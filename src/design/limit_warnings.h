// What each limit warning of a design is about, beside the box Get Results shows for it: the
// section, the code, the limit it broke, and the clocks at which that section would raise no
// warning at all. The screen lists them under its results; zqfcalc reports them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zqf {

class DesignContext;

struct LimitWarning {
    enum class Code { NF, NQ };
    std::size_t section = 0;  // the section's row in the result lists, from 0
    Code code = Code::NF;
    double value = 0.0;  // the code
    std::string limit;   // the limit broken, in words
    // Clocks (Hz) that put N_F within its field and the section within every limit row its N_Q
    // and mode bind; nullopt when no clock does (the centre or N_Q is beyond them).
    std::optional<std::pair<double, double>> clockRangeHz;
    std::string text;  // the line under the results
    bool operator==(const LimitWarning&) const = default;
};

// The warnings a design's coding raised, in the order of their boxes.
std::vector<LimitWarning> limitWarnings(const DesignContext& ctx);

}  // namespace zqf
