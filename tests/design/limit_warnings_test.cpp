// The limit warnings beside the boxes of Get Results: one per box, in the boxes' order, naming
// the section, the code and the limit; and a clock range that really clears the section.
#include "design/limit_warnings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/get_results.h"
#include "design/presets.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

using Code = LimitWarning::Code;

struct Design {
    Globalvariables g;
    ScriptedDialogs dialogs;
    DesignResult r;

    Design(Part part, FilterType type, const std::function<void(DesignInputs&)>& edit) {
        DesignInputs in;
        in.ripple = ".05";
        applyType(in, type);
        if (type != FilterType::AllPass) applyResponse(in, Response::Butterworth);
        edit(in);
        selectPart(g, part);
        r = getResults(in, g, dialogs);
    }
    // The limit boxes, as the warnings name their kind.
    std::vector<Code> boxes() const {
        std::vector<Code> out;
        for (const DialogEvent& e : dialogs.events())
            if (e.caption == "Exceeds Limits")
                out.push_back(e.text.find("Table 2") != std::string::npos ? Code::NF : Code::NQ);
        return out;
    }
    bool warnsAbout(std::size_t section) const {
        for (const LimitWarning& w : r.warnings)
            if (w.section == section) return true;
        return false;
    }
};

struct Expected {
    std::size_t section;
    Code code;
    double value;
    std::string limit;
    bool clockRange;
};

struct Case {
    const char* name;
    Part part;
    FilterType type;
    std::function<void(DesignInputs&)> edit;
    std::vector<Expected> warnings;
};

TEST(LimitWarnings, EachBoxSaysItsSectionCodeAndLimit) {
    const std::string nf = "the chip's N_F field, 1 to 63";
    const std::string row1 =
        "row 1 of the ZQF317 limit table (clock up to 400000 Hz and centre up to 4000 Hz) for "
        "mode 1 with odd N_Q";
    const std::vector<Case> cases = {
        {"N_F beyond its field",
         Part::ZQF317,
         FilterType::LowPass,
         [](DesignInputs& in) { in.fs1 = "100", in.fp1 = "200"; },
         {{0, Code::NF, 668, nf, true}, {1, Code::NF, 668, nf, true}}},
        {"a clock above its row",
         Part::ZQF317,
         FilterType::LowPass,
         [](DesignInputs& in) { in.fclk = "600000"; },
         {{0, Code::NQ, 9, row1, true},
          {0, Code::NF, 229, nf, true},
          {1, Code::NQ, 79, row1, true},
          {1, Code::NF, 229, nf, true}}},
        // Q 2, 2.5 and 2.9 give even codes of 91 or more, beyond every row whatever the clock;
        // Q 2.2 and 5 give odd codes, within row 1 at this clock.
        {"Q 2.9",
         Part::ZQF318,
         FilterType::AllPass,
         [](DesignInputs& in) { in.fp1 = "2.9"; },
         {{0, Code::NQ, 106, "even N_Q of 91 or more: beyond every row of the ZQF318 limit table",
           false}}},
        {"Q 2",
         Part::ZQF318,
         FilterType::AllPass,
         [](DesignInputs& in) { in.fp1 = "2"; },
         {{0, Code::NQ, 96, "even N_Q of 91 or more: beyond every row of the ZQF318 limit table",
           false}}},
        {"Q 2.2", Part::ZQF318, FilterType::AllPass, [](DesignInputs& in) { in.fp1 = "2.2"; }, {}},
        {"Q 5", Part::ZQF318, FilterType::AllPass, [](DesignInputs& in) { in.fp1 = "5"; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Design d(c.part, c.type, c.edit);
        ASSERT_EQ(d.r.warnings.size(), c.warnings.size());
        std::vector<Code> codes;
        for (std::size_t i = 0; i < c.warnings.size(); ++i) {
            const LimitWarning& w = d.r.warnings[i];
            const Expected& e = c.warnings[i];
            EXPECT_EQ(w.section, e.section);
            EXPECT_EQ(w.code, e.code);
            EXPECT_EQ(w.value, e.value);
            EXPECT_EQ(w.limit, e.limit);
            EXPECT_EQ(w.clockRangeHz.has_value(), e.clockRange);
            EXPECT_NE(w.text.find("Section " + std::to_string(e.section + 1)), std::string::npos);
            codes.push_back(w.code);
        }
        EXPECT_EQ(codes, d.boxes());  // one warning per box, in the boxes' order
    }
}

// Designed again at either end of its range the section raises nothing; a hertz beyond, it
// warns again.
TEST(LimitWarnings, TheClockRangeClearsTheSection) {
    const std::function<void(DesignInputs&)> edits[] = {
        [](DesignInputs& in) { in.fs1 = "100", in.fp1 = "200"; },
        [](DesignInputs& in) { in.fclk = "600000"; },
        // Here row 1's clock limit, 400 kHz, ends the range before the N_F field does.
        [](DesignInputs& in) { in.fs1 = "2300", in.fp1 = "4600", in.fclk = "600000"; },
    };
    for (const auto& edit : edits) {
        const Design d(Part::ZQF317, FilterType::LowPass, edit);
        ASSERT_FALSE(d.r.warnings.empty());
        const auto range = d.r.warnings.front().clockRangeHz;
        ASSERT_TRUE(range);
        const auto at = [&](double hz) {
            return Design(Part::ZQF317, FilterType::LowPass, [&](DesignInputs& in) {
                edit(in);
                in.fclk = std::to_string(static_cast<long>(hz));
            });
        };
        SCOPED_TRACE(std::to_string(range->first) + " to " + std::to_string(range->second));
        EXPECT_FALSE(at(range->first).warnsAbout(0));
        EXPECT_FALSE(at(range->second).warnsAbout(0));
        EXPECT_TRUE(at(range->first - 1).warnsAbout(0));
        EXPECT_TRUE(at(range->second + 1).warnsAbout(0));
    }
}

}  // namespace
}  // namespace zqf
