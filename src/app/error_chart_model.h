// The curves of the two switched-capacitor error charts (Foerror, Qerror).
//
// The chip's real error characteristic is not available to us, so the curves are computed from
// a sampled-data model of a two-integrator-loop switched-capacitor biquad. They show the kind
// and size of the error; they are not measurements of the chip, and the charts say so.
//
// Model. The clock runs at fclk, one sample period T = 1 / fclk. The section is designed for a
// centre frequency w0 = 2 pi fo and a quality factor Q, and its capacitor ratios are set to the
// continuous-time values: integrator gain a = w0 T = 2 pi / R, where R = fclk / fo is the clock
// ratio, and damping gain a / Q. One clock period of the loop, with band-pass state b and
// low-pass state l:
//
//     b[n+1] = b[n] - (a / Q) b[n] - a l[n] + a x[n]   (delaying integrator; the damping and
//                                                       the low-pass feedback act one sample late)
//     l[n+1] = l[n] + a b[n+1]                          (delay-free integrator on the new b)
//
// Its characteristic polynomial is
//
//     z^2 - (2 - a^2 - a / Q) z + (1 - a / Q) = 0.
//
// Each pole z_k is mapped back to the s-plane exactly, s_k = fclk ln z_k (principal branch),
// and the effective section is read off s^2 + (w / Q') s + w^2 = (s - s1)(s - s2):
//
//     w  = sqrt(s1 s2),   Q' = w / -(s1 + s2),
//     Fo error = w / w0 - 1,   Q error = Q' / Q - 1   (reported in percent).
//
// Assumptions: ideal switches, op-amps and capacitors (no finite gain, bandwidth, parasitics or
// capacitor mismatch); the clock-ratio and damping capacitors hold the exact continuous-time
// values; only the sampling itself causes the error. This variant (damping in the delayed path)
// raises the centre frequency and lowers Q, the signs of the charts' axes. To first order in a
// both errors are a / (4 Q) = pi / (2 R Q) in size, so they fall as the ratio and Q rise.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zqf {

enum class ErrorChart { Fo, Q };

struct ModelledError {
    double foPercent;  // effective centre frequency over the design value, minus 1, in percent
    double qPercent;   // effective Q over the design value, minus 1, in percent
};

// The modelled errors at clock ratio R = fclk / fo and quality factor q; nullopt where the model
// has no meaning (R or q not finite or not positive, or the loop has a pole on or outside the
// unit circle or on the negative real axis).
std::optional<ModelledError> modelledError(double clockRatio, double q);

struct ChartPoint {
    double ratio;  // horizontal: fclk / fo
    double error;  // vertical: percent
};
using ChartLine = std::vector<ChartPoint>;

// What one chart shows: its ranges, the six Q values of its curves and its notes.
struct ErrorChartLayout {
    std::string title;          // the vertical quantity, e.g. "Fo error (%)"
    double ratioMin, ratioMax;  // horizontal range
    double errorMin, errorMax;  // vertical range, percent
    double errorTick;           // spacing of the vertical ticks, percent
    std::vector<double> qs;     // the curves, in the order they are labelled
    std::vector<std::string> qLabels;
    std::vector<std::string> notes;  // the reading notes printed under the chart
    std::string modelNote;           // says that the curves are modelled, not measured
};

const ErrorChartLayout& errorChartLayout(ErrorChart chart);

// The curve of one Q on a chart: the chart's error at `samples` evenly spaced ratios across its
// range, clipped to the plotted box. A curve that leaves the box and comes back yields several
// lines; the crossing points lie on the box's edge.
std::vector<ChartLine> chartCurve(ErrorChart chart, double q, int samples = 161);

// The part of the polyline `points` that lies inside [ratioMin, ratioMax] x [errorMin, errorMax],
// with points on the edge where a segment crosses it.
std::vector<ChartLine> clipToBox(const ChartLine& points, double ratioMin, double ratioMax,
                                 double errorMin, double errorMax);

}  // namespace zqf
