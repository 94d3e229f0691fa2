/*
 * Turns a response analysis into rows of numbers. pointValues picks one frequency's ten values in
 * kPointKeys order, and responseCsv writes a header, then one row per point built from it. foqCsv
 * lays the Fo and Q screen's three analyses side by side on the cascade's frequencies. Non-finite
 * values become empty fields.
 */
#include "analysis/response_export.h"

#include <cmath>

#include "num/decimal_text.h"

namespace zqf {

// i must be below r.freqs.size(). Curve k (0 ideal, 1 coded, 2 chip) fills slots 1+k, 4+k and 7+k,
// so coded phase lands in slot 5; NaN or infinity becomes nullopt.
std::array<std::optional<double>, 10> pointValues(const ResponseAnalysis& r, std::size_t i) {
    std::array<std::optional<double>, 10> v;
    v[0] = r.freqs[i];
    for (std::size_t k = 0; k < 3; ++k) {
        const Curve& c = r.curves[k];
        const auto value = [](double x) -> std::optional<double> {
            if (!std::isfinite(x)) return std::nullopt;
            return x;
        };
        v[1 + k] = value(c.db[i]);
        v[4 + k] = value(c.phaseDeg[i]);
        v[7 + k] = value(c.delayS[i]);
    }
    return v;
}

std::string responseCsv(const ResponseAnalysis& r) {
    std::string out;
    for (std::size_t k = 0; k < kPointKeys.size(); ++k) {
        if (k) out += ',';
        out += kPointKeys[k];
    }
    out += '\n';
    for (std::size_t i = 0; i < r.freqs.size(); ++i) {
        const auto values = pointValues(r, i);
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (k) out += ',';
            if (values[k]) out += numberText(*values[k]);
        }
        out += '\n';
    }
    return out;
}

std::string foqCsv(const FoqAnalysis& r) {
    const std::pair<const char*, const ResponseAnalysis*> parts[] = {
        {"a", &r.a}, {"b", &r.b}, {"cascade", &r.cascade}};
    const std::pair<const char*, std::vector<double> Curve::*> quantities[] = {
        {"db", &Curve::db}, {"phase_deg", &Curve::phaseDeg}, {"delay_s", &Curve::delayS}};
    // Header order matches the row loop below: part, then quantity, then coded before chip, e.g.
    // "a_coded_db,a_chip_db,a_coded_phase_deg". The ideal curves are left out.
    std::string out = "f";
    for (const auto& [name, part] : parts)
        for (const auto& [quantity, member] : quantities)
            for (const CurveKind kind : {CurveKind::Coded, CurveKind::Chip})
                out += std::string(",") + name + "_" + curveName(kind) + "_" + quantity;
    out += '\n';
    // Rows follow the cascade's grid, and a and b are read at the same index i, so all three
    // analyses must share one grid.
    for (std::size_t i = 0; i < r.cascade.freqs.size(); ++i) {
        out += numberText(r.cascade.freqs[i]);
        for (const auto& [name, part] : parts)
            for (const auto& [quantity, member] : quantities)
                for (const CurveKind kind : {CurveKind::Coded, CurveKind::Chip}) {
                    const double v = (part->curve(kind).*member)[i];
                    out += ',';
                    if (std::isfinite(v)) out += numberText(v);
                }
        out += '\n';
    }
    return out;
}

}  // namespace zqf
