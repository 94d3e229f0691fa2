/*
 * Runs runWiringCheck against a recording port. Each of seven steps drives one chip line high on
 * its own and passes a WiringStep to the callback. The check goes on only while the callback
 * returns true; then the lines are put back at rest and the port is released. It returns nothing
 * when the port works, and a failure with a message when claiming the port or a write fails.
 */
#include "program/wiring_check.h"

#include <gtest/gtest.h>

#include "port/fault_injecting_port.h"
#include "port/recording_port.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// Counts the high lines among WR, D0, D1 and the four address bits; a result of 1 means exactly
// one line is driven.
int highLines(const ChipLines& l) {
    int n = int(l.wr) + int(l.d0) + int(l.d1);
    for (int k = 0; k < 4; ++k) n += (l.a >> k) & 1;
    return n;
}

// Each step drives its own line alone and names the chip pin of the selected part's table.
TEST(WiringCheck, EachLineAloneInTurnNamingThePartsPin) {
    struct Case {
        std::optional<Part> part;
        const char* wrText;
        const char* a3Text;
    };
    // With no part set (nullopt) the texts use the ZQF317 pins, the same fallback pinTableFor has.
    const Case cases[] = {
        {Part::ZQF317, "WR is high, every other line low. It must reach pin 16 of the ZQF317",
         "pin 7 of the ZQF317 (parallel cable: DB25 pin 8"},
        {Part::ZQF319, "It must reach pin 15 of the ZQF319", "pin 7 of the ZQF319"},
        {std::nullopt, "pin 16 of the ZQF317", "DB25 pin 8; programmer board: D7"},
    };
    for (const Case& c : cases) {
        Globalvariables g;
        g.part = c.part;
        RecordingPortWriter port;
        std::vector<std::string> texts;
        EXPECT_FALSE(runWiringCheck(port, g, [&](const WiringStep& s) {
            texts.push_back(s.text);
            return true;
        }));
        // Seven step writes plus the final one at rest.
        ASSERT_EQ(port.writes().size(), 8u);
        ASSERT_EQ(texts.size(), 7u);
        EXPECT_NE(texts[0].find(c.wrText), std::string::npos) << texts[0];
        EXPECT_NE(texts[6].find(c.a3Text), std::string::npos) << texts[6];
        // ORing the seven step writes together must give every line high, so no line is skipped.
        ChipLines all{.wr = false};
        for (std::size_t k = 0; k < 7; ++k) {
            const ChipLines& l = port.writes()[k];
            EXPECT_EQ(highLines(l), 1) << k;
            all.wr = all.wr || l.wr;
            all.d0 = all.d0 || l.d0;
            all.d1 = all.d1 || l.d1;
            all.a = static_cast<std::uint8_t>(all.a | l.a);
        }
        EXPECT_EQ(all, (ChipLines{.wr = true, .d0 = true, .d1 = true, .a = 15})) << "every line";
        EXPECT_EQ(port.writes().back(), ChipLines{}) << "ends at rest";
        EXPECT_FALSE(port.claimed());
    }
}

TEST(WiringCheck, StoppingEarlyStillLeavesTheLinesAtRest) {
    RecordingPortWriter port;
    int shown = 0;
    EXPECT_FALSE(
        runWiringCheck(port, Globalvariables{}, [&](const WiringStep&) { return ++shown < 3; }));
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(port.writes().size(), 4u);
    EXPECT_EQ(port.writes().back(), ChipLines{});
    EXPECT_FALSE(port.claimed());
}

TEST(WiringCheck, AFailingPortEndsTheCheckWithItsMessage) {
    RecordingPortWriter recorder;
    // Both faults share one recorder; claimed() being false after each shows the port was released
    // both times.
    for (const FaultInjectingPort::Fault fault :
         {FaultInjectingPort::Fault{.atBegin = true}, FaultInjectingPort::Fault{.atWrite = 2}}) {
        FaultInjectingPort port(recorder, fault);
        int shown = 0;
        const auto failure = runWiringCheck(port, Globalvariables{}, [&](const WiringStep&) {
            ++shown;
            return true;
        });
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->message.empty());
        // With atWrite 2, the first step's write goes through and is shown; the second step's
        // write fails before it is shown.
        EXPECT_EQ(shown, fault.atBegin ? 0 : 1);
        EXPECT_FALSE(recorder.claimed());
    }
}

}  // namespace
}  // namespace zqf
