// The last steps of a click: the sections as numbers, and the result rows formatted from them.
#pragma once

#include <vector>

#include "design/design_context.h"
#include "design/section.h"

namespace zqf {

// A frequency of the design (rad/s) in hertz, with the part's Pi that made it rad/s.
double hertz(const Globalvariables& g, float radians);

// The sections the design made: centres and Q's paired in the order they were coded, the
// real pole of an odd low-/high-pass order marked as such.
std::vector<Section> sectionsOf(const DesignContext& ctx);

// The results area: "Number of Poles" and the four lists, as their texts.
void writeResultsArea(const DesignContext& ctx, DesignResult& result);

}  // namespace zqf
