/*
 * formatNumber, formatSingle and formatInteger write numbers as plain decimals with no exponent.
 * Negative zero is written as "0". Doubles are rounded so that binary noise such as that in 0.1 +
 * 0.2 disappears, and singles keep seven significant digits.
 */
#include "num/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "num/numeric_text.h"
#include "num/rounding.h"

namespace zqf {
namespace {

TEST(DecimalText, WritesPlainDecimals) {
    EXPECT_EQ(formatNumber(1000), "1000");
    EXPECT_EQ(formatNumber(1234.5), "1234.5");
    EXPECT_EQ(formatNumber(0.71), "0.71");
    EXPECT_EQ(formatNumber(-0.71), "-0.71");
    EXPECT_EQ(formatNumber(0), "0");
    EXPECT_EQ(formatNumber(-0.0), "0");
    EXPECT_EQ(formatNumber(1304.0), "1304");
    // 0.1 + 0.2 is 0.30000000000000004 as a double, and after rounding it reads as "0.3".
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatNumber(1e-7), "0.0000001");
    EXPECT_EQ(formatNumber(25132721.0), "25132721");
    EXPECT_EQ(formatNumber(1e20), "100000000000000000000");
    EXPECT_EQ(formatNumber(roundToDecimals(133.333333, 2)), "133.33");
}

// Rounded to 15 digits, the largest doubles would read as beyond the double range.
TEST(DecimalText, LargestDoublesReadBackAsThemselves) {
    // The largest finite double, its negative, and the double just below it must be written
    // without an exponent and must parse back to exactly the same value.
    for (double x : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                     std::nextafter(std::numeric_limits<double>::max(), 0.0)}) {
        const std::string text = formatNumber(x);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos);
        EXPECT_EQ(parseNumber(text), x) << text.substr(0, 20);
    }
    // 1.5e308 is below that edge and takes ordinary rounding, so its text begins "1500".
    EXPECT_EQ(formatNumber(1.5e308).substr(0, 4), "1500");  // ordinary rounding below the edge
}

TEST(DecimalText, SinglesKeepSevenSignificantDigits) {
    EXPECT_EQ(formatSingle(single(0.74235)), "0.74235");  // one ulp above 0.74235
    EXPECT_EQ(formatSingle(single(133.33333333)), "133.3333");
    EXPECT_EQ(formatSingle(3.14159f), "3.14159");
    EXPECT_EQ(formatSingle(single(1.4377)), "1.4377");
    // 25132721 is above 2^24, where singles are spaced 2 apart. The value is a tie between
    // 25132720 and 25132722, and it goes to 25132720, whose mantissa is even.
    EXPECT_EQ(formatSingle(single(25132721.0)), "25132720");
    EXPECT_EQ(formatSingle(single(0.1)), "0.1");
    EXPECT_EQ(formatSingle(-0.0f), "0");
}

TEST(DecimalText, IntegersAreWrittenInFull) {
    EXPECT_EQ(formatInteger(-32768), "-32768");
    EXPECT_EQ(formatInteger(4712385), "4712385");
    EXPECT_EQ(formatInteger(0), "0");
}

}  // namespace
}  // namespace zqf
