#include "protocol.h"

namespace zqfprog {
namespace {

uint32_t readLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeLe32(uint32_t v, uint8_t* p) {
    for (uint8_t i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// The length each command must carry.
int expectedLength(uint8_t code) {
    switch (code) {
        case kIdentify:
            return 0;
        case kSetLines:
            return 1;
        case kProgram:
            return kAddressCount;
        case kClock:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

uint8_t crc8(const uint8_t* data, uint8_t count, uint8_t crc) {
    for (uint8_t i = 0; i < count; ++i) {
        crc = uint8_t(crc ^ data[i]);
        for (uint8_t bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? uint8_t((crc << 1) ^ 0x07) : uint8_t(crc << 1);
    }
    return crc;
}

uint8_t encodeFrame(uint8_t sync, uint8_t code, const uint8_t* payload, uint8_t length,
                    uint8_t* out) {
    if (length > kMaxPayload) return 0;
    out[0] = sync;
    out[1] = code;
    out[2] = length;
    for (uint8_t i = 0; i < length; ++i) out[3 + i] = payload[i];
    out[3 + length] = crc8(out + 1, uint8_t(length + 2));
    return uint8_t(length + 4);
}

FrameReader::Result FrameReader::feed(uint8_t byte) {
    switch (m_state) {
        case kWaitSync:
            if (byte == m_sync) m_state = kWaitCode;
            return kNothing;
        case kWaitCode:
            m_code = byte;
            m_state = kWaitLength;
            return kNothing;
        case kWaitLength:
            if (byte > kMaxPayload) {
                m_state = kWaitSync;
                return kTooLong;
            }
            m_length = byte;
            m_received = 0;
            m_state = byte == 0 ? kWaitCrc : kWaitPayload;
            return kNothing;
        case kWaitPayload:
            m_payload[m_received++] = byte;
            if (m_received == m_length) m_state = kWaitCrc;
            return kNothing;
        case kWaitCrc:
            break;
    }
    m_state = kWaitSync;
    const uint8_t header[2] = {m_code, m_length};
    return crc8(m_payload, m_length, crc8(header, 2)) == byte ? kFrame : kCorrupt;
}

uint8_t Programmer::feed(uint8_t byte, uint8_t* answer) {
    switch (m_reader.feed(byte)) {
        case FrameReader::kNothing:
            return 0;
        case FrameReader::kCorrupt:
            return encodeFrame(kAnswerSync, kBadChecksum, nullptr, 0, answer);
        case FrameReader::kTooLong:
            return encodeFrame(kAnswerSync, kBadLength, nullptr, 0, answer);
        case FrameReader::kFrame:
            break;
    }
    return execute(answer);
}

uint8_t Programmer::execute(uint8_t* answer) {
    const uint8_t code = m_reader.code();
    const uint8_t* p = m_reader.payload();
    const int expected = expectedLength(code);
    if (expected < 0) return encodeFrame(kAnswerSync, kUnknownCommand, nullptr, 0, answer);
    if (expected != m_reader.length())
        return encodeFrame(kAnswerSync, kBadLength, nullptr, 0, answer);
    uint8_t reply[kIdentityLength + 1];
    uint8_t replyLength = 0;
    switch (code) {
        case kIdentify:
            for (uint8_t i = 0; i < kIdentityLength; ++i) reply[i] = uint8_t(kIdentity[i]);
            reply[kIdentityLength] = kVersion;
            replyLength = kIdentityLength + 1;
            break;
        case kSetLines:
            if (p[0] & 0x80) return encodeFrame(kAnswerSync, kBadValue, nullptr, 0, answer);
            m_hardware.setLines(p[0]);
            break;
        case kProgram:
            // Checked whole before the first strobe, so a refused program leaves the chip alone.
            for (uint8_t a = 0; a < kAddressCount; ++a)
                if (p[a] > 3) return encodeFrame(kAnswerSync, kBadValue, nullptr, 0, answer);
            for (uint8_t a = 0; a < kAddressCount; ++a) m_hardware.strobe(a, p[a]);
            break;
        default:  // kClock
            writeLe32(m_hardware.setClock(readLe32(p)), reply);
            replyLength = 4;
            break;
    }
    return encodeFrame(kAnswerSync, kOk, reply, replyLength, answer);
}

ClockSetting clockSetting(uint32_t hz, uint32_t cpuHz) {
    if (hz == 0) return {0, 0, 0};
    const uint16_t prescalers[] = {1, 8, 64, 256, 1024};
    for (uint8_t i = 0; i < 5; ++i) {
        const uint64_t perPeriod = 2ULL * prescalers[i] * hz;
        // The nearest whole divisor (top + 1) of the timer clock.
        const uint64_t divisor = (cpuHz + perPeriod / 2) / perPeriod;
        if (divisor == 0) return {1, 0, cpuHz / 2};  // faster than the timer can toggle
        if (divisor <= 65536ULL)
            return {uint8_t(i + 1), uint16_t(divisor - 1),
                    uint32_t(cpuHz / (2ULL * prescalers[i] * divisor))};
    }
    return {5, 65535, uint32_t(cpuHz / (2ULL * 1024 * 65536))};
}

}  // namespace zqfprog
