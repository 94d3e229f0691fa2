// The programmer's serial protocol, versions 1 and 2: framing, commands, answers and the
// command logic. Plain C++ without the standard library, so the same code runs on the ATmega328P
// and in the host's tests and serial back end. PROTOCOL.md describes it for other implementers.
#pragma once

#include <stdint.h>

namespace zqfprog {

// Version 2 requests start their payload with a sequence number, which the answer echoes with
// the command, and carry a chip index where they drive WR. The firmware serves both versions:
// the length of a request tells which it is.
constexpr uint8_t kVersion = 2;
constexpr uint8_t kRequestSync = 0xA5;          // first byte of every request
constexpr uint8_t kAnswerSync = 0x5A;           // first byte of every answer
constexpr uint8_t kMaxPayload = 18;             // a version 2 program: sequence, chip, 16 values
constexpr uint8_t kMaxFrame = kMaxPayload + 4;  // sync, code, length, payload, CRC
constexpr uint8_t kAddressCount = 16;
// Chips in a cascade, each with its own WR line; index 0 is chip 1, the only one of version 1.
constexpr uint8_t kChipCount = 4;
// The identify answer's payload: this name, then the protocol version.
constexpr char kIdentity[] = "ZQFPROG";
constexpr uint8_t kIdentityLength = sizeof kIdentity - 1;
constexpr uint32_t kBaudRate = 38400;
// A request whose bytes stop for this long is dropped, so a lost byte costs one command.
constexpr uint16_t kInterByteTimeoutMs = 50;

// The arguments of each command; a version 2 request puts the sequence number (and for
// kSetLines and kProgram the chip index) before them, its OK answer the sequence number and
// the command before its results.
enum Command : uint8_t {
    kIdentify = 'I',  // no arguments; answers kIdentity and the version of the request
    kSetLines = 'L',  // 1 byte: bit 0 WR, 1 D0, 2 D1, 3-6 A0-A3, bit 7 0
    kProgram = 'P',   // 16 bytes: the data (0 to 3) for addresses 0 to 15, each strobed in turn
    kClock = 'C',     // 4 bytes: clock output in Hz, little-endian, 0 = off; answers the real Hz
};

// The payload lengths of a command in each version, and the length of its OK's results;
// false for an unknown command.
struct CommandForm {
    uint8_t v1Length, v2Length, resultLength;
};
bool commandForm(uint8_t code, CommandForm& form);

enum Status : uint8_t {
    kOk = 0,
    kBadChecksum = 1,
    kBadLength = 2,
    kUnknownCommand = 3,
    kBadValue = 4,
};

// CRC-8, polynomial 0x07, initial value 0, over code, length and payload.
uint8_t crc8(const uint8_t* data, uint8_t count, uint8_t crc = 0);

// Writes a frame (sync, code, length, payload, CRC) into `out` (kMaxFrame bytes); returns its
// length, or 0 when the payload is too long.
uint8_t encodeFrame(uint8_t sync, uint8_t code, const uint8_t* payload, uint8_t length,
                    uint8_t* out);

// Reassembles frames that start with `sync`, a byte at a time.
class FrameReader {
   public:
    enum Result : uint8_t { kNothing, kFrame, kCorrupt, kTooLong };

    explicit FrameReader(uint8_t sync) : m_sync(sync) {}
    // kFrame: code(), length() and payload() hold a frame whose CRC matched. kCorrupt: a whole
    // frame whose CRC did not. kTooLong: a length beyond kMaxPayload; the frame is dropped.
    Result feed(uint8_t byte);
    // Forgets a partial frame (after kInterByteTimeoutMs of silence, or a reset).
    void reset() { m_state = kWaitSync; }
    bool inFrame() const { return m_state != kWaitSync; }

    uint8_t code() const { return m_code; }
    uint8_t length() const { return m_length; }
    const uint8_t* payload() const { return m_payload; }

   private:
    enum State : uint8_t { kWaitSync, kWaitCode, kWaitLength, kWaitPayload, kWaitCrc };
    uint8_t m_sync;
    State m_state = kWaitSync;
    uint8_t m_code = 0, m_length = 0, m_received = 0;
    uint8_t m_payload[kMaxPayload] = {};
};

// What the programmer drives. `chip` is below kChipCount; every other chip's WR stays high.
class Hardware {
   public:
    // All seven lines of `chip` at once (bit layout of kSetLines).
    virtual void setLines(uint8_t chip, uint8_t lines) = 0;
    // Presents `data` at `address`, pulses the chip's WR low and returns it high with the
    // chip's timing.
    virtual void strobe(uint8_t chip, uint8_t address, uint8_t data) = 0;
    // Starts (or with 0 stops) the clock output; returns the frequency really produced.
    virtual uint32_t setClock(uint32_t hz) = 0;

   protected:
    ~Hardware() = default;
};

// The programmer's side: requests in, answers out.
class Programmer {
   public:
    explicit Programmer(Hardware& hardware) : m_hardware(hardware), m_reader(kRequestSync) {}
    // Takes one received byte; when it completes a request (or spoils one), carries it out and
    // writes the answer into `answer` (kMaxFrame bytes), returning its length; else 0.
    uint8_t feed(uint8_t byte, uint8_t* answer);
    void timeout() { m_reader.reset(); }
    bool inFrame() const { return m_reader.inFrame(); }

   private:
    uint8_t execute(uint8_t* answer);
    Hardware& m_hardware;
    FrameReader m_reader;
};

// Timer 1 in CTC mode toggling its output: f = cpu / (2 x prescaler x (top + 1)).
struct ClockSetting {
    uint8_t prescalerIndex;  // 0 off, 1 to 5 for prescalers 1, 8, 64, 256, 1024 (the CS1 bits)
    uint16_t top;
    uint32_t actualHz;
};
ClockSetting clockSetting(uint32_t hz, uint32_t cpuHz);

}  // namespace zqfprog
