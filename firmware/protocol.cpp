/*
 * Requests arrive a byte at a time in FrameReader, which tracks sync, code, length, payload and
 * CRC and reports a whole frame, a bad CRC or an overlong length. Programmer::feed turns that
 * report into an error answer or a call to execute. execute tells version 1 from version 2 by the
 * payload length alone, checks every argument before touching Hardware, then encodes the OK
 * answer. commandForm is the one table of lengths that execute relies on. clockSetting picks the
 * timer prescaler and top that setClock loads.
 */
#include "protocol.h"

namespace zqfprog {
namespace {

// Least significant byte first, the order the clock command uses on the wire.
uint32_t readLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeLe32(uint32_t v, uint8_t* p) {
    for (uint8_t i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

// Example: kProgram is 16 data bytes in version 1 and 18 in version 2 (sequence and chip first).
// kIdentify's results are the 7 name bytes plus one version byte.
bool commandForm(uint8_t code, CommandForm& form) {
    switch (code) {
        case kIdentify:
            form = {0, 1, kIdentityLength + 1};
            return true;
        case kSetLines:
            form = {1, 3, 0};
            return true;
        case kProgram:
            form = {kAddressCount, kAddressCount + 2, 0};
            return true;
        case kClock:
            form = {4, 5, 4};
            return true;
        default:
            return false;
    }
}

// MSB first, no reflection, no final XOR; passing an earlier result as `crc` continues the same
// checksum over more bytes.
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
    // The sync byte stays outside the CRC, which covers code, length and payload in that order.
    out[3 + length] = crc8(out + 1, uint8_t(length + 2));
    return uint8_t(length + 4);
}

FrameReader::Result FrameReader::feed(uint8_t byte) {
    switch (m_state) {
        case kWaitSync:
            // Any byte other than the sync is dropped here without an answer, so noise between
            // frames costs nothing.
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
            // With an empty payload the next byte is already the CRC.
            m_state = byte == 0 ? kWaitCrc : kWaitPayload;
            return kNothing;
        case kWaitPayload:
            // Cannot overrun: m_received stops at m_length, which was checked against kMaxPayload.
            m_payload[m_received++] = byte;
            if (m_received == m_length) m_state = kWaitCrc;
            return kNothing;
        case kWaitCrc:
            break;
    }
    // Only the CRC state reaches here; the reader goes back to waiting for sync whether or not the
    // CRC matches.
    m_state = kWaitSync;
    const uint8_t header[2] = {m_code, m_length};
    // Header first, then the payload, chained so the result equals crc8 over code, length and
    // payload in one run.
    return crc8(m_payload, m_length, crc8(header, 2)) == byte ? kFrame : kCorrupt;
}

uint8_t Programmer::feed(uint8_t byte, uint8_t* answer) {
    switch (m_reader.feed(byte)) {
        case FrameReader::kNothing:
            return 0;
        case FrameReader::kCorrupt:
            // Error answers from the reader carry no payload, not even a sequence number, since
            // the frame was never read.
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
    const uint8_t length = m_reader.length();
    const uint8_t* p = m_reader.payload();
    CommandForm form;
    if (!commandForm(code, form))
        return encodeFrame(kAnswerSync, kUnknownCommand, nullptr, 0, answer);
    // The length is the only version marker. For example, kClock with 4 bytes is version 1, with 5
    // bytes version 2.
    if (length != form.v1Length && length != form.v2Length)
        return encodeFrame(kAnswerSync, kBadLength, nullptr, 0, answer);
    // A version 2 answer, refusal or OK, starts with the sequence number and the command.
    uint8_t reply[kMaxPayload];
    uint8_t replyLength = 0;
    uint8_t chip = 0;
    const bool v2 = length == form.v2Length;
    if (v2) {
        reply[0] = *p++;
        reply[1] = code;
        replyLength = 2;
        if (code == kSetLines || code == kProgram) chip = *p++;
    }
    // A version 1 request never carries a chip, so it always drives chip index 0.
    bool valid = chip < kChipCount;
    // Bit 7 of the lines byte has no line and must be 0.
    if (code == kSetLines) valid = valid && !(p[0] & 0x80);
    if (code == kProgram)
        for (uint8_t a = 0; a < kAddressCount; ++a) valid = valid && p[a] <= 3;
    // Checked whole before the first strobe, so a refused program leaves the chip alone.
    if (!valid) return encodeFrame(kAnswerSync, kBadValue, reply, replyLength, answer);
    uint8_t* results = reply + replyLength;
    switch (code) {
        case kIdentify:
            for (uint8_t i = 0; i < kIdentityLength; ++i) results[i] = uint8_t(kIdentity[i]);
            // Version 1 hosts insist on version 1, and are served as version 1 firmware was.
            results[kIdentityLength] = v2 ? kVersion : 1;
            break;
        case kSetLines:
            m_hardware.setLines(chip, p[0]);
            break;
        case kProgram:
            for (uint8_t a = 0; a < kAddressCount; ++a) m_hardware.strobe(chip, a, p[a]);
            break;
        default:  // kClock
            // `p` already points past the sequence number, so the four bytes read are the
            // frequency itself.
            writeLe32(m_hardware.setClock(readLe32(p)), results);
            break;
    }
    // kSetLines and kProgram have no results, so their version 1 OK has an empty payload and their
    // version 2 OK holds only the sequence and the command.
    return encodeFrame(kAnswerSync, kOk, reply, uint8_t(replyLength + form.resultLength), answer);
}

ClockSetting clockSetting(uint32_t hz, uint32_t cpuHz) {
    // A request of 0 Hz gives prescaler index 0, which setClock treats as off.
    if (hz == 0) return {0, 0, 0};
    const uint16_t prescalers[] = {1, 8, 64, 256, 1024};
    for (uint8_t i = 0; i < 5; ++i) {
        // Worked case: cpuHz 16000000 and hz 1000. Prescaler 1 gives perPeriod 2000 and divisor
        // (16000000 + 1000) / 2000 = 8000, so top 7999 and actual 16000000 / (2 × 8000) = 1000 Hz.
        const uint64_t perPeriod = 2ULL * prescalers[i] * hz;
        // The nearest whole divisor (top + 1) of the timer clock.
        const uint64_t divisor = (cpuHz + perPeriod / 2) / perPeriod;
        // Only the first prescaler can round to 0: hz above about cpuHz. Top 0 then gives the
        // fastest toggle, cpuHz / 2.
        if (divisor == 0) return {1, 0, cpuHz / 2};  // faster than the timer can toggle
        if (divisor <= 65536ULL)
            return {uint8_t(i + 1), uint16_t(divisor - 1),
                    uint32_t(cpuHz / (2ULL * prescalers[i] * divisor))};
    }
    // Slower than every prescaler allows: the slowest setting, with its rate rounded down to whole
    // Hz.
    return {5, 65535, uint32_t(cpuHz / (2ULL * 1024 * 65536))};
}

}  // namespace zqfprog
