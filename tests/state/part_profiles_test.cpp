/*
 * Checks selectPart, which fills a Globalvariables with the chosen part's FclkMax and FoMax tables
 * and sets Pi. It leaves the filter codes and the screen code as they were. Before any selection,
 * all of these are zero. Also checks that partFromName matches part names exactly.
 */
#include "state/part_profiles.h"

#include <gtest/gtest.h>

namespace zqf {
namespace {

// The whole rad/s values of the datasheet tables, rows 1 to 10.
struct Expected {
    Part part;
    std::array<std::int32_t, 10> fclk;
    std::array<std::int32_t, 10> fo;
};

// Three parts with two ten-row tables each give the sixty limits checked below.
const Expected kTables[] = {
    {Part::ZQF317,
     {2513272, 2670352, 3141590, 3141590, 4398226, 4398226, 3769908, 4712385, 3141590, 2513272},
     {25133, 37699, 31416, 31416, 62832, 31416, 25133, 47124, 43982, 25133}},
    {Part::ZQF318,
     {25132721, 25132721, 25132721, 16964587, 13194678, 10681406, 16964587, 12566360, 7539816,
      7539816},
     {251327, 358141, 251327, 169646, 188495, 106814, 169646, 125664, 113097, 75398}},
    {Part::ZQF319,
     {25132721, 25132721, 25132721, 15707951, 8796452, 8796452, 15707951, 9424770, 5654862,
      5654862},
     {628318, 879645, 628318, 376991, 314159, 219911, 376991, 232478, 201062, 138230}},
};

TEST(PartProfiles, AllSixtyLimitsMatchTheDatasheetTables) {
    for (const Expected& t : kTables) {
        Globalvariables g;
        selectPart(g, t.part);
        EXPECT_EQ(g.FclkMax, t.fclk) << profileOf(t.part).name;
        EXPECT_EQ(g.FoMax, t.fo) << profileOf(t.part).name;
    }
}

TEST(PartProfiles, EverythingIsZeroBeforeASelection) {
    const Globalvariables g;
    EXPECT_EQ(g.Pi, 0.0f);
    EXPECT_EQ(g.FclkMax, (std::array<std::int32_t, 10>{}));
    EXPECT_EQ(g.FoMax, (std::array<std::int32_t, 10>{}));
    // ORing the codes gives zero only if every one of them is zero.
    EXPECT_EQ(g.NRatioA | g.NRatioB | g.NQA | g.NQB | g.ModeA | g.ModeB | g.ScreenCode, 0);
}

TEST(PartProfiles, PiIsTheSingle314159) {
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    // Pi is held as a float: 3.14159 rounds to the nearest single, which widens to exactly this
    // double.
    EXPECT_EQ(static_cast<double>(g.Pi), 3.1415901184082031);
}

TEST(PartProfiles, ASelectionReplacesEveryLimitAndKeepsTheCodes) {
    Globalvariables g;
    g.NRatioA = 21;
    g.NQB = 10;
    g.ModeA = 2;
    g.ScreenCode = 2;
    selectPart(g, Part::ZQF317);
    // Selecting a second part must replace every limit of the first.
    selectPart(g, Part::ZQF318);
    EXPECT_EQ(g.FclkMax, kTables[1].fclk);
    EXPECT_EQ(g.FoMax, kTables[1].fo);
    EXPECT_EQ(g.NRatioA, 21);
    EXPECT_EQ(g.NQB, 10);
    EXPECT_EQ(g.ModeA, 2);
    EXPECT_EQ(g.ScreenCode, 2);
    Globalvariables again = g;
    // Selecting the same part again, on a copy, yields the same tables.
    selectPart(again, Part::ZQF318);
    EXPECT_EQ(again.FclkMax, g.FclkMax);
}

TEST(PartProfiles, NamesSelectParts) {
    EXPECT_EQ(partFromName("ZQF319"), Part::ZQF319);
    // Matching is case-sensitive, and a name with no profile gives nullopt.
    EXPECT_EQ(partFromName("zqf319"), std::nullopt);
    EXPECT_EQ(partFromName("ZQF320"), std::nullopt);
}

}  // namespace
}  // namespace zqf
