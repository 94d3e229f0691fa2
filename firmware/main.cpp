// The programmer on an ATmega328P (Arduino Uno/Nano class, 16 MHz): the serial protocol on
// the UART, the chip's seven lines on port D and B, the clock on OC1A. Pins (Arduino names):
//   WR  PB0 (D8)   D0 PD2 (D2)   D1 PD3 (D3)   A0-A3 PD4-PD7 (D4-D7)   clock OC1A PB1 (D9)
//   WR of chips 2 to 4 in a cascade: PC0-PC2 (A0-A2); they share D0, D1 and A0-A3.
#include <avr/io.h>
#include <util/delay.h>

#include "protocol.h"

namespace {

constexpr uint8_t kWrBit = 1 << PB0;
constexpr uint8_t kClockBit = 1 << PB1;
constexpr uint8_t kUartPins = (1 << PD0) | (1 << PD1);
// Port C is free on these boards, and away from the ISP pins (PB3-PB5) that flashing drives.
constexpr uint8_t kCascadeWrBits = (1 << PC0) | (1 << PC1) | (1 << PC2);

// WR of chip `chip` (0 = chip 1) low or high; every other chip's WR is high.
void setWr(uint8_t chip, bool high) {
    PORTC |= kCascadeWrBits;
    PORTB |= kWrBit;
    if (high) return;
    if (chip == 0)
        PORTB &= uint8_t(~kWrBit);
    else
        PORTC &= uint8_t(~(1 << (PC0 + chip - 1)));
}

// D0, D1 and A0-A3 sit in bits 1 to 6 of a lines byte and on PD2 to PD7.
uint8_t portDBits(uint8_t lines) { return uint8_t((lines & 0x7E) << 1); }

void presentAddressAndData(uint8_t lines) {
    PORTD = uint8_t((PORTD & kUartPins) | portDBits(lines));
}

class Board : public zqfprog::Hardware {
   public:
    // The address and data never move while WR is low: they change before WR falls and
    // after it rises.
    void setLines(uint8_t chip, uint8_t lines) override {
        if (lines & 1) {
            setWr(chip, true);
            presentAddressAndData(lines);
        } else {
            setWr(chip, true);  // another chip's WR may be low: it rises before anything moves
            presentAddressAndData(lines);
            setWr(chip, false);
        }
    }

    // Setup, pulse and hold of at least 1, 2 and 1 microseconds: longer than a parallel
    // port's write cycle, which is what the chip has always been programmed with.
    void strobe(uint8_t chip, uint8_t address, uint8_t data) override {
        setWr(chip, true);
        presentAddressAndData(uint8_t(address << 3 | data << 1 | 1));
        _delay_us(1);
        setWr(chip, false);
        _delay_us(2);
        setWr(chip, true);
        _delay_us(1);
    }

    uint32_t setClock(uint32_t hz) override {
        const zqfprog::ClockSetting s = zqfprog::clockSetting(hz, F_CPU);
        TCCR1B = 0;
        TCCR1A = 0;
        PORTB &= uint8_t(~kClockBit);
        if (s.prescalerIndex == 0) return 0;
        OCR1A = s.top;
        TCNT1 = 0;
        TCCR1A = 1 << COM1A0;                               // toggle OC1A on compare match
        TCCR1B = uint8_t((1 << WGM12) | s.prescalerIndex);  // CTC, top OCR1A
        return s.actualHz;
    }
};

void uartInit() {
    constexpr uint16_t ubrr = uint16_t(F_CPU / 8 / zqfprog::kBaudRate - 1);  // double speed
    UBRR0 = ubrr;
    UCSR0A = 1 << U2X0;
    UCSR0B = (1 << RXEN0) | (1 << TXEN0);
    UCSR0C = (1 << UCSZ01) | (1 << UCSZ00);  // 8N1
}

void uartSend(const uint8_t* data, uint8_t count) {
    for (uint8_t i = 0; i < count; ++i) {
        while (!(UCSR0A & (1 << UDRE0))) {
        }
        UDR0 = data[i];
    }
}

}  // namespace

// Called only if a pure virtual function were ever called; there is nothing to report to.
extern "C" void __cxa_pure_virtual() {
    for (;;) {
    }
}

int main() {
    // At rest: every WR high, address and data 0, all lines driven.
    PORTB = kWrBit;
    DDRB = kWrBit | kClockBit;
    PORTC = kCascadeWrBits;
    DDRC = kCascadeWrBits;
    PORTD = 0;
    DDRD = uint8_t(~kUartPins);
    uartInit();

    Board board;
    zqfprog::Programmer programmer(board);
    uint8_t answer[zqfprog::kMaxFrame];
    constexpr uint16_t kPollUs = 10;
    uint16_t silentPolls = 0;
    for (;;) {
        if (UCSR0A & (1 << RXC0)) {
            silentPolls = 0;
            if (const uint8_t n = programmer.feed(UDR0, answer)) uartSend(answer, n);
        } else if (programmer.inFrame()) {
            _delay_us(kPollUs);
            if (++silentPolls >= zqfprog::kInterByteTimeoutMs * (1000 / kPollUs)) {
                programmer.timeout();
                silentPolls = 0;
            }
        }
    }
}
