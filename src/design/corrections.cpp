/*
 * Applies the switched-capacitor fraction read off the error charts to one section value: the
 * centre is lowered and Q is raised in double precision, then each is stored as a Single.
 */
#include "design/corrections.h"

#include "num/rounding.h"

namespace zqf {

std::optional<float> loweredCentre(float centre, double fraction) {
    if (fraction == 0.0) return centre;
    // 100 % or more would leave no frequency to divide by.
    if (fraction >= 1.0) return std::nullopt;
    const double f = static_cast<double>(centre);
    const float lowered = single(f - f * fraction);
    // The negated test also refuses a NaN, not only a centre of zero or below.
    if (!(lowered > 0.0f)) return std::nullopt;
    return lowered;
}

std::optional<float> raisedQ(float q, double fraction) {
    if (fraction == 0.0) return q;
    const double v = static_cast<double>(q);
    return toSingle(v + v * fraction);
}

}  // namespace zqf
