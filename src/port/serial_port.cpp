#include "port/serial_port.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "port/parallel_cable.h"
#include "port/port_messages.h"

namespace zqf {
namespace {

constexpr int kBaud = static_cast<int>(zqfprog::kBaudRate);
// More bytes than this without a whole answer frame is not the programmer talking.
constexpr std::size_t kMostBytesPerAnswer = 256;
// Input waiting before a request answers none of it; past this much, the device is chattering
// and the answer's deadline ends the command.
constexpr std::size_t kMostStaleBytes = 1024;

// The data of the 16 addresses when `writes` strobe addresses 0 to 15 in order, each as
// Send does (lines, the same with WR low, the lines again).
std::optional<std::array<std::uint8_t, 16>> asProgram(const std::vector<ChipLines>& writes) {
    std::array<std::uint8_t, 16> data{};
    if (writes.size() != 3 * data.size()) return std::nullopt;
    for (std::size_t a = 0; a < data.size(); ++a) {
        const ChipLines& rest = writes[3 * a];
        ChipLines low = rest;
        low.wr = false;
        if (rest.a != a || !rest.wr || writes[3 * a + 1] != low || writes[3 * a + 2] != rest)
            return std::nullopt;
        data[a] = static_cast<std::uint8_t>(int(rest.d0) | int(rest.d1) << 1);
    }
    return data;
}

bool isIdentity(const std::vector<std::uint8_t>& results) {
    const std::string_view name(zqfprog::kIdentity, zqfprog::kIdentityLength);
    return results.size() == name.size() + 1 &&
           std::equal(name.begin(), name.end(), results.begin());
}

std::string commandName(std::uint8_t code) {
    switch (code) {
        case zqfprog::kIdentify:
            return "identify";
        case zqfprog::kSetLines:
            return "set-lines";
        case zqfprog::kProgram:
            return "program";
        case zqfprog::kClock:
            return "clock";
        default:
            return "unknown";
    }
}

std::string duration(int ms) {
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// Sequence numbers start where the clock says, so that a late answer to an earlier session
// on the same port is unlikely to carry one this session expects.
std::uint8_t firstSequence() {
    return static_cast<std::uint8_t>(std::chrono::steady_clock::now().time_since_epoch().count() >>
                                     10);
}

}  // namespace

SerialPortWriter::SerialPortWriter(SerialSystem& system, std::string device, SerialTiming timing,
                                   int chip)
    : m_system(system),
      m_device(std::move(device)),
      m_timing(timing),
      m_chip(chip),
      m_sequence(firstSequence()) {}

std::optional<PortFailure> SerialPortWriter::begin() {
    end();
    if (m_chip < 1 || m_chip > kChips) return PortFailure{programmerNoSuchChip(m_chip, kChips)};
    if (m_device != kAutoSerial) return connect(m_device).failure;
    std::vector<std::string> tried, refused;
    for (const std::string& port : m_system.ports()) {
        tried.push_back(port);
        const Connection c = connect(port);
        // A programmer that cannot do what is asked says why better than "none found".
        if (!c.failure || c.programmer) return c.failure;
        if (c.failure->nothingSent) refused.push_back(port);  // see connect()
    }
    return PortFailure{noProgrammerFound(tried, refused)};
}

// A port that could not be opened for lack of permission comes back marked nothingSent, so
// the search can name the remedy.
SerialPortWriter::Connection SerialPortWriter::connect(const std::string& device) {
    SerialOpen opened = m_system.open(device, kBaud);
    if (!opened.link)
        return {PortFailure{serialOpenFailure(device, opened.error),
                            opened.error == EACCES || opened.error == EPERM}};
    m_link = std::move(opened.link);
    m_connected = device;
    Connection c = identify();
    if (c.failure) {
        end();
        c.failure->message += std::string(kNothingSent);
        c.failure->nothingSent = false;
    }
    return c;
}

// Asks in version 2 first; version 1 firmware refuses that request's length, and is then
// asked in its own version.
SerialPortWriter::Connection SerialPortWriter::identify() {
    m_identifySequences.clear();
    Answer answer;
    int version = 0;
    for (int i = 0; i < m_timing.identifyTries && version == 0; ++i) {
        answer = command(zqfprog::kIdentify, {}, 2, m_timing.identifyMs);
        if (answer.timedOut) continue;
        if (answer.refusal != zqfprog::kBadLength) {
            version = 2;
            break;
        }
        answer = command(zqfprog::kIdentify, {}, 1, m_timing.identifyMs);
        if (!answer.timedOut) version = 1;
    }
    if (answer.failure) return {answer.failure};
    if (!isIdentity(answer.results))
        return {PortFailure{programmerBadAnswer(m_connected, "it does not identify as one")}};
    if (const int spoken = answer.results.back(); spoken != version)
        return {PortFailure{programmerBadAnswer(
                    m_connected, "it speaks protocol version " + std::to_string(spoken) +
                                     ", this program versions 1 and " +
                                     std::to_string(zqfprog::kVersion))},
                true};
    m_version = version;
    if (m_chip > 1 && m_version < 2)
        return {PortFailure{programmerOnlyChipOne(m_connected, m_chip)}, true};
    return {std::nullopt, true};
}

SerialPortWriter::Answer SerialPortWriter::command(std::uint8_t code,
                                                   const std::vector<std::uint8_t>& args,
                                                   int version, int gapMs) {
    zqfprog::CommandForm form{};
    zqfprog::commandForm(code, form);
    Expected expected{code, {}, form.resultLength};
    std::vector<std::uint8_t> payload;
    if (version >= 2) {
        const std::uint8_t sequence = m_sequence++;
        payload.push_back(sequence);
        if (code == zqfprog::kSetLines || code == zqfprog::kProgram)
            payload.push_back(static_cast<std::uint8_t>(m_chip - 1));
        // Any identify of this connection may be answered late: each shows the programmer.
        if (code == zqfprog::kIdentify) {
            m_identifySequences.push_back(sequence);
            expected.sequences = m_identifySequences;
        } else {
            expected.sequences = {sequence};
        }
    } else if (code == zqfprog::kIdentify) {
        // Version 1 firmware knows this request's length, so a bad length answers one of the
        // version 2 identify requests before it.
        expected.staleStatus = zqfprog::kBadLength;
    }
    payload.insert(payload.end(), args.begin(), args.end());
    std::uint8_t frame[zqfprog::kMaxFrame];
    const std::uint8_t n = zqfprog::encodeFrame(zqfprog::kRequestSync, code, payload.data(),
                                                static_cast<std::uint8_t>(payload.size()), frame);
    dropStaleInput();
    if (const int r = m_link->write(frame, n); r < 0)
        return {PortFailure{writeFailure(target(), -r)}};
    return readAnswer(expected, gapMs);
}

// Whatever is waiting before a request answers an earlier one (late, or a second time), or is
// noise: read now, it could only be mistaken for this request's answer.
void SerialPortWriter::dropStaleInput() {
    std::uint8_t buffer[64];
    for (std::size_t dropped = 0; dropped < kMostStaleBytes;) {
        const int n = m_link->read(buffer, sizeof buffer, 0);
        if (n <= 0) return;
        dropped += static_cast<std::size_t>(n);
    }
}

SerialPortWriter::Verdict SerialPortWriter::judge(const Expected& expected,
                                                  const zqfprog::FrameReader& frame) {
    const std::uint8_t status = frame.code();
    const std::uint8_t length = frame.length();
    const std::uint8_t* p = frame.payload();
    if (expected.sequences.empty()) {  // version 1: only the shape tells
        if (status == zqfprog::kOk)
            return length == expected.resultLength ? Verdict::Ours : Verdict::Stale;
        return length == 0 && status != expected.staleStatus ? Verdict::Ours : Verdict::Stale;
    }
    if (length < 2) {
        // A request the firmware could not read (damaged, or not known to it) is refused
        // without its sequence number: taken as this one's, a refusal is never a success.
        return status != zqfprog::kOk && length == 0 ? Verdict::Ours : Verdict::Stale;
    }
    const auto& s = expected.sequences;
    if (std::find(s.begin(), s.end(), p[0]) == s.end()) return Verdict::Stale;
    if (p[1] != expected.code) return Verdict::Misfit;
    if (status != zqfprog::kOk) return length == 2 ? Verdict::Ours : Verdict::Misfit;
    return length - 2 == expected.resultLength ? Verdict::Ours : Verdict::Misfit;
}

// An answer that carries this request's sequence number but not the shape of its answer.
std::string SerialPortWriter::misfit(const Expected& expected, const zqfprog::FrameReader& frame) {
    const std::string command = "the " + commandName(expected.code) + " command";
    if (frame.payload()[1] != expected.code)
        return "an answer for the " + commandName(frame.payload()[1]) + " command to " + command;
    if (frame.code() != zqfprog::kOk)
        return "a refusal of " + command + " carrying " + std::to_string(frame.length() - 2) +
               " bytes more";
    return "an OK to " + command + " with " + std::to_string(frame.length() - 2) +
           " result bytes, where it has " + std::to_string(expected.resultLength);
}

SerialPortWriter::Answer SerialPortWriter::readAnswer(const Expected& expected, int gapMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timing.commandMs);
    const std::string command = "the " + commandName(expected.code) + " command";
    const auto bad = [&](const std::string& what) {
        return Answer{PortFailure{programmerBadAnswer(m_connected, what)}};
    };
    zqfprog::FrameReader reader(zqfprog::kAnswerSync);
    std::uint8_t buffer[32];
    std::size_t seen = 0, stale = 0;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const bool deadlinePassed = left <= 0;
        const int wait = static_cast<int>(std::min<long long>(gapMs, left));
        const int n = deadlinePassed ? 0 : m_link->read(buffer, sizeof buffer, wait);
        if (n < 0) return bad("reading failed: " + std::string(std::strerror(-n)));
        if (n == 0) {
            if (seen > 0 && (deadlinePassed || wait < gapMs))
                return bad("no whole answer to " + command + " within " +
                           duration(m_timing.commandMs) + ": " + std::to_string(seen) +
                           " bytes came that made none");
            Answer a =
                stale == 0
                    ? Answer{PortFailure{programmerTimeout(m_connected)}}
                    : bad(std::to_string(stale) + " answers to other commands, none to " + command);
            a.timedOut = true;
            return a;
        }
        for (int i = 0; i < n; ++i, ++seen) {
            switch (reader.feed(buffer[i])) {
                case zqfprog::FrameReader::kNothing:
                    continue;
                case zqfprog::FrameReader::kCorrupt:
                    return bad("damaged answer");
                case zqfprog::FrameReader::kTooLong:
                    return bad("answer too long");
                case zqfprog::FrameReader::kFrame:
                    break;
            }
            switch (judge(expected, reader)) {
                case Verdict::Stale:
                    ++stale;
                    continue;
                case Verdict::Misfit:
                    return bad(misfit(expected, reader));
                case Verdict::Ours:
                    break;
            }
            const std::uint8_t skip = expected.sequences.empty() ? 0 : 2;
            if (reader.code() != zqfprog::kOk)
                return {PortFailure{programmerRefused(m_connected, reader.code()), true},
                        {},
                        reader.code()};
            return {std::nullopt, {reader.payload() + skip, reader.payload() + reader.length()}};
        }
        if (seen >= kMostBytesPerAnswer) return bad("no answer frame");
    }
}

std::optional<PortFailure> SerialPortWriter::write(const ChipLines& lines) {
    if (!m_link) return PortFailure{writeFailure(target(), EBADF)};
    if (lines.a > 0xF) return PortFailure{writeFailure(target(), EINVAL)};
    m_pending.push_back(lines);
    return std::nullopt;
}

std::optional<PortFailure> SerialPortWriter::finish() {
    if (!m_link)
        return m_pending.empty() ? std::nullopt
                                 : std::optional{PortFailure{writeFailure(target(), EBADF)}};
    auto failure = sendBuffered();
    m_pending.clear();
    return failure;
}

std::optional<PortFailure> SerialPortWriter::sendBuffered() {
    if (const auto program = asProgram(m_pending))
        return command(zqfprog::kProgram, {program->begin(), program->end()}, m_version,
                       m_timing.answerMs)
            .failure;
    // The protocol's lines byte has the cable's bit layout.
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        auto failure = command(zqfprog::kSetLines, {parallelDataByte(m_pending[i])}, m_version,
                               m_timing.answerMs)
                           .failure;
        if (failure) {
            failure->nothingSent = failure->nothingSent && i == 0;
            return failure;
        }
    }
    return std::nullopt;
}

void SerialPortWriter::end() {
    m_link.reset();
    m_pending.clear();
    m_connected.clear();
    m_version = 0;
}

std::string SerialPortWriter::target() const {
    const std::string& port = m_connected.empty() ? m_device : m_connected;
    return port == kAutoSerial ? "the programmer" : "the programmer on " + port;
}

std::vector<std::string> SerialPortWriter::findProgrammers(SerialSystem& system,
                                                           SerialTiming timing) {
    std::vector<std::string> found;
    for (const std::string& port : system.ports()) {
        SerialPortWriter writer(system, port, timing);
        if (!writer.begin()) found.push_back(port);
    }
    return found;
}

}  // namespace zqf
