// The real pole of an odd low- or high-pass order, which no chip section makes: a first-order
// RC stage outside the chips, of standard part values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zqf {

// The series of preferred values a part is bought in.
enum class ESeries { E6, E12, E24, E48, E96 };

struct RcSeries {
    ESeries resistor = ESeries::E24;
    ESeries capacitor = ESeries::E12;
    bool operator==(const RcSeries&) const = default;
};

// The values of `series` in one decade, from 1 up to below 10.
std::vector<double> decadeValues(ESeries series);

// The ranges the values are taken from: resistors a chip input or an op-amp drives easily, and
// capacitors that come as film or C0G parts.
inline constexpr double kRcMinOhm = 1e3, kRcMaxOhm = 1e6;
inline constexpr double kRcMinFarad = 100e-12, kRcMaxFarad = 1e-6;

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

// The stage for a pole at `fo` Hz: the pair of values of the series, within the ranges above,
// whose pole lies closest to fo; of pairs equally close, the one whose R lies nearest 10 kOhm.
RcStage rcStage(int section, RcKind kind, double fo, const RcSeries& series = {});

// Part values as they are written on a parts list: "16 kohm", "3.6 kohm", "82 nF", "1 uF".
std::string ohmsText(double ohm);
std::string faradsText(double farad);

// Where the stage goes in the chain: a low-pass first, a high-pass last.
StagePosition rcPosition(RcKind kind);
// Why, as a sentence.
std::string_view rcPositionReason(RcKind kind);

}  // namespace zqf
