/*
 * Builds what the two error charts draw. errorChartLayout keeps each chart's fixed ranges, curve
 * Qs, labels and notes. chartCurve samples modelledError for one Q across the layout's ratio range
 * and breaks the run wherever the model has no value. It then passes each run through clipToBox,
 * which clips every segment to the box with Liang-Barsky and splits the polyline where it leaves
 * and re-enters.
 */
#include "analysis/error_chart_model.h"

namespace zqf {

const ErrorChartLayout& errorChartLayout(ErrorChart chart) {
    // These are function-local statics: each is built once on the first call, and the returned
    // references stay valid afterwards.
    static const std::string modelNote = "Curves are modelled, not measured (see Help).";
    static const ErrorChartLayout fo{
        "Fo error (%)",
        40,
        200,
        0,
        20,
        5,
        {0.512, 0.8, 1.25, 2.0, 3.2, 4.94},
        {"Q = 0.512", "Q = 0.8", "Q = 1.25", "Q = 2", "Q = 3.2", "Q = 4.94"},
        {"Plotted for modes 1 and 3.", "Mode 2: read at ratio \u00d7 \u221a2 and Q \u00f7 \u221a2.",
         "Mode 4: multiply the Fo error read by 1.5."},
        modelNote};
    static const ErrorChartLayout qc{
        "Q error (%)",
        40,
        200,
        -7,
        0,
        1,
        {0.5, 0.85, 1.45, 2.5, 4.2, 7.11},
        {"Q = 0.5", "Q = 0.85", "Q = 1.45", "Q = 2.5", "Q = 4.2", "Q = 7.11"},
        {"Plotted for modes 1 and 3.", "Mode 2: read at ratio \u00d7 \u221a2 and Q \u00f7 \u221a2.",
         "Mode 4: multiply the Q error read by 3.0."},
        modelNote};
    // Any chart other than ErrorChart::Fo gets the Q layout.
    return chart == ErrorChart::Fo ? fo : qc;
}

std::vector<ChartLine> clipToBox(const ChartLine& points, double ratioMin, double ratioMax,
                                 double errorMin, double errorMax) {
    std::vector<ChartLine> lines;
    ChartLine current;
    const auto flush = [&] {
        if (!current.empty()) lines.push_back(std::move(current));
        current.clear();
    };
    const auto inside = [&](const ChartPoint& p) {
        return p.ratio >= ratioMin && p.ratio <= ratioMax && p.error >= errorMin &&
               p.error <= errorMax;
    };
    // A single point has no segment for the loop below: it comes back alone when inside, and
    // otherwise nothing does.
    if (points.size() == 1 && inside(points.front())) return {points};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const ChartPoint p0 = points[i - 1];
        const ChartPoint p1 = points[i];
        const double dx = p1.ratio - p0.ratio;
        const double dy = p1.error - p0.error;
        // Liang-Barsky: the part t in [t0, t1] of p0 + t (p1 - p0) that lies inside the box.
        double t0 = 0, t1 = 1;
        bool visible = true;
        const auto edge = [&](double p, double qv) {
            // With p of zero the segment runs parallel to this edge; it is wholly outside if its
            // start lies outside (qv below zero), and otherwise this edge sets no limit on t.
            if (p == 0) {
                if (qv < 0) visible = false;
                return;
            }
            const double t = qv / p;
            // A negative p means the segment enters across this edge, so t can only raise t0; a
            // positive p means it leaves, so t can only lower t1. Crossing limits mean no part is
            // inside.
            if (p < 0) {
                if (t > t1)
                    visible = false;
                else if (t > t0)
                    t0 = t;
            } else {
                if (t < t0)
                    visible = false;
                else if (t < t1)
                    t1 = t;
            }
        };
        // qv is how far p0 lies inside each edge. In a box of ratio 40..200, a segment from 30 to
        // 50 calls edge(-20, -10), giving t = 0.5 and a start point at ratio 40.
        edge(-dx, p0.ratio - ratioMin);
        edge(dx, ratioMax - p0.ratio);
        edge(-dy, p0.error - errorMin);
        edge(dy, errorMax - p0.error);
        if (!visible) {
            flush();
            continue;
        }
        const ChartPoint a{p0.ratio + t0 * dx, p0.error + t0 * dy};
        const ChartPoint b{p0.ratio + t1 * dx, p0.error + t1 * dy};
        // A clipped start means the segment comes in from outside, so any earlier line is closed
        // first.
        if (t0 > 0) flush();  // the curve re-enters the box here
        // Consecutive inside segments share an endpoint, so only the first segment of a line adds
        // its start.
        if (current.empty()) current.push_back(a);
        current.push_back(b);
        if (t1 < 1) flush();  // and leaves it here
    }
    flush();
    return lines;
}

std::vector<ChartLine> chartCurve(ErrorChart chart, double q, int samples) {
    const ErrorChartLayout& layout = errorChartLayout(chart);
    std::vector<ChartLine> lines;
    // The spacing below divides by samples - 1, so it needs at least two samples.
    if (samples < 2) return lines;
    ChartLine run;
    const auto flushRun = [&] {
        for (ChartLine& l :
             clipToBox(run, layout.ratioMin, layout.ratioMax, layout.errorMin, layout.errorMax))
            lines.push_back(std::move(l));
        run.clear();
    };
    for (int i = 0; i < samples; ++i) {
        // With the default 161 samples over 40..200, the ratios step by exactly 1.
        const double ratio =
            layout.ratioMin + (layout.ratioMax - layout.ratioMin) * i / (samples - 1);
        const std::optional<ModelledError> e = modelledError(ratio, q);
        if (!e) {
            flushRun();  // the model has no value here: break the curve
            continue;
        }
        run.push_back({ratio, chart == ErrorChart::Fo ? e->foPercent : e->qPercent});
    }
    // Clips and keeps the last run, which no model gap closed.
    flushRun();
    return lines;
}

}  // namespace zqf
