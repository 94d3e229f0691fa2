/*
 * Reads the user's numeric text without regard to the locale. It first trims blanks, then checks
 * the text against the header's grammar with its own scanner, and only then converts it with
 * strtod_l in a fixed C locale. The Single and Int16 readers reuse parseNumber and then narrow the
 * result through the rounding rules.
 */
#include "num/numeric_text.h"

#include <locale.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "num/rounding.h"

namespace zqf {
namespace {

// Only spaces and tabs count as blanks; newlines and other whitespace make the text non-numeric.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// True when s (already trimmed) follows the grammar of the header.
bool wellFormed(std::string_view s) {
    std::size_t i = 0;
    // Advances pos past a run of digits and returns how many there were.
    auto digitsFrom = [&](std::size_t& pos) {
        const std::size_t start = pos;
        while (pos < s.size() && isDigit(s[pos])) ++pos;
        return pos - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits before and after the point are counted together, so ".5" and "5." pass but "." alone
    // fails.
    std::size_t mantissaDigits = digitsFrom(i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += digitsFrom(i);
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs digits after it, so "1e" and "1e+" are rejected.
        if (digitsFrom(i) == 0) return false;
    }
    // Any character left over, as in "1,5" or "0x10", makes the text fail.
    return i == s.size();
}

locale_t cLocale() {
    // Created once and kept, so the decimal point is always '.' whatever the user's locale.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    const std::string_view s = trim(text);
    if (!wellFormed(s)) return std::nullopt;
    // strtod_l needs a NUL-terminated string, which a string_view does not guarantee.
    const std::string copy(s);
    errno = 0;
    const double value = strtod_l(copy.c_str(), nullptr, cLocale());
    if (!std::isfinite(value)) return std::nullopt;  // overflow; underflow keeps its tiny value
    // Adding 0.0 turns a negative zero into 0, so "-0" reads as 0.
    return value + 0.0;
}

std::optional<float> parseSingle(std::string_view text) {
    const auto value = parseNumber(text);
    if (!value) return std::nullopt;
    return toSingle(*value);
}

std::optional<std::int16_t> parseInt16(std::string_view text) {
    const auto value = parseNumber(text);
    if (!value) return std::nullopt;
    // Halves go to the even neighbour, so "2.5" gives 2 and "3.5" gives 4.
    return toInt16(*value);
}

}  // namespace zqf
