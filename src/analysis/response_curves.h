// The three curves of a cascade of sections: magnitude in dB, unwrapped phase in degrees and
// group delay in seconds, on given frequencies. Plain double-precision arithmetic.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/coded_section.h"
#include "analysis/sc_loop.h"
#include "design/filter_type.h"

namespace zqf {

// One factor N(x) / D(x) of a cascade: continuous time with x = j w (w in rad/s) when fclk is
// 0, otherwise discrete time with x = z - 1, z = e^(j w / fclk), defined up to fclk / 2.
struct Factor {
    Quadratic num, den;
    double fclk = 0;
};

// A cascade K * product of factors, or the reason it does not exist.
struct Cascade {
    std::vector<Factor> factors;
    double gain = 1;      // K
    std::string missing;  // non-empty: no curve, and why
};

// The values of one curve at each frequency; NaN where the curve has no value (beyond a sampled
// section's fclk / 2, or everywhere when the cascade does not exist).
struct Curve {
    std::string missing;
    std::vector<double> db, phaseDeg, delayS;
};

enum class CurveKind { Ideal, Coded, Chip };
inline constexpr CurveKind kCurveKinds[] = {CurveKind::Ideal, CurveKind::Coded, CurveKind::Chip};
const char* curveName(CurveKind kind);  // "ideal", "coded", "chip"

// The textbook section (fo, q as designed); a Pole is low-pass unless the design is high-pass.
// `centre` is where notch zeros sit.
Factor idealFactor(const Section& s, double centre, FilterType type);
// The section at its coded values with the output its mode gives (the row must have them).
Factor codedFactor(const SectionAnalysis& row, FilterType type);
// The coded section as the sampled-data loop makes it (the row must have a chip section).
Factor chipFactor(const SectionAnalysis& row, FilterType type);

// The reference point of `type` in Hz: 0 (DC) for low-pass and notch, `centre` for band-pass,
// infinity for high-pass. A sampled section has no infinite frequency: a high-pass cascade with a
// sampled factor takes the lowest clock's half (z = -1) for every factor, so that all of them
// are read at one real frequency. nullopt for all-pass and sections without a design.
std::optional<double> referenceHz(const std::vector<Factor>& factors, FilterType type,
                                  double centre);

// |N / D| of one factor at `hz` (infinity: the ratio of the leading coefficients).
double magnitudeAt(const Factor& factor, double hz);

// Magnitude of the product of factors (gain 1) at the reference point of `type` (`centre` for
// a type that has none).
double referenceMagnitude(const std::vector<Factor>& factors, FilterType type, double centre);

// The magnitude of one factor in dB at `freqs`; NaN above a sampled factor's fclk / 2. A
// cascade's magnitude in dB is the sum of its factors': the stage curves are built from these.
std::vector<double> factorDb(const Factor& factor, const std::vector<double>& freqs);

// Evaluates the cascade at `freqs` (Hz, ascending).
Curve evaluate(const Cascade& cascade, const std::vector<double>& freqs);

}  // namespace zqf
