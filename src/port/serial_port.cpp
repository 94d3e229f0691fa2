#include "port/serial_port.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "firmware/protocol.h"
#include "port/parallel_cable.h"
#include "port/port_messages.h"

namespace zqf {
namespace {

constexpr int kBaud = static_cast<int>(zqfprog::kBaudRate);
// More bytes than this without a whole answer frame is not the programmer talking.
constexpr std::size_t kMostBytesPerAnswer = 256;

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

bool isIdentity(const std::vector<std::uint8_t>& payload) {
    const std::string_view name(zqfprog::kIdentity, zqfprog::kIdentityLength);
    return payload.size() == name.size() + 1 &&
           std::equal(name.begin(), name.end(), payload.begin());
}

}  // namespace

SerialPortWriter::SerialPortWriter(SerialSystem& system, std::string device, SerialTiming timing)
    : m_system(system), m_device(std::move(device)), m_timing(timing) {}

std::optional<PortFailure> SerialPortWriter::begin() {
    end();
    if (m_device != kAutoSerial) return connect(m_device);
    std::vector<std::string> tried, refused;
    for (const std::string& port : m_system.ports()) {
        tried.push_back(port);
        const auto failure = connect(port);
        if (!failure) return std::nullopt;
        if (failure->nothingSent) refused.push_back(port);  // see connect()
    }
    return PortFailure{noProgrammerFound(tried, refused)};
}

// A port that could not be opened for lack of permission comes back marked nothingSent, so
// the search can name the remedy.
std::optional<PortFailure> SerialPortWriter::connect(const std::string& device) {
    SerialOpen opened = m_system.open(device, kBaud);
    if (!opened.link)
        return PortFailure{serialOpenFailure(device, opened.error),
                           opened.error == EACCES || opened.error == EPERM};
    m_link = std::move(opened.link);
    m_connected = device;
    if (auto failure = identify()) {
        end();
        failure->message += std::string(kNothingSent);
        failure->nothingSent = false;
        return failure;
    }
    return std::nullopt;
}

std::optional<PortFailure> SerialPortWriter::identify() {
    Answer answer;
    for (int i = 0; i < m_timing.identifyTries; ++i) {
        answer = command(zqfprog::kIdentify, {}, m_timing.identifyMs);
        if (!answer.timedOut) break;
    }
    if (answer.failure) return answer.failure;
    if (!isIdentity(answer.payload))
        return PortFailure{programmerBadAnswer(m_connected, "it does not identify as one")};
    if (const int version = answer.payload.back(); version != zqfprog::kVersion)
        return PortFailure{programmerBadAnswer(
            m_connected, "it speaks protocol version " + std::to_string(version) +
                             ", this program version " + std::to_string(zqfprog::kVersion))};
    return std::nullopt;
}

SerialPortWriter::Answer SerialPortWriter::command(std::uint8_t code,
                                                   const std::vector<std::uint8_t>& payload,
                                                   int answerMs) {
    std::uint8_t frame[zqfprog::kMaxFrame];
    const std::uint8_t n = zqfprog::encodeFrame(zqfprog::kRequestSync, code, payload.data(),
                                                static_cast<std::uint8_t>(payload.size()), frame);
    if (const int r = m_link->write(frame, n); r < 0)
        return {PortFailure{writeFailure(target(), -r)}, {}, false};
    return readAnswer(answerMs);
}

SerialPortWriter::Answer SerialPortWriter::readAnswer(int answerMs) {
    zqfprog::FrameReader reader(zqfprog::kAnswerSync);
    std::uint8_t buffer[32];
    for (std::size_t seen = 0; seen < kMostBytesPerAnswer;) {
        const int n = m_link->read(buffer, sizeof buffer, answerMs);
        if (n < 0)
            return {PortFailure{programmerBadAnswer(
                        m_connected, "reading failed: " + std::string(std::strerror(-n)))},
                    {},
                    false};
        if (n == 0) return {PortFailure{programmerTimeout(m_connected)}, {}, true};
        for (int i = 0; i < n; ++i, ++seen) {
            switch (reader.feed(buffer[i])) {
                case zqfprog::FrameReader::kNothing:
                    continue;
                case zqfprog::FrameReader::kCorrupt:
                    return {
                        PortFailure{programmerBadAnswer(m_connected, "damaged answer")}, {}, false};
                case zqfprog::FrameReader::kTooLong:
                    return {PortFailure{programmerBadAnswer(m_connected, "answer too long")},
                            {},
                            false};
                case zqfprog::FrameReader::kFrame:
                    break;
            }
            if (reader.code() != zqfprog::kOk)
                return {
                    PortFailure{programmerRefused(m_connected, reader.code()), true}, {}, false};
            return {std::nullopt, {reader.payload(), reader.payload() + reader.length()}, false};
        }
    }
    return {PortFailure{programmerBadAnswer(m_connected, "no answer frame")}, {}, false};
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
        return command(zqfprog::kProgram, {program->begin(), program->end()}, m_timing.answerMs)
            .failure;
    // The protocol's lines byte has the cable's bit layout.
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        auto failure =
            command(zqfprog::kSetLines, {parallelDataByte(m_pending[i])}, m_timing.answerMs)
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
