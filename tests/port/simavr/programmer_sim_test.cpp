// The real firmware image in simavr, programmed through the serial back end exactly as Send
// does it; the pins it drives are replayed into the chip model.
#include <gtest/gtest.h>

#include <random>

#include "chip/chip_model.h"
#include "firmware/protocol.h"
#include "port/serial_port.h"
#include "program/program_bytes.h"
#include "program/send.h"
#include "simulated_programmer.h"
#include "ui/scripted_dialogs.h"

namespace zqf::sim {
namespace {

// The six fields as a user types them: section A's mode, nf and nq, then section B's, which the
// tests expect to find as chip sections 0 and 1.
const ProgramFields kWorkedExample{"1", "10", "100", "3", "5", "64"};

// serial is built from programmer and opens links onto it, so programmer must be declared, and so
// constructed, first.
struct Rig {
    SimulatedProgrammer programmer{ZQF_FIRMWARE_ELF};
    SimulatedSerialSystem serial{programmer};
    ScriptedDialogs dialogs;

    // Each call builds a fresh writer and so opens the device again through serial. The default
    // "auto" has the writer search the listed ports for a programmer.
    SendResult send(const ProgramFields& fields, const std::string& device = "auto") {
        SerialPortWriter port(serial, device);
        return sendProgram(fields, port, dialogs);
    }
    // Replays every line state recorded so far, so on a rig that sent several times the model
    // holds the result of all of them in order, not only the last.
    ChipModel chip() const {
        ChipModel model;
        model.replay(programmer.lineWrites());
        return model;
    }
};

// Address and data settle before WR falls, WR stays low long enough, and nothing moves until
// after WR has risen: the firmware's strobe timing, measured on its pins.
void expectStrobeTiming(const std::vector<PinChange>& pins) {
    // Starts far in the past so the first fall of WR passes the setup check when no other line
    // moved before it.
    double lastAddressChange = -1e9;
    double fell = 0;
    bool low = false;
    int strobes = 0;
    // Each record is compared with the one before it, so the first record only serves as the
    // starting state.
    for (std::size_t i = 1; i < pins.size(); ++i) {
        const ChipLines& before = pins[i - 1].lines;
        const ChipLines& now = pins[i].lines;
        const double t = pins[i].us;
        // Falling edge: setup is measured from the last change of another line. For example, an
        // address change at 10.0 us and WR falling at 10.5 us gives 0.5 < 0.9 and fails.
        if (before.wr && !now.wr) {
            EXPECT_GE(t - lastAddressChange, 0.9) << "setup before WR falls, at " << t;
            fell = t;
            low = true;
        } else if (!before.wr && now.wr) {
            EXPECT_GE(t - fell, 1.9) << "WR low time, at " << t;
            low = false;
            ++strobes;
            // Reset so that a later strobe with no line change between them does not measure its
            // setup against lines set for the previous strobe.
            lastAddressChange = -1e9;
            if (i + 1 < pins.size()) {
                EXPECT_GE(pins[i + 1].us - t, 0.9) << "hold, at " << t;
            }
        } else {
            EXPECT_FALSE(low) << "lines moved while WR was low, at " << t;
            lastAddressChange = t;
        }
    }
    // One strobe per program value; a send of the worked example writes 16 values.
    EXPECT_EQ(strobes, 16);
}

TEST(ProgrammerSim, WorkedExampleReachesTheChipWithTheStrobeTiming) {
    Rig rig;
    const SendResult r = rig.send(kWorkedExample);
    EXPECT_EQ(r.status, SendStatus::Sent) << testing::PrintToString(rig.dialogs.messages());
    EXPECT_TRUE(rig.dialogs.events().empty());
    EXPECT_EQ(rig.serial.baudSeen, 38400);
    const ChipModel chip = rig.chip();
    EXPECT_TRUE(chip.violations().empty()) << testing::PrintToString(chip.violations());
    EXPECT_EQ(chip.section(0), (SectionCodes{1, 10, 100}));
    EXPECT_EQ(chip.section(1), (SectionCodes{3, 5, 64}));
    expectStrobeTiming(rig.programmer.pins());
}

// Each chip of a cascade has its own WR; the others' stay high through the strobes.
TEST(ProgrammerSim, ChipsOfACascadeAreProgrammedThroughTheirOwnWr) {
    // Chip numbers given to the writer count from 1, while the emulated programmer indexes its
    // records from 0, hence chip - 1 below. Chip 1 is covered by the test above.
    for (int chip = 2; chip <= SimulatedProgrammer::kChips; ++chip) {
        SCOPED_TRACE(chip);
        Rig rig;
        SerialPortWriter port(rig.serial, "/dev/ttyACM0", {}, chip);
        ASSERT_EQ(sendProgram(kWorkedExample, port, rig.dialogs).status, SendStatus::Sent)
            << testing::PrintToString(rig.dialogs.messages());
        ChipModel model;
        model.replay(rig.programmer.lineWrites(chip - 1));
        EXPECT_TRUE(model.violations().empty()) << testing::PrintToString(model.violations());
        EXPECT_EQ(model.section(0), (SectionCodes{1, 10, 100}));
        EXPECT_EQ(model.section(1), (SectionCodes{3, 5, 64}));
        expectStrobeTiming(rig.programmer.pins(chip - 1));
        // The other chips' records still hold every shared-line change, so each of their states
        // must show WR high.
        for (int other = 0; other < SimulatedProgrammer::kChips; ++other) {
            if (other == chip - 1) continue;
            for (const PinChange& c : rig.programmer.pins(other))
                EXPECT_TRUE(c.lines.wr) << "chip " << other + 1 << " strobed at " << c.us;
        }
    }
}

TEST(ProgrammerSim, RandomCodesReachTheChip) {
    // A fixed seed keeps the six rounds the same on every run.
    std::mt19937 random(20261213);
    // The model from rig.chip() replays all rounds, so each round's values must overwrite the
    // previous round's.
    Rig rig;  // one board, programmed again and again, as a user would
    for (int round = 0; round < 6; ++round) {
        const auto pick = [&](int most) {
            // The bounds are inclusive: mode 0 to 4, nf 0 to 63, nq 0 to 127.
            return std::uniform_int_distribution<int>(0, most)(random);
        };
        const SectionCodes a{pick(4), pick(63), pick(127)}, b{pick(4), pick(63), pick(127)};
        SCOPED_TRACE(testing::Message() << a.mode << " " << a.nf << " " << a.nq << " / " << b.mode
                                        << " " << b.nf << " " << b.nq);
        const ProgramFields fields{std::to_string(a.mode), std::to_string(a.nf),
                                   std::to_string(a.nq),   std::to_string(b.mode),
                                   std::to_string(b.nf),   std::to_string(b.nq)};
        ASSERT_EQ(rig.send(fields, "/dev/ttyACM0").status, SendStatus::Sent);
        const ChipModel chip = rig.chip();
        EXPECT_TRUE(chip.violations().empty());
        const auto held = [](const SectionCodes& s) {
            return SectionCodes{s.mode == 0 ? 2 : s.mode, s.nf, s.nq};  // mode 0 goes as 2
        };
        EXPECT_EQ(chip.section(0), held(a));
        EXPECT_EQ(chip.section(1), held(b));
    }
}

TEST(ProgrammerSim, AutoSkipsPortsThatDoNotAnswer) {
    Rig rig;
    rig.serial.m_ports = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"};
    rig.serial.deniedPorts = {"/dev/ttyS0"};
    // ttyS0 is refused with EACCES and ttyUSB0 opens a link that never answers; a 50 ms answer
    // time and one identify try keep the wait on it short.
    SerialPortWriter port(rig.serial, "auto", {.answerMs = 50, .identifyTries = 1});
    ASSERT_EQ(sendProgram(kWorkedExample, port, rig.dialogs).status, SendStatus::Sent)
        << testing::PrintToString(rig.dialogs.messages());
    EXPECT_EQ(rig.chip().section(1), (SectionCodes{3, 5, 64}));
    EXPECT_EQ(SerialPortWriter::findProgrammers(rig.serial, {.answerMs = 50, .identifyTries = 1}),
              std::vector<std::string>{"/dev/ttyACM0"});
}

// Write 0 of a Send is identify, write 1 the program command.
TEST(ProgrammerSim, ACorruptedByteIsRefusedAndNothingIsStrobed) {
    Rig rig;
    // Inverts byte 7 of the second write, whose checksum then fails in the firmware.
    rig.programmer.corruptWrite(1, 7);  // a data byte of the program command
    const SendResult r = rig.send(kWorkedExample, "/dev/ttyACM0");
    EXPECT_EQ(r.status, SendStatus::WriteFailed);
    // Zero writes made and no low WR in any record: a refused command leaves the chip untouched.
    EXPECT_EQ(r.writesMade, 0u);
    EXPECT_EQ(rig.dialogs.messages(),
              std::vector<std::string>{
                  "Port Error: The programmer on /dev/ttyACM0 refused the command with a bad "
                  "checksum: the command was damaged on its way, and did nothing. Nothing was "
                  "sent to the chip."});
    for (const PinChange& c : rig.programmer.pins()) EXPECT_TRUE(c.lines.wr) << "no strobe";
}

TEST(ProgrammerSim, AResetMidCommandIsReportedAsNoAnswerAndMaybeHalfProgrammed) {
    Rig rig;
    // The board resets after 10 bytes of the program command have been fed. The lost remainder
    // gets no answer, which the writer waits 200 ms for.
    rig.programmer.resetDuringWrite(1, 10);
    SerialPortWriter port(rig.serial, "/dev/ttyACM0", {.answerMs = 200});
    const SendResult r = sendProgram(kWorkedExample, port, rig.dialogs);
    EXPECT_EQ(r.status, SendStatus::WriteFailed);
    EXPECT_EQ(rig.dialogs.messages(),
              std::vector<std::string>{
                  "Port Error: The programmer on /dev/ttyACM0 did not answer in time. Check the "
                  "cable, and that the board runs the programmer firmware (tools/flash.sh). The "
                  "chip may be half-programmed: check the connection and send again."});
    // section(0) is falsy because the interrupted command produced no complete section.
    EXPECT_FALSE(rig.chip().section(0)) << "the program never completed";
}

TEST(ProgrammerSim, LinesOutsideAProgramAreSetOneCommandEach) {
    Rig rig;
    SerialPortWriter port(rig.serial, "/dev/ttyACM0");
    // begin, write and finish must each return false here.
    ASSERT_FALSE(port.begin());
    // The wiring check's sequence: each line high in turn, WR low otherwise.
    const std::vector<ChipLines> steps = {
        {.wr = true},          {.wr = false, .d0 = true}, {.wr = false, .d1 = true},
        {.wr = false, .a = 1}, {.wr = false, .a = 8},     {.wr = false}};
    for (const ChipLines& s : steps) {
        ASSERT_FALSE(port.write(s));
        // finish after each write, so the board's lines equal exactly that one step.
        ASSERT_FALSE(port.finish());
        EXPECT_EQ(rig.programmer.lines(), s);
    }
    port.end();
}

TEST(ProgrammerSim, ClockOutputRunsAtTheAnsweredFrequency) {
    Rig rig;
    SimulatedProgrammer& p = rig.programmer;
    const std::uint8_t hz[4] = {0x40, 0x42, 0x0F, 0x00};  // 1 000 000
    std::uint8_t frame[zqfprog::kMaxFrame];
    // Talks to the firmware directly with one kClock frame, bypassing the writer.
    p.write(frame, zqfprog::encodeFrame(zqfprog::kRequestSync, zqfprog::kClock, hz, 4, frame));
    std::uint8_t answer[16];
    zqfprog::FrameReader reader(zqfprog::kAnswerSync);
    zqfprog::FrameReader::Result result = zqfprog::FrameReader::kNothing;
    while (result == zqfprog::FrameReader::kNothing) {
        // One byte at a time with a 100 ms simulated timeout each, until the reader reports a
        // whole frame or something else.
        const int n = p.read(answer, 1, 100);
        ASSERT_EQ(n, 1);
        result = reader.feed(answer[0]);
    }
    ASSERT_EQ(result, zqfprog::FrameReader::kFrame);
    EXPECT_EQ(reader.code(), zqfprog::kOk);
    ASSERT_EQ(reader.length(), 4);
    // 1 000 000 fits in the low three payload bytes, which are combined least significant first.
    EXPECT_EQ(reader.payload()[0] | reader.payload()[1] << 8 | reader.payload()[2] << 16, 1000000);
    const std::size_t before = p.clockToggles();
    p.runFor(1000);  // 1 ms: 2000 toggles at 1 MHz
    // The tolerance allows an edge falling just outside the 1 ms window at either end.
    EXPECT_NEAR(static_cast<double>(p.clockToggles() - before), 2000.0, 2.0);
}

}  // namespace
}  // namespace zqf::sim
