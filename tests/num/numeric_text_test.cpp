#include "num/numeric_text.h"

#include <gtest/gtest.h>

namespace zqf {
namespace {

// A nullopt value means the text must be refused.
struct Case {
    const char* text;
    std::optional<double> value;
};

class NumericText : public ::testing::TestWithParam<Case> {};

// parseNumber and isNumeric must agree on every text: a value exactly when the text is numeric.
TEST_P(NumericText, ReadsTheValueOrRefuses) {
    const Case& c = GetParam();
    EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(isNumeric(c.text), c.value.has_value()) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, NumericText,
    ::testing::Values(Case{"5", 5}, Case{" 5", 5}, Case{"5 ", 5}, Case{"\t5\t", 5}, Case{"-1", -1},
                      Case{"+2", 2}, Case{".5", 0.5}, Case{"-.5", -0.5}, Case{"5.", 5},
                      Case{"1e3", 1000}, Case{"2.5E-3", 0.0025}, Case{"1e+2", 100},
                      Case{"0.707", 0.707}, Case{"-0", 0}, Case{"1e-400", 0},
                      Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"abc", std::nullopt},
                      Case{".", std::nullopt}, Case{"-", std::nullopt}, Case{"1e", std::nullopt},
                      Case{"e5", std::nullopt}, Case{"1,5", std::nullopt},
                      Case{"1 000", std::nullopt}, Case{"0x10", std::nullopt},
                      Case{"&H10", std::nullopt}, Case{"inf", std::nullopt},
                      Case{"nan", std::nullopt}, Case{"--1", std::nullopt},
                      Case{"1e400", std::nullopt}, Case{"12abc", std::nullopt},
                      Case{"1.2.3", std::nullopt}, Case{"1\n", std::nullopt}));

TEST(NumericText, SingleAndInt16ConversionsReportOverflow) {
    EXPECT_EQ(parseSingle("1.307"), 1.307f);
    EXPECT_EQ(parseSingle("1e39"), std::nullopt);
    EXPECT_EQ(parseSingle("x"), std::nullopt);
    EXPECT_EQ(parseInt16("15.5"), 16);
    EXPECT_EQ(parseInt16("14.5"), 14);
    EXPECT_EQ(parseInt16("32767.5"), std::nullopt);
    EXPECT_EQ(parseInt16("-32768.5"), -32768);
    EXPECT_EQ(parseInt16("1.0"), 1);
}

}  // namespace
}  // namespace zqf
