// The analysis as rows of numbers: the point keys shared by `zqfcalc response` (JSON and CSV)
// and the Response window's CSV export, and locale-independent number texts.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "analysis/response_analysis.h"

namespace zqf {

// "f", then value, phase and delay of each curve in the order ideal, coded, chip.
inline constexpr std::array<const char*, 10> kPointKeys = {"f",
                                                           "ideal_db",
                                                           "coded_db",
                                                           "chip_db",
                                                           "ideal_phase_deg",
                                                           "coded_phase_deg",
                                                           "chip_phase_deg",
                                                           "ideal_delay_s",
                                                           "coded_delay_s",
                                                           "chip_delay_s"};

// The values of point i in the order of kPointKeys; nullopt where a curve has no value.
std::array<std::optional<double>, 10> pointValues(const ResponseAnalysis& r, std::size_t i);

// One header line with the point keys, then one line per point; an empty field where a curve
// has no value.
std::string responseCsv(const ResponseAnalysis& r);

// The Fo and Q screen's curves: "f", then for a, b and cascade in turn the coded and chip
// magnitude, phase and delay ("a_coded_db", "a_chip_db", "a_coded_phase_deg", ...).
std::string foqCsv(const FoqAnalysis& r);

}  // namespace zqf
