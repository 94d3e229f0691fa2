/*
 * Drives the chip's seven lines through a GpioSystem. parseGpioPins turns a comma list into line
 * offsets, and formatGpioPins turns them back for messages. GpioPortWriter::begin requests all
 * seven offsets on m_chip as outputs at the rest levels, write sets all seven together from a
 * ChipLines, and end gives them back. m_held records whether a request is live, so write fails
 * before begin and end may run any number of times. GpioSystem results come back as -errno and are
 * negated into the errno that PortFailure messages expect.
 */
#include "port/gpio_port.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "port/port_messages.h"

namespace zqf {
namespace {

// The i-th level becomes 0 or 1 and goes to the line at the i-th offset of GpioPins, in request
// and set alike.
std::array<int, 7> values(const ChipLines& l) {
    const std::array<bool, 7> levels = lineLevels(l);
    std::array<int, 7> v{};
    std::copy(levels.begin(), levels.end(), v.begin());
    return v;
}

}  // namespace

std::optional<GpioPins> parseGpioPins(std::string_view text) {
    GpioPins pins{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < pins.size(); ++i) {
        // from_chars takes no sign or spaces, and a number too big for unsigned fails with
        // result_out_of_range, so " 5" and "99999999999" both give nullopt.
        const auto [next, ec] = std::from_chars(p, end, pins[i]);
        if (ec != std::errc{} || next == p) return std::nullopt;
        p = next;
        // The seventh number must end the text; the first six must each be followed by a comma, so
        // "1,2,3,4,5,6" (six numbers) fails here.
        if (i + 1 < pins.size()) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    if (p != end) return std::nullopt;
    // Duplicates are found on a sorted copy, so "17,27,22,5,6,13,17" is refused while the returned
    // offsets keep the user's order.
    GpioPins sorted = pins;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
    return pins;
}

std::string formatGpioPins(const GpioPins& pins) {
    std::string s;
    // Commas without spaces, so parseGpioPins(formatGpioPins(p)) gives p back.
    for (const unsigned p : pins) s += (s.empty() ? "" : ",") + std::to_string(p);
    return s;
}

GpioPortWriter::GpioPortWriter(GpioSystem& system, std::string chip, GpioPins pins)
    : m_system(system), m_chip(std::move(chip)), m_pins(pins) {}

std::optional<PortFailure> GpioPortWriter::begin() {
    // Any lines still held from an earlier begin are released before asking again.
    end();
    // At rest: WR high, address and data 0, as the parallel port leaves them.
    if (const int r = m_system.request(m_chip, m_pins, values(ChipLines{})); r < 0)
        return PortFailure{gpioFailure(m_chip, formatGpioPins(m_pins), -r)};
    // Set only after the request succeeded, so a failed begin leaves write refusing with EBADF.
    m_held = true;
    return std::nullopt;
}

std::optional<PortFailure> GpioPortWriter::write(const ChipLines& lines) {
    // Only four address lines exist, so an address above 0xF is refused with EINVAL before
    // anything is set.
    if (!m_held || lines.a > 0xF)
        return PortFailure{writeFailure(target(), m_held ? EINVAL : EBADF)};
    if (const int r = m_system.set(values(lines)); r < 0)
        return PortFailure{writeFailure(target(), -r)};
    return std::nullopt;
}

void GpioPortWriter::end() {
    // Without this check release would run again on a GpioSystem that may by now hold lines for
    // another writer.
    if (!m_held) return;
    m_system.release();
    m_held = false;
}

}  // namespace zqf
