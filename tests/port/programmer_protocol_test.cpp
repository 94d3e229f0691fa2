// The firmware's protocol logic, compiled for the host: framing, every status, and what the
// hardware is asked to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/protocol.h"

namespace zqfprog {
namespace {

// Logs each hardware call as text. setClock reports half the rate asked for, so the clock answer
// must carry the hardware's rate rather than the request.
struct FakeHardware : Hardware {
    std::vector<std::string> calls;
    void setLines(uint8_t chip, uint8_t lines) override {
        calls.push_back("chip " + std::to_string(chip) + " lines " + std::to_string(lines));
    }
    void strobe(uint8_t chip, uint8_t address, uint8_t data) override {
        calls.push_back("chip " + std::to_string(chip) + " strobe " + std::to_string(address) +
                        " " + std::to_string(data));
    }
    uint32_t setClock(uint32_t hz) override {
        calls.push_back("clock " + std::to_string(hz));
        return hz / 2;
    }
};

using Bytes = std::vector<uint8_t>;

Bytes frame(uint8_t sync, uint8_t code, const Bytes& payload) {
    uint8_t out[kMaxFrame];
    // encodeFrame writes into a buffer of kMaxFrame bytes and returns how many it used.
    const uint8_t n = encodeFrame(sync, code, payload.data(), uint8_t(payload.size()), out);
    return Bytes(out, out + n);
}

// Feeds bytes to a programmer and collects every answer.
Bytes run(Programmer& p, const Bytes& in) {
    Bytes answers;
    uint8_t answer[kMaxFrame];
    for (const uint8_t b : in)
        if (const uint8_t n = p.feed(b, answer)) answers.insert(answers.end(), answer, answer + n);
    return answers;
}

Bytes ok(const Bytes& payload = {}) { return frame(kAnswerSync, kOk, payload); }
// A refusal is an answer frame whose code byte is the status, carrying only the version 2 echo as
// its payload.
Bytes status(Status s, const Bytes& echo = {}) { return frame(kAnswerSync, s, echo); }
Bytes with(Bytes front, const Bytes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

TEST(ProgrammerProtocol, Crc8IsTheStandardPolynomial7) {
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(crc8(check, 9), 0xF4);  // the published check value of CRC-8/SMBUS
}

// Version 1 requests carry the arguments alone; version 2 ones a sequence number first (and a
// chip index where WR is driven), which the answer echoes with the command.
TEST(ProgrammerProtocol, EachCommandDoesItsWorkAndAnswersOkInBothVersions) {
    struct Case {
        const char* name;
        Bytes request;
        Bytes answer;
        std::vector<std::string> calls;
    };
    Bytes program(16);
    // Data values 0 to 3 fit the two data lines; a value of 4 is refused further down.
    for (uint8_t a = 0; a < 16; ++a) program[a] = uint8_t(a % 4);
    const auto strobes = [](int chip) {
        std::vector<std::string> calls;
        for (int a = 0; a < 16; ++a)
            calls.push_back("chip " + std::to_string(chip) + " strobe " + std::to_string(a) + " " +
                            std::to_string(a % 4));
        return calls;
    };
    const Bytes identity = {'Z', 'Q', 'F', 'P', 'R', 'O', 'G'};
    const Case cases[] = {
        {"identify, version 1", frame(kRequestSync, kIdentify, {}), ok(with(identity, {1})), {}},
        {"lines, version 1", frame(kRequestSync, kSetLines, {0x55}), ok(), {"chip 0 lines 85"}},
        {"program, version 1", frame(kRequestSync, kProgram, program), ok(), strobes(0)},
        {"clock, version 1",
         frame(kRequestSync, kClock, {0x40, 0x42, 0x0F, 0x00}),
         ok({0x20, 0xA1, 0x07, 0x00}),
         {"clock 1000000"}},
        {"identify, version 2",
         frame(kRequestSync, kIdentify, {0xA5}),
         ok(with({0xA5, kIdentify}, with(identity, {2}))),
         {}},
        {"lines of chip 2, version 2",
         frame(kRequestSync, kSetLines, {7, 1, 0x54}),
         ok({7, kSetLines}),
         {"chip 1 lines 84"}},
        {"program of chip 4, version 2", frame(kRequestSync, kProgram, with({0, 3}, program)),
         ok({0, kProgram}), strobes(3)},
        {"clock, version 2",
         frame(kRequestSync, kClock, {0xFF, 0x40, 0x42, 0x0F, 0x00}),
         ok({0xFF, kClock, 0x20, 0xA1, 0x07, 0x00}),
         {"clock 1000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHardware hw;
        Programmer p(hw);
        EXPECT_EQ(run(p, c.request), c.answer);
        EXPECT_EQ(hw.calls, c.calls);
    }
}

TEST(ProgrammerProtocol, FaultyRequestsGetTheirStatusAndTouchNothing) {
    Bytes corrupted = frame(kRequestSync, kSetLines, {0x01});
    // Byte 3 is the first payload byte, after sync, code and length. Flipping one of its bits
    // breaks the CRC.
    corrupted[3] ^= 0x10;
    Bytes badData(16, 0);
    badData[9] = 4;
    struct Case {
        const char* name;
        Bytes request;
        Bytes answer;
    };
    const Case cases[] = {
        {"a damaged byte", corrupted, status(kBadChecksum)},
        {"program with 15 bytes", frame(kRequestSync, kProgram, Bytes(15, 0)), status(kBadLength)},
        {"program with 17 bytes", frame(kRequestSync, kProgram, Bytes(17, 0)), status(kBadLength)},
        {"identify with 2 bytes", frame(kRequestSync, kIdentify, {1, 2}), status(kBadLength)},
        {"a length beyond 18", {kRequestSync, kProgram, 19}, status(kBadLength)},
        {"an unknown command", frame(kRequestSync, 'X', {}), status(kUnknownCommand)},
        {"bit 7 in the lines", frame(kRequestSync, kSetLines, {0x80}), status(kBadValue)},
        {"data 4 in a program", frame(kRequestSync, kProgram, badData), status(kBadValue)},
        {"bit 7 in the lines, version 2", frame(kRequestSync, kSetLines, {9, 0, 0x81}),
         status(kBadValue, {9, kSetLines})},
        {"data 4 in a program, version 2", frame(kRequestSync, kProgram, with({9, 0}, badData)),
         status(kBadValue, {9, kProgram})},
        {"chip 5 in a program", frame(kRequestSync, kProgram, with({9, 4}, Bytes(16, 0))),
         status(kBadValue, {9, kProgram})},
        {"chip 5 in the lines", frame(kRequestSync, kSetLines, {9, 4, 1}),
         status(kBadValue, {9, kSetLines})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHardware hw;
        Programmer p(hw);
        EXPECT_EQ(run(p, c.request), c.answer);
        // No fault may reach the hardware.
        EXPECT_TRUE(hw.calls.empty());
        // The next request is understood again.
        EXPECT_EQ(run(p, frame(kRequestSync, kSetLines, {1})), ok());
    }
}

TEST(ProgrammerProtocol, NoiseBeforeARequestAndAnAbandonedRequestAreForgotten) {
    FakeHardware hw;
    Programmer p(hw);
    // Bytes before a sync byte are dropped without an answer.
    EXPECT_TRUE(run(p, {0x00, 0xFF, 0x13}).empty());
    // A program header announcing 16 bytes, followed by only two of them, leaves the programmer
    // mid-frame.
    EXPECT_TRUE(run(p, {kRequestSync, kProgram, 16, 1, 2}).empty());
    EXPECT_TRUE(p.inFrame());
    // timeout() drops the partial frame, so the next sync starts a new request.
    p.timeout();  // the silence after a lost byte
    EXPECT_EQ(run(p, frame(kRequestSync, kSetLines, {3})), ok());
    EXPECT_EQ(hw.calls, std::vector<std::string>{"chip 0 lines 3"});
}

// All cases fit rate = 16 MHz / (2 · prescaler · (top + 1)), with index 1 as prescaler 1, index 2
// as 8 and index 4 as 256. Index 0 with rate 0 means the clock is off.
TEST(ProgrammerProtocol, ClockSettingPicksTheNearestDivisor) {
    struct Case {
        uint32_t hz;
        ClockSetting expected;
    };
    const Case cases[] = {
        {0, {0, 0, 0}},
        {1000000, {1, 7, 1000000}},
        {8000000, {1, 0, 8000000}},
        {20000000, {1, 0, 8000000}},  // the fastest the timer toggles
        {3000000, {1, 2, 2666666}},   // 16 MHz / 6 is nearer than / 4
        {100, {2, 9999, 100}},        // beyond 16 bits with no prescaler
        {1, {4, 31249, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        const ClockSetting s = clockSetting(c.hz, 16000000);
        EXPECT_EQ(s.prescalerIndex, c.expected.prescalerIndex);
        EXPECT_EQ(s.top, c.expected.top);
        EXPECT_EQ(s.actualHz, c.expected.actualHz);
    }
}

}  // namespace
}  // namespace zqfprog
