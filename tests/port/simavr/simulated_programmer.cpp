/*
 * Runs the programmer firmware on an emulated ATmega328P in simavr and serves it as a SerialLink.
 * write queues the host's bytes, feedUart hands them to the UART one per step while the firmware
 * has not signalled XOFF, and read steps the CPU until output arrives or its timeout, counted in
 * simulated cycles, runs out. Pin notifications become per-chip ChipLines records with microsecond
 * timestamps, each holding the shared lines plus that chip's own WR. A fault armed for one write
 * either inverts a byte or resets the board partway through feeding it. SimulatedSerialSystem
 * opens devices by name: refused or unknown names fail, the programmer port gets a link to the
 * emulated board, and every other port gets one that never answers.
 */
#include "simulated_programmer.h"

#include <avr_ioport.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_io.h>
#include <sim_irq.h>
#include <sim_time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace zqf::sim {
namespace {

// 16 cycles per microsecond; nowUs, runFor and read convert between cycles and time with it, so
// 2000 us is 32 000 cycles.
constexpr std::uint32_t kCpuHz = 16000000;

// Which line each hooked pin drives (firmware/main.cpp): port, pin, line. Wr2 to Wr4 are the
// WR lines of the further chips of a cascade.
enum class Line { Wr, D0, D1, A0, A1, A2, A3, Clock, Wr2, Wr3, Wr4 };
struct PinHook {
    char port;
    int pin;
    Line line;
};
// The index into this table is what each PinContext carries, and its size must equal m_contexts'.
constexpr PinHook kPins[] = {{'B', 0, Line::Wr},  {'D', 2, Line::D0},    {'D', 3, Line::D1},
                             {'D', 4, Line::A0},  {'D', 5, Line::A1},    {'D', 6, Line::A2},
                             {'D', 7, Line::A3},  {'B', 1, Line::Clock}, {'C', 0, Line::Wr2},
                             {'C', 1, Line::Wr3}, {'C', 2, Line::Wr4}};

// The chip whose WR `line` is, or -1 for a line all chips share.
int chipOfWr(Line line) {
    switch (line) {
        case Line::Wr:
            return 0;
        case Line::Wr2:
        case Line::Wr3:
        case Line::Wr4:
            // Wr2, Wr3 and Wr4 map to chips 1, 2 and 3: Wr3 gives 9 - 8 + 1 = 2.
            return static_cast<int>(line) - static_cast<int>(Line::Wr2) + 1;
        default:
            return -1;
    }
}

// Only the shared lines are set here; WR and Clock fall to the default and change nothing. A0 to
// A3 are bits 0 to 3 of a, so A3 high alone gives a = 8.
void setLine(ChipLines& l, Line line, bool high) {
    const auto bit = [&](int k) {
        l.a = static_cast<std::uint8_t>(high ? l.a | (1 << k) : l.a & ~(1 << k));
    };
    switch (line) {
        case Line::D0:
            l.d0 = high;
            break;
        case Line::D1:
            l.d1 = high;
            break;
        case Line::A0:
        case Line::A1:
        case Line::A2:
        case Line::A3:
            bit(static_cast<int>(line) - static_cast<int>(Line::A0));
            break;
        default:
            break;
    }
}

}  // namespace

SimulatedProgrammer::SimulatedProgrammer(const char* elfPath) {
    elf_firmware_t firmware{};
    if (elf_read_firmware(elfPath, &firmware) != 0)
        throw std::runtime_error(std::string("cannot read ") + elfPath);
    m_avr = avr_make_mcu_by_name("atmega328p");
    if (!m_avr) throw std::runtime_error("simavr knows no atmega328p");
    avr_init(m_avr);
    m_avr->frequency = kCpuHz;
    m_avr->log = LOG_NONE;
    avr_load_firmware(m_avr, &firmware);

    std::uint32_t flags = 0;
    avr_ioctl(m_avr, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    // Clears the stdio and poll-sleep flags, so UART output reaches only the notify callbacks and
    // the emulation does not pause while the firmware polls.
    flags &= ~std::uint32_t{AVR_UART_FLAG_STDIO} & ~std::uint32_t{AVR_UART_FLAG_POLL_SLEEP};
    avr_ioctl(m_avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    m_uartInput = avr_io_getirq(m_avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    avr_irq_register_notify(avr_io_getirq(m_avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
                            onUartOutput, this);
    avr_irq_register_notify(avr_io_getirq(m_avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON),
                            onXon, this);
    avr_irq_register_notify(avr_io_getirq(m_avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF),
                            onXoff, this);
    hookPins();
    runFor(2000);  // the board is powered and running before its port is opened
}

SimulatedProgrammer::~SimulatedProgrammer() {
    if (m_avr) avr_terminate(m_avr);
}

void SimulatedProgrammer::hookPins() {
    for (std::size_t i = 0; i < std::size(kPins); ++i) {
        static_assert(std::size(kPins) == sizeof m_contexts / sizeof m_contexts[0]);
        // The callbacks keep addresses into this object, so it must not move once built.
        m_contexts[i] = {this, static_cast<int>(i)};
        const auto ioctl = static_cast<std::uint32_t>(AVR_IOCTL_IOPORT_GETIRQ(kPins[i].port));
        avr_irq_register_notify(avr_io_getirq(m_avr, ioctl, kPins[i].pin), onPin, &m_contexts[i]);
    }
}

void SimulatedProgrammer::onUartOutput(avr_irq_t*, std::uint32_t value, void* self) {
    static_cast<SimulatedProgrammer*>(self)->m_fromAvr.push_back(static_cast<std::uint8_t>(value));
}
void SimulatedProgrammer::onXon(avr_irq_t*, std::uint32_t, void* self) {
    static_cast<SimulatedProgrammer*>(self)->m_xoff = false;
}
void SimulatedProgrammer::onXoff(avr_irq_t*, std::uint32_t, void* self) {
    static_cast<SimulatedProgrammer*>(self)->m_xoff = true;
}

void SimulatedProgrammer::onPin(avr_irq_t*, std::uint32_t value, void* context) {
    const auto* c = static_cast<PinContext*>(context);
    SimulatedProgrammer& p = *c->self;
    const Line line = kPins[c->line].line;
    if (line == Line::Clock) {
        // simavr reports the timer's output both as a compare event and as a pin change.
        if ((value != 0) != p.m_clockHigh) ++p.m_clockToggles;
        p.m_clockHigh = value != 0;
        return;
    }
    // Each chip sees the shared lines and its own WR.
    const int wrOf = chipOfWr(line);
    for (int chip = 0; chip < kChips; ++chip) {
        ChipLines next = p.m_lines[chip];
        if (wrOf == chip)
            next.wr = value != 0;
        else if (wrOf < 0)
            setLine(next, line, value != 0);
        // A chip gets a record only when its own view changed, so another chip's WR adds nothing
        // to it.
        if (next == p.m_lines[chip]) continue;
        p.m_lines[chip] = next;
        p.m_pins[chip].push_back({p.nowUs(), next});
    }
}

double SimulatedProgrammer::nowUs() const {
    return static_cast<double>(m_avr->cycle) * 1e6 / kCpuHz;
}

int SimulatedProgrammer::write(const std::uint8_t* data, std::size_t count) {
    // The countdown drops on every write; the fault fires on the write where it stands at zero.
    const bool faulty = m_fault.skip-- == 0;
    const std::size_t corruptAt = faulty && !m_fault.reset ? m_fault.at : SIZE_MAX;
    // SIZE_MAX means no reset. Each write sets this again, so a reset armed on an earlier write
    // but not yet reached is dropped.
    m_resetAfter = faulty && m_fault.reset ? m_fault.at : SIZE_MAX;
    for (std::size_t i = 0; i < count; ++i)
        m_toAvr.push_back(i == corruptAt ? static_cast<std::uint8_t>(~data[i]) : data[i]);
    m_fedSinceWrite = 0;
    return 0;
}

// One byte into the UART whenever it has room, as a host sending at the same baud rate would.
void SimulatedProgrammer::feedUart() {
    if (m_toAvr.empty() || m_xoff) return;
    // With at = 10, ten bytes of this write go in and the board resets before the eleventh.
    if (m_fedSinceWrite == m_resetAfter) {
        m_resetAfter = SIZE_MAX;
        m_toAvr.clear();
        runFor(1000);  // the bytes already sent are taken in, then the board resets
        avr_reset(m_avr);
        return;  // the rest of the command is lost with the board's state
    }
    avr_raise_irq(m_uartInput, m_toAvr.front());
    m_toAvr.pop_front();
    ++m_fedSinceWrite;
}

// At most one byte is fed per avr_run call. false once the CPU is done or crashed, which ends the
// runFor and read loops.
bool SimulatedProgrammer::step() {
    feedUart();
    const int state = avr_run(m_avr);
    return state != cpu_Done && state != cpu_Crashed;
}

void SimulatedProgrammer::runFor(double us) {
    // 1000 us is 16 000 cycles.
    const auto end = m_avr->cycle + static_cast<avr_cycle_count_t>(us * kCpuHz / 1e6);
    while (m_avr->cycle < end && step()) {
    }
}

int SimulatedProgrammer::read(std::uint8_t* data, std::size_t count, int timeoutMs) {
    // The timeout is simulated time: 100 ms is 1 600 000 cycles. Returns 0 if nothing came.
    const auto end = m_avr->cycle + static_cast<avr_cycle_count_t>(timeoutMs) * (kCpuHz / 1000);
    while (m_fromAvr.empty() && m_avr->cycle < end && step()) {
    }
    std::size_t n = 0;
    for (; n < count && !m_fromAvr.empty(); ++n) {
        data[n] = m_fromAvr.front();
        m_fromAvr.pop_front();
    }
    return static_cast<int>(n);
}

// Drops the timestamps and keeps only the sequence of states.
std::vector<ChipLines> SimulatedProgrammer::lineWrites(int chip) const {
    std::vector<ChipLines> writes;
    for (const PinChange& c : m_pins[chip]) writes.push_back(c.lines);
    return writes;
}

namespace {

// Hands the test's one emulated programmer to the port without giving it away.
class BorrowedLink : public SerialLink {
   public:
    // Every call is forwarded, so each open of the programmer port reaches the same emulated
    // board, which must outlive the link.
    explicit BorrowedLink(SerialLink& link) : m_link(link) {}
    int write(const std::uint8_t* data, std::size_t count) override {
        return m_link.write(data, count);
    }
    int read(std::uint8_t* data, std::size_t count, int timeoutMs) override {
        return m_link.read(data, count, timeoutMs);
    }

   private:
    SerialLink& m_link;
};

// A serial port with nothing on it that answers.
class SilentLink : public SerialLink {
   public:
    int write(const std::uint8_t*, std::size_t) override { return 0; }
    // Returns at once with nothing, without waiting out the timeout.
    int read(std::uint8_t*, std::size_t, int) override { return 0; }
};

}  // namespace

SerialOpen SimulatedSerialSystem::open(const std::string& device, int baud) {
    // Recorded even when the open fails below.
    baudSeen = baud;
    // Checked before the list, so a listed port that is denied fails with EACCES rather than
    // ENOENT.
    if (std::find(deniedPorts.begin(), deniedPorts.end(), device) != deniedPorts.end())
        return {nullptr, EACCES};
    if (std::find(m_ports.begin(), m_ports.end(), device) == m_ports.end())
        return {nullptr, ENOENT};
    if (device == programmerPort) return {std::make_unique<BorrowedLink>(m_programmer), 0};
    return {std::make_unique<SilentLink>(), 0};
}

}  // namespace zqf::sim
