// The curves of the two switched-capacitor error charts (Foerror, Qerror).
//
// The curves come from the switched-capacitor loop model of sc_loop.h, the same model the
// Response window's chip curve uses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/sc_loop.h"

namespace zqf {

enum class ErrorChart { Fo, Q };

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
