// The Fo and Q screen's notes on the selected part's clock and centre limits, and the field a
// refusal puts the focus in.
#include "foq/foq_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foq/foq_solutions.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

struct LimitCase {
    const char* what;
    std::optional<Part> part;
    std::function<void(FoqInputs&)> edit;
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> warnings;
};

TEST(FoqLimits, SolvedRunsNoteSectionsBeyondThePartsLimits) {
    const auto none = [](FoqInputs&) {};
    const LimitCase cases[] = {
        {"defaults on ZQF318", Part::ZQF318, none, {}, {}},
        // 400 kHz is row 1's clock limit itself, not above it.
        {"defaults on ZQF317", Part::ZQF317, none, {}, {}},
        {"no part selected",
         std::nullopt,
         [](FoqInputs& in) {
             in.fclkA = "4000000";
             in.foA = "30000";
         },
         {},
         {}},
        {"4 MHz clock and 30 kHz centre on ZQF317",
         Part::ZQF317,
         [](FoqInputs& in) {
             in.fclkA = "4000000";
             in.foA = "30000";
         },
         {},
         {"Filter A: clock 4000000 Hz and centre 30000 Hz are above the ZQF317 limits of "
          "400000 Hz and 4000 Hz for mode 1 with N for Q 79 (see Table 1 in Datasheet)"}},
        {"clock only, the lowest binding row named",
         Part::ZQF317,
         [](FoqInputs& in) { in.fclkA = "450000"; },
         {},
         {"Filter A: clock 450000 Hz is above the ZQF317 limit of 400000 Hz for mode 1 with N "
          "for Q 79 (see Table 1 in Datasheet)"}},
        // 600 kHz lies a little above its limit in rad/s, where 2 pi is a Single; in Hz, as
        // the note prints it, it is the limit itself.
        {"a clock on the limit is within it",
         Part::ZQF317,
         [](FoqInputs& in) {
             in.modeA = "4";
             in.fclkA = "600000";
             in.foA = "4000";
             in.qA = "0.5333";
         },
         {},
         {}},
        {"a clock just above the limit",
         Part::ZQF317,
         [](FoqInputs& in) {
             in.modeA = "4";
             in.fclkA = "600001";
             in.foA = "4000";
             in.qA = "0.5333";
         },
         {},
         {"Filter A: clock 600001 Hz is above the ZQF317 limit of 600000 Hz for mode 4 with N "
          "for Q 8 (see Table 1 in Datasheet)"}},
        {"centre only, mode 2 rows",
         Part::ZQF317,
         [](FoqInputs& in) {
             in.modeA = "2";
             in.foA = "5500";
         },
         {},
         {"Filter A: centre 5500 Hz is above the ZQF317 limit of 5000 Hz for mode 2 with N for "
          "Q 59 (see Table 1 in Datasheet)"}},
        {"the typed centre counts, not the corrected one",
         Part::ZQF317,
         [](FoqInputs& in) {
             in.modeA = "2";
             in.foA = "5500";
             in.askErrors = true;
         },
         {"0", "50", "0", "0"},
         {"Filter A: centre 5500 Hz is above the ZQF317 limit of 5000 Hz for mode 2 with N for "
          "Q 59 (see Table 1 in Datasheet)"}},
        {"a Q code beyond the table, Filter B",
         Part::ZQF318,
         [](FoqInputs& in) { in.qB = "2"; },
         {},
         {"Filter B: N for Q 96 lies beyond the ZQF318 limit table (see Table 1 and 3 in "
          "Datasheet)"}},
        {"both sections",
         Part::ZQF319,
         [](FoqInputs& in) {
             in.fclkA = in.fclkB = "8000000";
             in.foA = in.foB = "60000";
         },
         {},
         {"Filter A: clock 8000000 Hz is above the ZQF319 limit of 4000000 Hz for mode 1 with N "
          "for Q 79 (see Table 1 in Datasheet)",
          // rows 8 and 10 bind; row 10 has the lower limits
          "Filter B: clock 8000000 Hz and centre 60000 Hz are above the ZQF319 limits of 900000 "
          "Hz and 22000 Hz for mode 1 with N for Q 10 (see Table 1 in Datasheet)"}},
    };
    for (const LimitCase& c : cases) {
        Globalvariables g;
        if (c.part) selectPart(g, *c.part);
        FoqInputs in;
        c.edit(in);
        ScriptedDialogs dialogs;
        for (const auto& a : c.answers) dialogs.queueAnswer(a);
        const FoqResult r = getFoqResults(in, g, dialogs);
        ASSERT_TRUE(r.solved) << c.what;
        EXPECT_EQ(r.warnings, c.warnings) << c.what;
        // Notes only: no box beyond the prompts and pictures the run always has.
        EXPECT_TRUE(dialogs.messages().empty()) << c.what;
    }
}

// The clock limit the clock search stops at is the one the notes hold a section to: no note at
// it, a note about the clock just above it, for every mode and class of Q code on every part;
// where there is none, the clock changes no note.
TEST(FoqLimits, SectionClockLimitIsWhereTheClockNoteStarts) {
    int limited = 0;
    for (const Part part : {Part::ZQF317, Part::ZQF318, Part::ZQF319}) {
        Globalvariables g;
        selectPart(g, part);
        for (std::int16_t mode = 0; mode <= 4; ++mode)
            for (const int code : {0, 7, 10, 11, 40, 64, 90, 91, 92, 120}) {
                const auto nQ = static_cast<std::int16_t>(code);
                const std::optional<double> limit = sectionClockLimitHz(part, mode, nQ);
                const auto note = [&](double fclk) {
                    return partLimitWarning({"A", mode, static_cast<float>(fclk), 100.0f, nQ}, g);
                };
                if (!limit) {
                    // No row binds (mode 0), or the code lies beyond the table: the clock
                    // changes nothing.
                    EXPECT_EQ(note(1000), note(5e7)) << mode << " " << nQ;
                    continue;
                }
                ++limited;
                EXPECT_EQ(note(*limit), std::nullopt) << mode << " " << nQ;
                const std::optional<std::string> above =
                    note(static_cast<double>(std::nextafter(static_cast<float>(*limit), 1e9f)));
                ASSERT_TRUE(above) << mode << " " << nQ;
                EXPECT_NE(above->find("clock"), std::string::npos) << *above;
            }
    }
    EXPECT_GT(limited, 50);  // most modes and codes are bound by some row
}

TEST(FoqLimits, ARefusedRunHasNoNotes) {
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    FoqInputs in;
    in.fclkA = "4000000";
    in.foA = "30000";
    in.qB = "100";
    ScriptedDialogs dialogs;
    const FoqResult r = getFoqResults(in, g, dialogs);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.warnings.empty());
}

struct FieldCase {
    std::function<void(FoqInputs&)> edit;
    std::optional<FoqField> field;
};

TEST(FoqRefusals, NameTheFirstFieldConcerned) {
    const FieldCase cases[] = {
        {[](FoqInputs&) {}, std::nullopt},
        {[](FoqInputs& in) { in.fclkB = "abc"; }, FoqField::FclkB},
        {[](FoqInputs& in) {
             in.qA = "x";
             in.modeB = "";
         },
         FoqField::QA},
        {[](FoqInputs& in) { in.modeA = "40000"; }, FoqField::ModeA},
        {[](FoqInputs& in) { in.modeB = "7"; }, FoqField::ModeB},
        {[](FoqInputs& in) {
             in.modeA = "12";
             in.modeB = "7";
         },
         FoqField::ModeA},
        {[](FoqInputs& in) { in.qB = "-4e38"; }, FoqField::QB},
        {[](FoqInputs& in) { in.qA = "0.5"; }, FoqField::QA},  // deactivation
        {[](FoqInputs& in) { in.qB = "100"; }, FoqField::QB},
        {[](FoqInputs& in) { in.foA = "30000"; }, FoqField::FoA},  // ratio: centre first
        {[](FoqInputs& in) {
             in.qA = "100";
             in.foA = "30000";
         },
         FoqField::QA},  // the Q message comes first
        {[](FoqInputs& in) { in.foB = "0"; }, FoqField::FoB},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Globalvariables g;
        selectPart(g, Part::ZQF318);
        FoqInputs in;
        cases[i].edit(in);
        ScriptedDialogs dialogs;
        EXPECT_EQ(getFoqResults(in, g, dialogs).refusedField, cases[i].field) << "case " << i;
    }
}

}  // namespace
}  // namespace zqf
