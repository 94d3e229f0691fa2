// The host's side of the programmer protocol: Send (or one set-lines write) to a programmer
// whose every answer the fuzzer writes, well-formed, damaged, late, repeated or made up. The
// host may fail in any way it explains, but it reports success only after the answer that
// belongs to its last command, and "nothing was sent" only after a refusal.
#include <deque>
#include <string>
#include <vector>

#include "firmware/protocol.h"
#include "fuzz_check.h"
#include "port/serial_port.h"
#include "program/send.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Request {
    std::uint8_t code = 0;
    Bytes payload;
    bool version2 = false;
    Bytes delivered;  // what came in after it was written, up to the next request
};

// Input: operations, each a byte and its arguments, building the answers to the request last
// written; answers meant for later go out after the next request.
class FuzzLink : public SerialLink {
   public:
    FuzzLink(const std::uint8_t* data, std::size_t size, std::vector<Request>& requests)
        : m_in(data, data + size), m_requests(requests) {}

    int write(const std::uint8_t* data, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) {
            if (m_reader.feed(data[i]) != zqfprog::FrameReader::kFrame) continue;
            Request r;
            r.code = m_reader.code();
            r.payload.assign(m_reader.payload(), m_reader.payload() + m_reader.length());
            zqfprog::CommandForm form{};
            r.version2 = zqfprog::commandForm(r.code, form) && r.payload.size() == form.v2Length;
            m_requests.push_back(r);
            queue(m_later);
            m_later.clear();
            answer();
        }
        return 0;
    }
    int read(std::uint8_t* data, std::size_t count, int) override {
        std::size_t n = 0;
        for (; n < count && !m_out.empty(); ++n, m_out.pop_front()) data[n] = m_out.front();
        return static_cast<int>(n);
    }

   private:
    std::uint8_t next() {
        if (m_in.empty()) return 0;
        const std::uint8_t b = m_in.front();
        m_in.pop_front();
        return b;
    }
    void queue(const Bytes& bytes) {
        // More than the host drops before a request could reach a later request's answer: a
        // limit of the host, not a fault.
        Request& r = m_requests.back();
        const std::size_t room = 512 - std::min<std::size_t>(512, r.delivered.size());
        const std::size_t n = std::min(room, bytes.size());
        r.delivered.insert(r.delivered.end(), bytes.begin(), bytes.begin() + static_cast<long>(n));
        m_out.insert(m_out.end(), bytes.begin(), bytes.begin() + static_cast<long>(n));
    }
    void answer() {
        const Request& r = m_requests.back();
        while (!m_in.empty()) {
            const std::uint8_t op = next();
            switch (op & 3) {
                case 0: {  // raw bytes
                    Bytes raw(next() % 24u);
                    for (std::uint8_t& b : raw) b = next();
                    queue(raw);
                    break;
                }
                case 1: {  // an answer frame
                    const std::uint8_t shape = next();
                    Bytes payload;
                    if (shape & 8) {  // the version 2 echo, possibly wrong
                        const std::uint8_t seq = r.payload.empty() ? 0 : r.payload[0];
                        payload = {static_cast<std::uint8_t>(seq + ((shape & 16) ? 1 : 0)),
                                   static_cast<std::uint8_t>(r.code ^ ((shape & 32) ? 1 : 0))};
                    }
                    const std::uint8_t results = next();
                    if (shape & 128) {
                        for (const char c : std::string(zqfprog::kIdentity))
                            payload.push_back(static_cast<std::uint8_t>(c));
                        payload.push_back(results % 4u);
                    } else {
                        for (unsigned i = 0; i < results % 12u; ++i) payload.push_back(next());
                    }
                    std::uint8_t frame[zqfprog::kMaxFrame];
                    const std::uint8_t n =
                        zqfprog::encodeFrame(zqfprog::kAnswerSync, shape & 7u, payload.data(),
                                             static_cast<std::uint8_t>(payload.size()), frame);
                    const Bytes bytes(frame, frame + n);
                    if (shape & 64)
                        m_later.insert(m_later.end(), bytes.begin(), bytes.end());
                    else
                        queue(bytes);
                    break;
                }
                case 2:  // the rest answers the next request
                    return;
                default:  // damage to the last byte out
                    if (!m_out.empty() && !m_requests.back().delivered.empty()) {
                        const std::uint8_t flip = next();
                        m_out.back() ^= flip;
                        m_requests.back().delivered.back() ^= flip;
                    }
                    break;
            }
        }
    }

    std::deque<std::uint8_t> m_in;
    std::vector<Request>& m_requests;
    zqfprog::FrameReader m_reader{zqfprog::kRequestSync};
    std::deque<std::uint8_t> m_out;
    Bytes m_later;
};

struct FuzzSystem : SerialSystem {
    std::unique_ptr<SerialLink> link;
    std::vector<std::string> ports() override { return {"/dev/fuzz"}; }
    SerialOpen open(const std::string&, int) override {
        if (!link) return {nullptr, EBUSY};  // opened once only
        return {std::move(link), 0};
    }
};

// The answer frames among `bytes`, as status and payload.
std::vector<std::pair<std::uint8_t, Bytes>> frames(const Bytes& bytes) {
    std::vector<std::pair<std::uint8_t, Bytes>> found;
    zqfprog::FrameReader reader(zqfprog::kAnswerSync);
    for (const std::uint8_t b : bytes)
        if (reader.feed(b) == zqfprog::FrameReader::kFrame)
            found.push_back(
                {reader.code(), Bytes(reader.payload(), reader.payload() + reader.length())});
    return found;
}

// Whether the programmer answered `r` with OK (or, when `refusal`, refused it). A version 2
// answer echoes the sequence number and command; a refusal of a request the firmware could not
// read carries nothing.
bool answered(const Request& r, bool refusal) {
    for (const auto& [status, payload] : frames(r.delivered)) {
        if ((status != zqfprog::kOk) != refusal) continue;
        if (payload.empty() && (refusal || !r.version2)) return true;
        if (r.version2 && payload.size() == 2 && payload[0] == r.payload[0] && payload[1] == r.code)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int chip = data[0] % 6;  // 0 and 5 do not exist
    const bool linesOnly = data[1] & 1;
    std::vector<Request> requests;
    FuzzSystem system;
    system.link = std::make_unique<FuzzLink>(data + 2, size - 2, requests);
    SerialPortWriter port(system, (data[1] & 2) ? "auto" : "/dev/fuzz",
                          {.answerMs = 1, .commandMs = 2000, .identifyTries = 3, .identifyMs = 1},
                          chip);

    bool succeeded = false, nothingSent = false;
    if (linesOnly) {
        if (!port.begin()) {
            FUZZ_CHECK(!port.write({.wr = false, .d0 = true, .a = 9}));
            const auto failure = port.finish();
            succeeded = !failure;
            nothingSent = failure && failure->nothingSent;
            port.end();
        }
    } else {
        ScriptedDialogs dialogs;
        const ProgramFields fields{"1", "10", "100", "3", "5", "64"};
        const SendResult r = sendProgram(fields, port, dialogs);
        succeeded = r.status == SendStatus::Sent;
        FUZZ_CHECK(dialogs.messages().size() == (succeeded ? 0u : 1u));
        nothingSent = r.status == SendStatus::WriteFailed && r.writesMade == 0;
    }
    if (!succeeded && !nothingSent) return 0;

    // Success and "nothing was sent" are the last request's answer, to the chip asked for.
    FUZZ_CHECK(!requests.empty());
    const Request& last = requests.back();
    FUZZ_CHECK(last.code == (linesOnly ? zqfprog::kSetLines : zqfprog::kProgram));
    FUZZ_CHECK(chip >= 1 && chip <= SerialPortWriter::kChips);
    FUZZ_CHECK(last.version2 ? last.payload[1] == chip - 1 : chip == 1);
    FUZZ_CHECK(answered(last, !succeeded));
    if (succeeded && !linesOnly) {
        const Bytes program = {0, 2, 2, 0, 0, 1, 2, 1, 1, 1, 1, 0, 0, 0, 0, 1};
        FUZZ_CHECK(Bytes(last.payload.end() - 16, last.payload.end()) == program);
    }
    return 0;
}
