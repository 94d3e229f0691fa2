/*
 * Rounding of whole numbers and decimals, half to even, and conversions to 16-bit, 32-bit and
 * single that return nullopt when the value does not fit. A rounded zero never keeps a minus sign.
 */
#include "num/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zqf {
namespace {

TEST(Rounding, WholeNumbersTakeHalvesToEven) {
    EXPECT_EQ(roundHalfEven(0.5), 0.0);
    EXPECT_EQ(roundHalfEven(1.5), 2.0);
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    // This double lies just above 2.5, so it is not a tie and it rounds up to 3.
    EXPECT_EQ(roundHalfEven(2.5000000000000004), 3.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfEven(-3.5), -4.0);
    EXPECT_EQ(roundHalfEven(31.49), 31.0);
}

TEST(Rounding, NeverGivesNegativeZero) {
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.4)));
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.5)));
    EXPECT_FALSE(std::signbit(roundToDecimals(-0.0004, 3)));
}

TEST(Rounding, DecimalsGoHalfToEvenOnTheExactBinaryValue) {
    // The decision uses the double's exact binary value. 1.125 is exact, so it is a true tie and
    // goes to the even digit, giving 1.12. The double nearest 0.285 lies just below the tie, so it
    // goes down to 0.28.
    EXPECT_EQ(roundToDecimals(1.125, 2), 1.12);    // exact tie: to even
    EXPECT_EQ(roundToDecimals(1.135, 2), 1.14);    // the double lies above the tie
    EXPECT_EQ(roundToDecimals(1.0625, 3), 1.062);  // exact tie
    EXPECT_EQ(roundToDecimals(1.0635, 3), 1.063);  // exact binary value lies below the tie
    EXPECT_EQ(roundToDecimals(0.285, 2), 0.28);    // the double 0.285 lies below the tie
    EXPECT_EQ(roundToDecimals(static_cast<double>(single(1.125)), 2), 1.12);
    EXPECT_EQ(roundToDecimals(static_cast<double>(single(0.7071)), 2), 0.71);
    EXPECT_EQ(roundToDecimals(133.33333, 2), 133.33);
    EXPECT_EQ(roundToDecimals(1304.04, 1), 1304.0);
    EXPECT_EQ(roundToDecimals(-2.5, 0), -2.0);
}

TEST(Rounding, Int16RoundsFirstThenChecksTheRange) {
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(32766.5), 32766);
    // 32767.5 is a tie that rounds to the even 32768, which is out of range. 32766.5 goes down to
    // 32766, and -32768.5 goes to -32768, which fits.
    EXPECT_EQ(toInt16(32767.5), std::nullopt);
    EXPECT_EQ(toInt16(32768.0), std::nullopt);
    EXPECT_EQ(toInt16(-32768.5), -32768);
    EXPECT_EQ(toInt16(-32768.6), std::nullopt);
    EXPECT_EQ(toInt16(-32769.0), std::nullopt);
    EXPECT_EQ(toInt16(15.5), 16);
    EXPECT_EQ(toInt16(14.5), 14);
    // NaN and infinity are refused, not converted.
    EXPECT_EQ(toInt16(std::nan("")), std::nullopt);
    EXPECT_EQ(toInt16(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST(Rounding, Int32RoundsFirstThenChecksTheRange) {
    EXPECT_EQ(toInt32(2147483647.4), 2147483647);
    EXPECT_EQ(toInt32(2147483647.5), std::nullopt);
    EXPECT_EQ(toInt32(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(toInt32(-2147483649.0), std::nullopt);
    // 25132720.5 is a tie, so it rounds to the even 25132720.
    EXPECT_EQ(toInt32(25132720.5), 25132720);
}

TEST(Rounding, SingleConversionRefusesWhatDoesNotFit) {
    EXPECT_EQ(toSingle(0.707), 0.707f);
    EXPECT_EQ(toSingle(3.4e38), 3.4e38f);
    // Values beyond the single's range, in either sign, and NaN give nullopt. single() itself
    // flushes 1e-50 to 0.0f without reporting it.
    EXPECT_EQ(toSingle(1e39), std::nullopt);
    EXPECT_EQ(toSingle(-1e39), std::nullopt);
    EXPECT_EQ(toSingle(std::nan("")), std::nullopt);
    EXPECT_EQ(single(1e-50), 0.0f);  // underflow is not an error
}

}  // namespace
}  // namespace zqf
