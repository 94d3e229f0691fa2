// The SPICE netlist of an export: the coded sections (what the codes ask the chip for) as
// XSPICE s_xfer transfer functions driven by a 1 V AC source, with an AC sweep and the
// magnitude printed at the points that matter (the band edges of a design, the centres of
// codes alone). ngspice runs it with `ngspice -b FILE`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/response_curves.h"

namespace zqf {

struct ExportSource;

// One path from the source to an output node: factors in cascade, then the gain K.
struct SpiceChain {
    std::string node;                 // the output node, e.g. "out" or "a_lp"
    std::vector<std::string> labels;  // one comment line per factor
    std::vector<Factor> factors;      // continuous time
    double gain = 1;
};

struct SpiceCircuit {
    std::vector<SpiceChain> chains;
    std::vector<std::string> notes;   // comment lines: the sections, K, outputs left out
    std::vector<double> checkpoints;  // Hz, where the magnitude is printed
    double from = 0, to = 0;          // the sweep, Hz
};

// What the netlist of `source` simulates, or nullopt with `problem` saying why there is none
// (no clock, or a section whose mode has no output for it).
std::optional<SpiceCircuit> spiceCircuit(const ExportSource& source, std::string& problem);

// The netlist: `comments` (lines starting with "* ") on top, then the circuit.
std::string spiceNetlist(const SpiceCircuit& circuit, const std::string& comments);

}  // namespace zqf
