// The real pole of an odd low- or high-pass order, which no chip section makes: a first-order
// RC stage outside the chips, of standard part values.
#pragma once

namespace zqf {

// R in series with the signal and C to ground (low-pass), or C in series and R to ground
// (high-pass).
enum class RcKind { LowPass, HighPass };
enum class StagePosition { First, Last };

struct RcStage {
    int section = 0;  // the design's section it builds
    RcKind kind = RcKind::LowPass;
    double fo = 0;  // Hz, as designed
    double rOhm = 0;
    double cFarad = 0;
    double foBuilt = 0;  // Hz, 1 / (2 pi R C)
    StagePosition position = StagePosition::First;
    double errorPct() const { return (foBuilt / fo - 1) * 100; }
    bool operator==(const RcStage&) const = default;
};

}  // namespace zqf
