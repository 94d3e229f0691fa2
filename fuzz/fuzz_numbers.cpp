// The number reader and writer: whatever the text, reading gives a finite number or a refusal,
// and every number written reads back as (nearly) itself.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"

using namespace zqf;

namespace {

void checkWritten(const std::string& text, double value, double relTolerance) {
    FUZZ_CHECK(!text.empty());
    FUZZ_CHECK(text.find_first_of("eE, ") == std::string::npos);
    FUZZ_CHECK(text != "-0");
    FUZZ_CHECK(text[0] != '.' && !(text[0] == '-' && text[1] == '.'));
    if (text.find('.') != std::string::npos) FUZZ_CHECK(text.back() != '0' && text.back() != '.');
    const auto back = parseNumber(text);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(std::fabs(*back - value) <= relTolerance * std::fabs(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto value = parseNumber(text)) {
        FUZZ_CHECK(std::isfinite(*value));
        checkWritten(formatNumber(*value), *value, 1e-14);
        if (const auto f = parseSingle(text)) {
            FUZZ_CHECK(std::isfinite(*f));
            checkWritten(formatSingle(*f), static_cast<double>(*f), 1e-6);
        }
        if (const auto i = parseInt16(text)) FUZZ_CHECK(std::fabs(*value - *i) <= 0.5);
        for (int decimals = 0; decimals <= 3; ++decimals) {
            const double r = roundToDecimals(*value, decimals);
            FUZZ_CHECK(std::isfinite(r) && !(r == 0.0 && std::signbit(r)));
            // Half a unit of the last decimal kept, plus the spacing of doubles at the value:
            // the rounded decimal itself is held as the nearest double.
            const double spacing = std::nextafter(std::fabs(*value), HUGE_VAL) - std::fabs(*value);
            FUZZ_CHECK(std::fabs(r - *value) <= 0.5 * std::pow(10.0, -decimals) + 2 * spacing ||
                       std::fabs(*value) > 1e15);
        }
    } else {
        FUZZ_CHECK(!isNumeric(text));
        FUZZ_CHECK(!parseSingle(text) && !parseInt16(text));
    }
    // Raw bytes as a double: the writer never fails on any finite value.
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        if (std::isfinite(d)) checkWritten(formatNumber(d), d, 1e-14);
    }
    return 0;
}
