/*
 * Runs sendProgram against a recording port and scripted dialogs, then replays the recorded line
 * states into a chip model. Each test can then check the raw bytes, what the chip ends up holding
 * and what the user was shown. The six fields are mode, N_F and N_Q of filter A, then of filter B.
 * Valid fields go out as 16 bytes in 48 writes. Invalid ones are stopped by the first failing
 * check before the port is claimed. A FaultInjectingPort makes claiming the port or a chosen write
 * fail.
 */
#include "program/send.h"

#include <gtest/gtest.h>

#include "chip/chip_model.h"
#include "port/fault_injecting_port.h"
#include "port/parallel_cable.h"
#include "port/recording_port.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

// These fields give sections {1, 10, 100} and {3, 5, 64}; the first test lists the 16 bytes they
// become.
const ProgramFields kWorkedExample{"1", "10", "100", "3", "5", "64"};

struct Sent {
    SendResult result;
    RecordingPortWriter port;
    ScriptedDialogs dialogs;
    ChipModel chip;
};

std::unique_ptr<Sent> send(const ProgramFields& fields) {
    auto s = std::make_unique<Sent>();
    // The replay runs after sendProgram returns, so the chip sees the writes in the order the port
    // recorded them.
    s->result = sendProgram(fields, s->port, s->dialogs);
    s->chip.replay(s->port.writes());
    return s;
}

// The writes as the parallel cable puts them on the data register of port 888.
std::vector<std::uint32_t> values(const std::vector<ChipLines>& writes) {
    std::vector<std::uint32_t> v;
    // parallelDataByte packs one ChipLines into the layout the chip model decodes: WR in bit 0,
    // data in bits 1 and 2, address in bits 3 to 6.
    for (const ChipLines& w : writes) v.push_back(parallelDataByte(w));
    return v;
}

TEST(Send, WorkedExampleWritesTheSixteenStrobedBytesFilterAFirst) {
    const auto s = send(kWorkedExample);
    EXPECT_EQ(s->result.status, SendStatus::Sent);
    EXPECT_TRUE(s->dialogs.events().empty());
    // For example 13 is address 1 (8) + data 2 (4) + WR (1), and 67 is address 8 (64) + mode field
    // 1 (2) + WR (1).
    const std::vector<std::uint32_t> bytes{1,  13, 21, 25, 33, 43,  53,  59,
                                           67, 75, 83, 89, 97, 105, 113, 123};
    std::vector<std::uint32_t> expected;
    // Each byte goes out as b (lines set, WR high), then b - 1 (WR low), then b again (WR rises
    // and latches).
    for (const std::uint32_t b : bytes) expected.insert(expected.end(), {b, b - 1, b});
    EXPECT_EQ(values(s->port.writes()), expected);
    ASSERT_EQ(s->port.writes().size(), 48u);
    EXPECT_EQ(s->result.writesMade, 48u);
    EXPECT_FALSE(s->port.claimed()) << "the port is released after the Send";
}

TEST(Send, ChipEndsHoldingTheWorkedExampleWithACleanStrobe) {
    const auto s = send(kWorkedExample);
    EXPECT_TRUE(s->chip.violations().empty());
    EXPECT_EQ(s->chip.section(0), (SectionCodes{1, 10, 100}));
    EXPECT_EQ(s->chip.section(1), (SectionCodes{3, 5, 64}));
}

TEST(Send, ModeFieldsSendTheirBitsExchanged) {
    // Addresses 0 and 8 carry mode - 1 with D0 and D1 swapped; mode 0 goes out as mode 2.
    struct Case {
        const char* modeA;
        const char* modeB;
        std::uint32_t byte0, byte8;
        int chipModeA, chipModeB;
    };
    for (const Case& c :
         {Case{"4", "1", 7, 65, 4, 1}, Case{"2", "3", 5, 67, 2, 3}, Case{"0", "0", 5, 69, 2, 2}}) {
        SCOPED_TRACE(std::string(c.modeA) + "/" + c.modeB);
        const auto s = send({c.modeA, "0", "0", c.modeB, "0", "0"});
        ASSERT_EQ(s->result.status, SendStatus::Sent);
        const auto v = values(s->port.writes());
        EXPECT_EQ(v[0], c.byte0);
        // Index 24 is the first write of byte 8, because every byte takes three writes.
        EXPECT_EQ(v[24], c.byte8);
        EXPECT_EQ(s->chip.section(0)->mode, c.chipModeA);
        EXPECT_EQ(s->chip.section(1)->mode, c.chipModeB);
    }
}

TEST(Send, LargestCodesReachTheChip) {
    const auto s = send({"4", "63", "127", "1", "0", "127"});
    ASSERT_EQ(s->result.status, SendStatus::Sent);
    // N_Q 127: address 7 (15) carries D0 = 1, D1 = 0.
    EXPECT_EQ(s->chip.reg(7), 1);
    EXPECT_EQ(s->chip.reg(15), 1);
    // Index 21 is the first of byte 7's three writes: 56 for address 7, plus 2 for D0, plus 1 for
    // WR.
    EXPECT_EQ(values(s->port.writes())[21], 8u * 7 + 2 + 1);
    EXPECT_EQ(s->chip.section(0), (SectionCodes{4, 63, 127}));
    EXPECT_EQ(s->chip.section(1), (SectionCodes{1, 0, 127}));
    EXPECT_TRUE(s->chip.violations().empty());
}

TEST(Send, WholeValuesWrittenWithSignsOrPointsAreSent) {
    // Each text fits its field's length and reads as a whole number: "5." is 5, "+99" is 99, " 7"
    // is 7 (two characters) and "1e2" is 100.
    const auto s = send({"2", "5.", "+99", "3", " 7", "1e2"});
    ASSERT_EQ(s->result.status, SendStatus::Sent) << testing::PrintToString(s->dialogs.messages());
    EXPECT_EQ(s->chip.section(0), (SectionCodes{2, 5, 99}));
    EXPECT_EQ(s->chip.section(1), (SectionCodes{3, 7, 100}));
}

struct RefusalCase {
    const char* name;
    ProgramFields fields;
    const char* expected;  // "Caption: text"
};

// One expected dialog per check, listed in the order the checks run: numeric, whole, then the
// mode, ratio and Q ranges.
const char* const kNumeric = "Value Error: Values must be numerical!";
const char* const kWhole = "Whole Value Error: Enter whole values!";
const char* const kModes = "Error: Enter a value between 0 and 4 for Modes!";
const char* const kRatios = "Error: Enter a value between 0 and 63 for Ratios!";
const char* const kQs = "Error: Enter a value between 0 and 127 for Q's!";

class SendRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SendRefusal, ShowsOnlyTheFirstFailingStepAndWritesNothing) {
    const auto s = send(GetParam().fields);
    EXPECT_EQ(s->result.status, SendStatus::Refused);
    // Exactly one message is expected, so the later failing checks must stay silent.
    EXPECT_EQ(s->dialogs.messages(), std::vector<std::string>{GetParam().expected});
    EXPECT_TRUE(s->port.writes().empty());
    EXPECT_EQ(s->port.begins(), 0) << "a refused Send never claims the port";
}

// The whole-value check also limits length, spaces included: one character for a mode, two for a
// ratio, three for a Q. That is why "10" as a mode and " 100" as a Q fail it, while "-1" passes on
// length and fails on range.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SendRefusal,
    testing::Values(
        RefusalCase{"EmptyModeA", {"", "10", "100", "3", "5", "64"}, kNumeric},
        RefusalCase{"LettersInQB", {"1", "10", "100", "3", "5", "abc"}, kNumeric},
        RefusalCase{"SpaceOnly", {"1", " ", "100", "3", "5", "64"}, kNumeric},
        RefusalCase{"TwoDigitMode", {"10", "10", "100", "3", "5", "64"}, kWhole},
        RefusalCase{"ThreeDigitRatio", {"1", "100", "100", "3", "5", "64"}, kWhole},
        RefusalCase{"FourDigitQ", {"1", "10", "1000", "3", "5", "64"}, kWhole},
        RefusalCase{"LeadingSpaceCounts", {"1", "10", " 100", "3", "5", "64"}, kWhole},
        RefusalCase{"FractionalRatio", {"1", ".5", "100", "3", "5", "64"}, kWhole},
        RefusalCase{"FractionalQ", {"1", "10", "2.5", "3", "5", "64"}, kWhole},
        RefusalCase{"ModeFive", {"1", "10", "100", "5", "5", "64"}, kModes},
        RefusalCase{"RatioSixtyFour", {"1", "64", "100", "3", "5", "64"}, kRatios},
        RefusalCase{"NegativeRatio", {"1", "10", "100", "3", "-1", "64"}, kRatios},
        RefusalCase{"Q128", {"1", "10", "128", "3", "5", "64"}, kQs},
        RefusalCase{"NegativeQ", {"1", "10", "100", "3", "5", "-1"}, kQs},
        // Faults in several fields: the earliest step wins, whatever the field order.
        RefusalCase{"ModeAndQFaults", {"9", "10", "100", "3", "5", "200"}, kModes},
        RefusalCase{"QBFractionBeforeModeARange", {"7", "10", "100", "3", "5", "1.5"}, kWhole},
        RefusalCase{
            "LaterFieldNotNumericBeforeLength", {"12", "10", "100", "3", "5", "x"}, kNumeric},
        RefusalCase{"RatioRangeBeforeQRange", {"1", "10", "128", "3", "99", "64"}, kRatios}),
    [](const auto& c) { return std::string(c.param.name); });

// 127 is the top of the Q range; every other field here is valid.
TEST(Send, Q127PassesWhereQ128IsRefused) {
    EXPECT_EQ(send({"1", "10", "127", "3", "5", "127"})->result.status, SendStatus::Sent);
    EXPECT_EQ(send({"1", "10", "128", "3", "5", "127"})->result.status, SendStatus::Refused);
}

TEST(Send, UnavailablePortShowsOneMessageAndWritesNothing) {
    RecordingPortWriter recorder;
    // atBegin makes claiming the port fail, so sendProgram must stop before any write, and the
    // recorder never sees a begin.
    FaultInjectingPort port(recorder, {.atBegin = true});
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(kWorkedExample, port, dialogs);
    EXPECT_EQ(r.status, SendStatus::PortUnavailable);
    EXPECT_EQ(r.writesMade, 0u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string shown = dialogs.messages()[0];
    // rfind at position 0 checks that the message starts with the caption.
    EXPECT_EQ(shown.rfind("Port Error: Cannot use the parallel port", 0), 0u) << shown;
    EXPECT_NE(shown.find("Nothing was sent to the chip."), std::string::npos) << shown;
    EXPECT_TRUE(recorder.writes().empty());
    EXPECT_EQ(recorder.begins(), 0);
}

// A write that fails part-way leaves the chip half-programmed: the user must hear exactly that,
// once, whichever write it was, and the port must be released for the next try.
TEST(Send, FailedWritePartWayReleasesThePortAndSaysToSendAgain) {
    // atWrite counts from 1, so failAt - 1 writes succeed; 2, 20, 47 and 48 cover an early write,
    // a middle one, the second-last and the last.
    for (std::size_t failAt : {2u, 20u, 47u, 48u}) {
        SCOPED_TRACE(failAt);
        RecordingPortWriter recorder;
        FaultInjectingPort port(recorder, {.atWrite = failAt});
        ScriptedDialogs dialogs;
        const SendResult r = sendProgram(kWorkedExample, port, dialogs);
        EXPECT_EQ(r.status, SendStatus::WriteFailed);
        EXPECT_EQ(r.writesMade, failAt - 1);
        EXPECT_EQ(recorder.writes().size(), failAt - 1);
        EXPECT_FALSE(recorder.claimed());
        // The number in the message is the count of writes made, out of 48.
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{
                      "Port Error: Writing to the recording port failed (Input/output error). " +
                      std::to_string(failAt - 1) +
                      " of 48 writes had been made. The chip may be half-programmed: check the "
                      "connection and send again."});
    }
}

// When the very first write fails the chip has not been touched: telling the user it may be
// half-programmed would be false.
TEST(Send, FailureAtTheFirstWriteSaysNothingWasSent) {
    RecordingPortWriter recorder;
    FaultInjectingPort port(recorder, {.atWrite = 1});
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(kWorkedExample, port, dialogs);
    EXPECT_EQ(r.status, SendStatus::WriteFailed);
    // Zero writes made is the case where the message drops the half-programmed warning.
    EXPECT_EQ(r.writesMade, 0u);
    EXPECT_FALSE(recorder.claimed());
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Port Error: Writing to the recording port failed "
                                       "(Input/output error). Nothing was sent to the chip."});
}

TEST(Send, AFaultAfterTheLastWriteChangesNothing) {
    RecordingPortWriter recorder;
    // Write 49 lies beyond the 48 writes of a Send, so this fault never fires.
    FaultInjectingPort port(recorder, {.atWrite = 49});
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::Sent);
    EXPECT_EQ(recorder.writes().size(), 48u);
    EXPECT_TRUE(dialogs.events().empty());
}

}  // namespace
}  // namespace zqf
