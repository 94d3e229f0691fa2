// The programmer firmware image running in simavr, reached as a serial link: bytes written go
// into the emulated UART, reads run the emulation until it answers. The seven lines of each
// chip of a cascade (the shared six and its own WR) are recorded with their times, so tests
// can replay them into the chip model and check timing.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "chip/chip_lines.h"
#include "port/serial_link.h"

struct avr_t;
struct avr_irq_t;

namespace zqf::sim {

struct PinChange {
    double us;  // emulated time
    ChipLines lines;
};

class SimulatedProgrammer : public SerialLink {
   public:
    explicit SimulatedProgrammer(const char* elfPath);
    ~SimulatedProgrammer() override;
    SimulatedProgrammer(const SimulatedProgrammer&) = delete;
    SimulatedProgrammer& operator=(const SimulatedProgrammer&) = delete;

    int write(const std::uint8_t* data, std::size_t count) override;
    int read(std::uint8_t* data, std::size_t count, int timeoutMs) override;

    // Faults, in the write that comes after `skip` more writes: flip the bits of its byte
    // `index`; or reset the processor once its first `count` bytes have been taken in.
    void corruptWrite(int skip, std::size_t index) { m_fault = {skip, index, false}; }
    void resetDuringWrite(int skip, std::size_t count) { m_fault = {skip, count, true}; }

    static constexpr int kChips = 4;
    // Every change of the seven lines of `chip` (0 = chip 1) since the start, in order.
    const std::vector<PinChange>& pins(int chip = 0) const { return m_pins[chip]; }
    std::vector<ChipLines> lineWrites(int chip = 0) const;
    // The seven lines of `chip` as they stand now.
    const ChipLines& lines(int chip = 0) const { return m_lines[chip]; }
    // Toggles of the clock output pin (OC1A) seen so far.
    std::size_t clockToggles() const { return m_clockToggles; }
    void runFor(double us);

   private:
    static void onUartOutput(avr_irq_t*, std::uint32_t value, void* self);
    static void onXon(avr_irq_t*, std::uint32_t, void* self);
    static void onXoff(avr_irq_t*, std::uint32_t, void* self);
    static void onPin(avr_irq_t* irq, std::uint32_t value, void* self);
    void hookPins();
    void feedUart();
    bool step();
    double nowUs() const;

    avr_t* m_avr = nullptr;
    avr_irq_t* m_uartInput = nullptr;
    std::deque<std::uint8_t> m_toAvr, m_fromAvr;
    bool m_xoff = false;
    struct Fault {
        int skip = -1;  // -1: none
        std::size_t at = 0;
        bool reset = false;
    } m_fault;
    std::size_t m_resetAfter = SIZE_MAX;
    std::size_t m_fedSinceWrite = 0;
    // WR high before the firmware drives it, as the board's pull-ups hold them.
    ChipLines m_lines[kChips];
    std::vector<PinChange> m_pins[kChips];
    std::size_t m_clockToggles = 0;
    bool m_clockHigh = false;
    struct PinContext {
        SimulatedProgrammer* self;
        int line;  // index into the pin table of simulated_programmer.cpp
    };
    PinContext m_contexts[11] = {};
};

// A serial system with one port holding the emulated programmer, and others as the test
// wants them: not answering, or refusing to open.
class SimulatedSerialSystem : public SerialSystem {
   public:
    explicit SimulatedSerialSystem(SimulatedProgrammer& programmer) : m_programmer(programmer) {}
    std::vector<std::string> ports() override { return m_ports; }
    SerialOpen open(const std::string& device, int baud) override;

    std::vector<std::string> m_ports{"/dev/ttyACM0"};
    std::string programmerPort = "/dev/ttyACM0";
    std::vector<std::string> deniedPorts;  // open fails with EACCES
    int baudSeen = 0;

   private:
    SimulatedProgrammer& m_programmer;
};

}  // namespace zqf::sim
