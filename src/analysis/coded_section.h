// What the codes ask the chip for: each section's slot, its coded centre frequency and Q (the
// code formulas inverted, with their constants), their errors, and whether the chip's mode has
// the output the section needs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/section.h"

namespace zqf {

// One section as the analysis shows it.
struct SectionAnalysis {
    Section designed;
    std::string slot;  // "1A", "1B", "2A", ... ; "external" for a Pole
    double fclk = 0;   // the clock of the chip the section sits on, Hz
    // From the codes alone; absent for a Pole, q also when N_Q = 128 (no finite Q).
    std::optional<double> foCoded, qCoded;
    std::optional<double> foErrorPct, qErrorPct;
    // Why the coded (and so the chip) section does not exist; empty when it does.
    std::string codedMissing;
    // Why the sampled-data model has no chip section; empty when it has one.
    std::string chipMissing;
};

// Whether the chip in `mode` has an output for `kind`; the reason when it has not.
std::optional<std::string> missingOutput(SectionKind kind, int mode);

// The notch zero relative to the section's own centre, squared: 1 in mode 1, 1/2 in mode 2.
double notchZeroFactor(int mode);

// "1A", "1B", "2A", ... for the chip sections in order, "external" for poles.
std::vector<std::string> slotsOf(const std::vector<Section>& sections);

// The table row of one section on a chip clocked at fclk.
SectionAnalysis analyseSection(const Section& section, const std::string& slot, double fclk);
// The same from the codes alone, without asking the sampled-data model whether it has the
// section (chipMissing says only what the codes lack): for searches that look at many clocks.
SectionAnalysis analyseCodes(const Section& section, const std::string& slot, double fclk);

}  // namespace zqf
