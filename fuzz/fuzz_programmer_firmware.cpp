// The firmware's side of the programmer protocol: arbitrary bytes, with silences where the
// input says, into its request reader and command logic. Its answers and what it asks of the
// hardware are compared with a model written from firmware/PROTOCOL.md alone.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/protocol.h"
#include "fuzz_check.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the name and three numbers with spaces, so the hardware's calls and the model's expected
// calls compare as plain strings; arguments not given show as 0.
std::string call(const char* what, unsigned a, unsigned b = 0, unsigned c = 0) {
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
           std::to_string(c);
}

// Keeps each call the firmware makes, in order, for comparison with the model's list once all
// input is fed.
struct RecordingHardware : zqfprog::Hardware {
    std::vector<std::string> calls;
    void setLines(std::uint8_t chip, std::uint8_t lines) override {
        calls.push_back(call("lines", chip, lines));
    }
    void strobe(std::uint8_t chip, std::uint8_t address, std::uint8_t data) override {
        calls.push_back(call("strobe", chip, address, data));
    }
    // Returns a third of the requested rate, the same hz / 3 that the model puts in its clock
    // answer, so the two answers can match.
    std::uint32_t setClock(std::uint32_t hz) override {
        calls.push_back(call("clock", hz));
        return hz / 3;
    }
};

// CRC-8 with polynomial 0x07, most significant bit first, starting from 0; for the single byte
// 0x01 it gives 0x07.
std::uint8_t crc(const Bytes& bytes) {
    std::uint8_t c = 0;
    for (const std::uint8_t b : bytes) {
        c = static_cast<std::uint8_t>(c ^ b);
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 0x80) ? static_cast<std::uint8_t>((c << 1) ^ 0x07)
                           : static_cast<std::uint8_t>(c << 1);
    }
    return c;
}

// Sync 0x5A, status, payload length, payload, then the CRC of everything after the sync byte;
// answer(2) is {0x5A, 2, 0, crc({2, 0})}.
Bytes answer(std::uint8_t status, const Bytes& payload = {}) {
    Bytes frame = {0x5A, status, static_cast<std::uint8_t>(payload.size())};
    for (const std::uint8_t b : payload) frame.push_back(b);
    frame.push_back(crc(Bytes(frame.begin() + 1, frame.end())));
    return frame;
}

// The protocol as PROTOCOL.md states it.
class Model {
   public:
    Bytes answers;
    std::vector<std::string> calls;

    // Drops any request partly read, so the next byte counts only if it is a fresh sync.
    void silence() { m_inRequest = false; }
    // Outside a request every byte but 0xA5 is ignored. Inside, the bytes are code, length,
    // payload and CRC, so a request is complete at length + 3 of them: A5 'I' 00 crc ends on its
    // fourth byte.
    void feed(std::uint8_t byte) {
        if (!m_inRequest) {
            m_inRequest = byte == 0xA5;
            m_request.clear();
            return;
        }
        m_request.push_back(byte);
        // A declared length above 18 is refused with status 2 as soon as the length byte arrives,
        // and nothing more is read for it.
        if (m_request.size() == 2 && m_request[1] > 18) {
            m_inRequest = false;
            return add(answer(2));
        }
        if (m_request.size() < 3 || m_request.size() != m_request[1] + 3u) return;
        m_inRequest = false;
        const Bytes body(m_request.begin(), m_request.end() - 1);
        // The CRC covers code, length and payload; a mismatch answers status 1 and runs nothing.
        if (crc(body) != m_request.back()) return add(answer(1));
        execute(body[0], Bytes(body.begin() + 2, body.end()));
    }

   private:
    void add(const Bytes& frame) { answers.insert(answers.end(), frame.begin(), frame.end()); }

    // v1 and v2 are the payload lengths of the two forms. Version 2 puts a sequence byte first
    // and, for 'L' and 'P', a chip byte after it, so 'L' takes 1 or 3 bytes. Unknown codes answer
    // 3.
    void execute(std::uint8_t code, Bytes p) {
        std::size_t v1 = 0, v2 = 0;
        switch (code) {
            case 'I':
                v1 = 0, v2 = 1;
                break;
            case 'L':
                v1 = 1, v2 = 3;
                break;
            case 'P':
                v1 = 16, v2 = 18;
                break;
            case 'C':
                v1 = 4, v2 = 5;
                break;
            default:
                return add(answer(3));
        }
        if (p.size() != v1 && p.size() != v2) return add(answer(2));
        Bytes out;
        unsigned chip = 0;
        const bool version2 = p.size() == v2;
        if (version2) {
            // A version 2 answer starts by echoing the sequence byte and the code, and it keeps
            // that echo even when refused with status 4.
            out = {p[0], code};
            p.erase(p.begin());
            if (code == 'L' || code == 'P') {
                chip = p[0];
                p.erase(p.begin());
            }
        }
        // Version 1 leaves the chip at 0. Besides a chip below 4, 'P' needs all 16 values from 0
        // to 3, and 'L' needs a line byte below 0x80.
        bool valid = chip < 4;
        for (std::size_t i = 0; code == 'P' && i < 16; ++i) valid = valid && p[i] <= 3;
        if (code == 'L') valid = valid && p[0] < 0x80;
        if (!valid) return add(answer(4, out));
        switch (code) {
            case 'I':
                out.insert(out.end(), {'Z', 'Q', 'F', 'P', 'R', 'O', 'G'});
                out.push_back(version2 ? 2 : 1);
                break;
            case 'L':
                calls.push_back(call("lines", chip, p[0]));
                break;
            case 'P':
                for (unsigned a = 0; a < 16; ++a) calls.push_back(call("strobe", chip, a, p[a]));
                break;
            default: {
                std::uint32_t hz = 0;
                // The four bytes are little-endian: 40 42 0F 00 is 1000000 Hz, answered as 333333
                // in the same byte order.
                for (int i = 3; i >= 0; --i) hz = hz << 8 | p[static_cast<std::size_t>(i)];
                calls.push_back(call("clock", hz));
                for (int i = 0; i < 4; ++i)
                    out.push_back(static_cast<std::uint8_t>(hz / 3 >> 8 * i));
                break;
            }
        }
        add(answer(0, out));
    }

    bool m_inRequest = false;
    Bytes m_request;  // after the sync byte
};

}  // namespace

// The first byte marks silences: wherever it recurs, the line falls quiet for longer than the
// request timeout instead of carrying that byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // This byte only marks silences and is never fed as data itself.
    const std::uint8_t silence = data[0];
    RecordingHardware hardware;
    zqfprog::Programmer programmer(hardware);
    Model model;
    Bytes answers;
    std::uint8_t frame[zqfprog::kMaxFrame];
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == silence) {
            programmer.timeout();
            model.silence();
            continue;
        }
        // Returns how many answer bytes this one byte made the programmer write into frame.
        const std::uint8_t n = programmer.feed(data[i], frame);
        FUZZ_CHECK(n <= zqfprog::kMaxFrame);
        answers.insert(answers.end(), frame, frame + n);
        model.feed(data[i]);
        FUZZ_CHECK(answers == model.answers);  // at once: one answer per request, when it ends
    }
    // Over the whole input, the hardware must have received exactly the model's calls, in the same
    // order.
    FUZZ_CHECK(hardware.calls == model.calls);
    return 0;
}
