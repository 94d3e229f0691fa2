#include "num/rounding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zqf {

std::optional<float> toSingle(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const float f = static_cast<float>(x);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

double roundHalfEven(double x) {
    // nearbyint rounds in the default mode, which is to-nearest with ties to even.
    return std::nearbyint(x) + 0.0;  // + 0.0 turns -0 into 0
}

double roundToDecimals(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    // Scaling by 10^n would round the product first and can create or break a tie.
    // to_chars in fixed notation rounds the exact binary value, ties to even.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    double out = 0.0;
    std::from_chars(buf, res.ptr, out);
    return out + 0.0;
}

namespace {
template <typename Int>
std::optional<Int> toInteger(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const double r = roundHalfEven(x);
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}
}  // namespace

std::optional<std::int16_t> toInt16(double x) { return toInteger<std::int16_t>(x); }
std::optional<std::int32_t> toInt32(double x) { return toInteger<std::int32_t>(x); }

}  // namespace zqf
