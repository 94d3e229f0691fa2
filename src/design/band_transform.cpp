#include "design/band_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zqf {

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// A stop edge outside the design's pass band lands at 1 or beyond; on a pass edge exactly, the
// rounding of the last bit must not put it inside the prototype's pass band.
double atLeastOne(double stopEdge) { return std::max(1.0, stopEdge); }

}  // namespace

double bandPassStopEdge(double ws, double centreSquared, double width) {
    if (ws == 0.0) return kInfinite;  // a band-pass has no gain at DC
    return std::fabs(ws * ws - centreSquared) / (ws * width);
}

double notchStopEdge(double ws, double centreSquared, double width) {
    const double distance = std::fabs(centreSquared - ws * ws);
    if (distance == 0.0) return kInfinite;  // the notch itself
    return ws * width / distance;
}

BandTransform bandPassTransform(const BandEdges& e) {
    BandTransform t;
    t.centreSquared = e.P1 * e.P2;
    t.width = e.P2 - e.P1;
    t.stopEdge = atLeastOne(std::min(bandPassStopEdge(e.S1, t.centreSquared, t.width),
                                     bandPassStopEdge(e.S2, t.centreSquared, t.width)));
    return t;
}

// For a given centre every stop edge lands further out in the prototype as the width grows, so
// the best width puts one design pass edge on the entered one. Along either of those choices
// one stop edge moves out as the other moves in; the harder one is furthest out where they
// meet, at the centre w0^2 = Fs1 Fs2 (the transformation maps w and w0^2 / w to one point).
// The other design pass edge is then w0^2 over the first.
NotchPassEdges notchPassEdges(const BandEdges& e) {
    const double centreSquared = e.P1 * e.P2;
    if (centreSquared <= e.S1 * e.S2) return {e.S1, centreSquared / e.S1};
    return {centreSquared / e.S2, e.S2};
}

BandTransform notchTransform(const BandEdges& e) {
    const NotchPassEdges p = notchPassEdges(e);
    BandTransform t;
    t.centreSquared = e.P1 * e.P2;  // p1 x p2 without its rounding
    t.width = p.p2 - p.p1;
    t.stopEdge = atLeastOne(std::min(notchStopEdge(e.P1, t.centreSquared, t.width),
                                     notchStopEdge(e.P2, t.centreSquared, t.width)));
    return t;
}

double neededStopEdge(bool chebyshev, double V, int n) {
    const double order = static_cast<double>(n);
    if (chebyshev) return std::cosh(std::acosh(std::sqrt(V)) / order);
    return std::pow(V, 1.0 / (2.0 * order));
}

double slackSplitWidth(bool notch, double width, double stopEdge, double needed) {
    const double slack = stopEdge / needed;
    // No slack to spend: a stop edge at infinity or a ratio V below 1 gives no usable measure.
    if (!std::isfinite(slack) || !(needed > 1.0) || slack <= 1.0) return width;
    const double scale = std::sqrt(slack);
    return notch ? width / scale : width * scale;
}

}  // namespace zqf
