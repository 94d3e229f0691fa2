// NF and NQ: codes at their precision, the limit classes with their masks, the correction
// prompts, and the sections they refuse to convert.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "design/design_context.h"
#include "design/design_messages.h"
#include "design/design_output.h"
#include "num/decimal_text.h"
#include "num/rounding.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

std::string line(const DesignMessage& m) {
    return std::string(m.caption) + ": " + std::string(m.text);
}

// The N_F warning names the selected part.
std::string table2(std::string_view part = "ZQF317") {
    return std::string(kTable2Caption) + ": " + std::string(kTable2Before) + std::string(part) +
           std::string(kTable2After);
}

// Every dialog event as one readable line.
std::vector<std::string> trace(const ScriptedDialogs& d) {
    std::vector<std::string> out;
    for (const DialogEvent& e : d.events()) {
        switch (e.kind) {
            case DialogEvent::Kind::Message:
                out.push_back(e.caption + ": " + e.text);
                break;
            case DialogEvent::Kind::Prompt:
                out.push_back(e.caption + " [" + e.defaultAnswer + "] " + e.text + " -> " +
                              (e.answer ? *e.answer : "(cancel)"));
                break;
            case DialogEvent::Kind::ShowPicture:
                out.push_back("show " + e.caption);
                break;
            case DialogEvent::Kind::HidePicture:
                out.push_back("hide " + e.caption);
                break;
        }
    }
    return out;
}

// A section of a design on ZQF317, frequencies given in Hz.
struct Section {
    Globalvariables g;
    ScriptedDialogs dialogs;
    DesignContext ctx;

    explicit Section(double clockHz, int mode, bool askErrors = false, Part part = Part::ZQF317)
        : ctx(g, dialogs, FilterType::LowPass, askErrors) {
        selectPart(g, part);
        ctx.clock = radians(clockHz);
        ctx.mode = static_cast<std::int16_t>(mode);
    }
    float radians(double hz) const { return single(static_cast<double>(single(hz)) * g.Pi * 2.0); }
    bool nf(float& centre) { return ctx.codeCentre(centre); }
    bool nq() { return ctx.codeQ(); }
    DesignResult rows() const {
        DesignResult r;
        writeResultsArea(ctx, r);
        return r;
    }
};

struct NfCase {
    double clockHz, foHz;
    int mode;
    std::string foRow, nRatioRow;
    std::vector<std::string> messages;
};

TEST(SectionCodes, NfListsTheCodeAndWarnsOutsideTable2) {
    const std::string table2 = ::zqf::table2(), below = line(kBelowMinimum);
    const std::vector<NfCase> cases = {
        {150000, 1000, 1, "1000", "31", {}},
        {150000, 1000, 3, "1000", "31", {}},
        {150000, 1000, 4, "1000", "31", {}},
        {150000, 1000, 2, "1000", "71", {table2}},
        {100000, 1000, 1, "1000", "0", {table2}},  // x = -0.34 is written "0", never "-0"
        {150000, 100000, 1, "100000", "-63", {table2}},
        {150000, 0.01, 1, "0", "9549240", {table2}},  // exactly 0.01 Hz is not below the minimum
        // Centres whose x lies within a rounding step of a half: the precision of each step
        // decides the code (derived in section_codes.py).
        {150000, 1394.059, 1, "1394.1", "4", {}},   // k r - 64 in double gives 4.5000015: 5
        {150000, 1414.7118, 1, "1414.7", "4", {}},  // in double 3.4999979: 3
        {150000, 1971.497, 2, "1971.5", "5", {}},   // mode 2 in single gives 4.5: 4
        {150000, 2030.7899, 2, "2030.8", "3", {}},  // in single 2.5: 2
    };
    for (const NfCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.foHz) + " Hz in mode " + std::to_string(c.mode));
        Section s(c.clockHz, c.mode);
        float fo = s.radians(c.foHz);
        s.nf(fo);  // a code beyond 16 bits (9549240) is listed and only warned about
        ASSERT_EQ(s.rows().fo.size(), 1u);
        EXPECT_EQ(s.rows().fo[0], c.foRow);
        EXPECT_EQ(s.rows().nRatio, std::vector<std::string>{c.nRatioRow});
        EXPECT_EQ(s.dialogs.messages(), c.messages);
        EXPECT_TRUE(s.rows().q.empty());
    }
}

TEST(SectionCodes, NfBelowTheMinimumWarnsTwiceAndListsBothRows) {
    Section s(150000, 1);
    float fo = s.radians(0.005);
    s.nf(fo);
    // Derived independently in section_codes.py.
    EXPECT_EQ(s.rows().nRatio, std::vector<std::string>{"19098544"});
    EXPECT_EQ(s.rows().fo, std::vector<std::string>{"0"});
    EXPECT_EQ(s.dialogs.messages(), (std::vector<std::string>{table2(), line(kBelowMinimum)}));
}

TEST(SectionCodes, NfWarningNamesTheSelectedPart) {
    for (const Part part : {Part::ZQF317, Part::ZQF318, Part::ZQF319}) {
        Section s(150000, 2, false, part);
        float fo = s.radians(1000);  // N_F 71 in mode 2
        s.nf(fo);
        EXPECT_EQ(s.dialogs.messages(), std::vector<std::string>{table2(profileOf(part).name)});
    }
}

struct NqCase {
    float q;
    int mode;
    std::string qRow, nQRow;
    std::set<int> testedRows;  // rows of the limit table that this class and mode test
    bool alwaysTable1And3;
};

// For each row k, exceed only row k and see whether the warning comes.
TEST(SectionCodes, NqTestsTheRowsOfItsClassWhoseMaskSharesABitWithTheMode) {
    const std::vector<NqCase> cases = {
        {1.0f, 1, "1", "64", {8, 10}, false},
        {1.0f, 3, "1", "64", {8, 9, 10}, false},
        {1.0f, 4, "1", "64", {8}, false},
        {1.0f, 2, "1", "37", {2, 3}, false},  // mode 2: x = 37.49
        {0.5f, 1, "0.5", "0", {4, 6}, false},
        {0.5f, 4, "0.5", "0", {7}, false},
        {0.5f, 2, "0.5", "-53", {2, 3}, false},         // negative odd values are odd
        {0.001f, 1, "0.001", "-63872", {4, 6}, false},  // beyond 16 bits: listed and classed all
                                                        // the same
        {0.74f, 2, "0.74", "6", {5, 6}, false},
        {0.4985f, 1, "0.498", "0", {4, 6}, false},  // the Single is 0.49849999  // x = -0.385 is
                                                    // written "0"
        {1.6f, 1, "1.6", "88", {}, false},
        {1.6f, 3, "1.6", "88", {9}, false},
        {1.6f, 2, "1.6", "71", {2, 3}, false},
        {3.0f, 1, "3", "107", {1, 3}, false},
        {3.0f, 2, "3", "98", {}, true},
        {3.0f, 4, "3", "107", {1}, false},
        {2.0f, 1, "2", "96", {}, true},
        {200.0f, 1, "200", "128", {}, true},
        {200.0f, 4, "200", "128", {}, true},
    };
    for (const NqCase& c : cases) {
        for (int exceeded = 0; exceeded <= 10; ++exceeded) {  // 0: no row exceeded
            SCOPED_TRACE("q " + formatSingle(c.q) + ", mode " + std::to_string(c.mode) +
                         ", row exceeded " + std::to_string(exceeded));
            Section s(150000, c.mode);
            s.g.FclkMax.fill(100000000);
            s.g.FoMax.fill(100000000);
            if (exceeded > 0) s.g.FoMax[static_cast<std::size_t>(exceeded - 1)] = 6283;  // 1000 Hz
            s.ctx.centre = std::nextafter(6283.0f, 7000.0f);  // just above the exceeded row
            s.ctx.q = c.q;
            s.nq();
            EXPECT_EQ(s.rows().q, std::vector<std::string>{c.qRow});
            EXPECT_EQ(s.rows().nQ, std::vector<std::string>{c.nQRow});
            std::vector<std::string> expected;
            if (c.alwaysTable1And3)
                expected.push_back(line(kTable1And3));
            else if (c.testedRows.count(exceeded) != 0)
                expected.push_back(line(kTable1));
            EXPECT_EQ(s.dialogs.messages(), expected);
        }
    }
}

// The same classes against ZQF317's own table: a clock or centre chosen to exceed only the
// rows named in the comment.
TEST(SectionCodes, NqWarnsAgainstThePartsOwnLimitTable) {
    struct Case {
        float q;
        int mode;
        double clockHz, foHz;
        const char* nQRow;
        const DesignMessage* message;  // nullptr: no warning
    };
    const std::vector<Case> cases = {
        {1.0f, 1, 150000, 1000, "64", nullptr},
        {1.0f, 1, 150000, 4100, "64", &kTable1},  // row 10: 4 kHz
        {1.0f, 4, 150000, 4100, "64", nullptr},   // mode 4 tests row 8 only: 7.5 kHz
        {1.0f, 2, 150000, 5500, "37", &kTable1},  // odd: row 3, 5 kHz
        {1.0f, 2, 150000, 4500, "37", nullptr},   // below rows 2 and 3
        {0.5f, 1, 550000, 1000, "0", &kTable1},   // row 4: 500 kHz
        {0.5f, 4, 550000, 1000, "0", nullptr},    // row 7: 600 kHz
        {1.6f, 1, 550000, 7100, "88", nullptr},   // mode 1 tests no row of this class
        {1.6f, 3, 550000, 1000, "88", &kTable1},  // row 9: 500 kHz
        {1.6f, 3, 150000, 7100, "88", &kTable1},  // row 9: 7 kHz
        {2.0f, 1, 150000, 1000, "96", &kTable1And3},
        {200.0f, 3, 150000, 1000, "128", &kTable1And3},
        {3.0f, 1, 150000, 1000, "107", nullptr},
        {3.0f, 1, 150000, 4500, "107", &kTable1},  // odd: row 1, 4 kHz; never "Table 1 and 3"
        {3.0f, 2, 150000, 1000, "98", &kTable1And3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("q " + formatSingle(c.q) + ", mode " + std::to_string(c.mode) + ", " +
                     std::to_string(c.clockHz) + " Hz clock, centre " + std::to_string(c.foHz));
        Section s(c.clockHz, c.mode);
        s.ctx.centre = s.radians(c.foHz);
        s.ctx.q = c.q;
        s.nq();
        EXPECT_EQ(s.rows().nQ, std::vector<std::string>{c.nQRow});
        EXPECT_EQ(s.dialogs.messages(), c.message ? std::vector<std::string>{line(*c.message)}
                                                  : std::vector<std::string>{});
    }
}

TEST(SectionCodes, NqShowsOneLimitMessageWhenSeveralRowsAreExceeded) {
    Section s(150000, 3);
    s.g.FclkMax.fill(0);
    s.ctx.centre = s.radians(1000);
    s.ctx.q = 1.0f;  // rows 8, 9 and 10 all tested and all exceeded
    s.nq();
    EXPECT_EQ(s.dialogs.messages(), std::vector<std::string>{line(kTable1)});
}

// The member Fclk and Fo against whole rad/s limits, strictly greater.
TEST(SectionCodes, NqLimitCheckIsStrictAndUsesTheSingleValues) {
    struct Case {
        double clockHz, foHz;
        bool warns;
    };
    const std::vector<Case> cases = {
        {750000, 1000, false},  // 4712385 is not above 4712385
        {750001, 1000, true},
        {150000, 7500.02, false},  // the Single Pi keeps it at 47123.98 < 47124
        {150000, 7500.04, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clockHz) + " Hz clock, centre " + std::to_string(c.foHz));
        Section s(c.clockHz, 4);
        s.ctx.centre = s.radians(c.foHz);
        s.ctx.q = 1.0f;  // N_Q 64: row 8 in mode 4
        s.nq();
        EXPECT_EQ(s.rows().nQ, std::vector<std::string>{"64"});
        EXPECT_EQ(s.dialogs.messages().size(), c.warns ? 1u : 0u);
    }
}

TEST(SectionCodes, PromptsShowTheChartAndTheRoundedQAndRatio) {
    Section s(150000, 1, true);
    s.ctx.centre = s.radians(1000);
    s.ctx.q = 0.7071f;
    s.nq();
    float fo = s.radians(1200);  // the prompt shows the member Fo, not NF's argument
    s.nf(fo);
    const std::string ratio = " and the Ratio is 150";
    const std::vector<std::string> expected = {
        "show Qerror",
        "Error Correction [0] Please enter percentage error for Q due to switching capacitors. "
        "Q is 0.71" +
            ratio + " -> 0",
        "hide Qerror",
        "show Foerror",
        "Error Correction [0] Please enter percentage error for Fo due to switching capacitors. "
        "Q is 0.71" +
            ratio + " -> 0",
        "hide Foerror",
    };
    EXPECT_EQ(trace(s.dialogs), expected);
    EXPECT_EQ(s.rows().fo, std::vector<std::string>{"1200"});  // answer 0: no correction
    EXPECT_EQ(s.rows().q, std::vector<std::string>{"0.707"});
}

TEST(SectionCodes, QCorrectionRaisesQWhateverTheSignOfTheAnswer) {
    for (const std::string answer : {"5", "-5", " 5 "}) {
        SCOPED_TRACE(answer);
        Section s(150000, 1, true);
        s.ctx.centre = s.radians(1000);
        s.ctx.q = 0.707f;
        s.dialogs.queueAnswer(answer);
        s.nq();
        EXPECT_EQ(formatSingle(s.ctx.q), "0.74235");
        EXPECT_EQ(s.rows().q, std::vector<std::string>{"0.742"});
        EXPECT_EQ(s.rows().nQ, std::vector<std::string>{"42"});
        EXPECT_TRUE(s.ctx.askCorrection);
    }
}

TEST(SectionCodes, FoCorrectionLowersTheCallersVariable) {
    Section s(150000, 1, true);
    s.ctx.centre = s.radians(1000);
    s.ctx.q = 1.0f;
    s.dialogs.queueAnswer("-10");
    s.nf(s.ctx.centre);
    EXPECT_EQ(formatNumber(roundToDecimals(s.ctx.centre / single(2.0 * s.g.Pi), 3)), "900");
    EXPECT_EQ(s.rows().fo, std::vector<std::string>{"900"});
    EXPECT_EQ(s.rows().nRatio, std::vector<std::string>{"42"});  // 0.6366203 x 166.67 - 64 = 42.1
}

TEST(SectionCodes, CancelClearsTheCheckBoxAndStopsEveryLaterPrompt) {
    for (const std::optional<std::string>& cancel :
         {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        Section s(150000, 1, true);
        s.ctx.centre = s.radians(1000);
        s.ctx.q = 0.707f;
        s.dialogs.queueAnswer(cancel);
        s.nq();
        float fo = s.ctx.centre;
        s.nf(fo);
        s.nq();
        EXPECT_FALSE(s.ctx.askCorrection);
        EXPECT_EQ(s.dialogs.prompts().size(), 1u);
        EXPECT_EQ(s.dialogs.messages(), std::vector<std::string>{line(kCorrectionCanceled)});
        // The message comes while the chart is still shown.
        ASSERT_EQ(trace(s.dialogs).size(), 4u);
        EXPECT_EQ(trace(s.dialogs)[2], line(kCorrectionCanceled));
        EXPECT_EQ(trace(s.dialogs)[3], "hide Qerror");
        EXPECT_EQ(s.rows().q, (std::vector<std::string>{"0.707", "0.707"}));
        EXPECT_EQ(s.rows().fo, std::vector<std::string>{"1000"});
    }
}

// Sections whose value would be undefined end the design with our message and list nothing.
TEST(SectionCodes, UndefinedSectionsEndTheDesignWithoutARow) {
    struct Case {
        const char* name;
        bool nf;  // NF, else NQ
        float q, foHz;
        std::optional<std::string> answer;  // with the check box set when given
        DesignMessage message;
    };
    const std::vector<Case> cases = {
        {"answer not a number to NQ", false, 1.0f, 1000, "abc", kAnswerNotNumber},
        {"answer not a number to NF", true, 1.0f, 1000, "5%", kAnswerNotNumber},
        {"Fo error of 100 %", true, 1.0f, 1000, "100", kFoErrorTooLarge},
        {"Fo error of -250 %", true, 1.0f, 1000, "-250", kFoErrorTooLarge},
        {"Q raised beyond range", false, 1.0f, 1000, "1e300", kQCorrectionTooLarge},
        {"zero q", false, 0.0f, 1000, std::nullopt, kQUndefined},
        {"infinite q", false, INFINITY, 1000, std::nullopt, kQUndefined},
        {"zero Fo in NQ", false, 1.0f, 0, std::nullopt, kFoUndefined},
        {"zero fo in NF", true, 1.0f, 0, std::nullopt, kFoUndefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Section s(150000, 1, c.answer.has_value());
        if (c.answer) s.dialogs.queueAnswer(*c.answer);
        s.ctx.q = c.q;
        s.ctx.centre = s.radians(c.foHz);
        float fo = s.ctx.centre;
        EXPECT_FALSE(c.nf ? s.nf(fo) : s.nq());
        EXPECT_TRUE(s.ctx.stopped());
        ASSERT_FALSE(s.dialogs.messages().empty());
        EXPECT_EQ(s.dialogs.messages().back(), line(c.message));
        EXPECT_TRUE(s.rows().fo.empty() && s.rows().nRatio.empty() && s.rows().q.empty() &&
                    s.rows().nQ.empty());
        // A chart shown for a prompt is hidden again before the message.
        if (c.answer) {
            EXPECT_EQ(trace(s.dialogs)[2], std::string("hide ") + (c.nf ? "Foerror" : "Qerror"));
        }
    }
}

}  // namespace
}  // namespace zqf
