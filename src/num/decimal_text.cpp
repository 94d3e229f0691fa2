#include "num/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zqf {

std::string formatNumber(double x, int maxSignificant) {
    if (std::isnan(x)) return "NaN";  // never expected on screen; keeps the writer total
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    if (x == 0.0) return "0";

    // Scientific notation gives the rounded significant digits and the decimal exponent.
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, maxSignificant - 1);
    // Next to the largest double, rounding up to fewer digits can leave the double range, and
    // the text would not read back; the shortest digits that do read back are used instead.
    double back = 0.0;
    if (std::from_chars(buf, res.ptr, back).ec == std::errc::result_out_of_range)
        res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const bool negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (exponent < 0) {
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out = digits + std::string(intDigits - digits.size(), '0');
        } else {
            out = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return negative ? "-" + out : out;
}

std::string formatForPrograms(double x, int significant) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, x, std::chars_format::general, significant).ptr;
    return std::string(text, end);
}

std::string numberText(double x) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    return std::string(text, end);
}

std::string fixedText(double x, int decimals) {
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals).ptr;
    std::string out(text, end);
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string formatInteger(std::int64_t x) { return std::to_string(x); }

}  // namespace zqf
