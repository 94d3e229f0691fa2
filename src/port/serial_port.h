// The open programmer on a serial port (firmware/): Send's writes go out as one program
// command when they are the usual 16 strobed addresses, else as one set-lines command each,
// and nothing counts as done without the programmer's OK to that very command.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/protocol.h"
#include "port/port_writer.h"
#include "port/serial_link.h"

namespace zqf {

inline constexpr std::string_view kAutoSerial = "auto";

struct SerialTiming {
    int answerMs = 1000;   // the longest gap allowed before and within an answer
    int commandMs = 2000;  // the longest a command may take, however its bytes trickle in
    // Boards reset when their port opens and run a boot loader for up to about two seconds
    // first, so identify is asked again until then.
    int identifyTries = 6;
    int identifyMs = 400;
};

class SerialPortWriter : public PortWriter {
   public:
    // `device` names a serial port, or is "auto": the first port whose answer identifies a
    // programmer. `chip` is the chip of a cascade to program, 1 to kChips; firmware of
    // protocol version 1 drives chip 1 only.
    SerialPortWriter(SerialSystem& system, std::string device, SerialTiming timing = {},
                     int chip = 1);
    static constexpr int kChips = zqfprog::kChipCount;

    std::optional<PortFailure> begin() override;
    std::optional<PortFailure> write(const ChipLines& lines) override;
    std::optional<PortFailure> finish() override;
    void end() override;
    std::string target() const override;

    // The serial ports on which a programmer answers.
    static std::vector<std::string> findProgrammers(SerialSystem& system, SerialTiming timing);

   private:
    struct Answer {
        std::optional<PortFailure> failure;
        std::vector<std::uint8_t> results{};  // of an OK, after the sequence number and command
        int refusal = -1;                     // the status of a refusal
        bool timedOut = false;                // nothing (or not all) came in time
    };
    // What may answer a request: in version 2 only an answer that echoes one of `sequences`
    // and the command; in version 1 an answer of the command's shape.
    struct Expected {
        std::uint8_t code;
        std::vector<std::uint8_t> sequences;  // empty in version 1
        std::uint8_t resultLength;
        int staleStatus = -1;  // a refusal that cannot answer this request
    };
    enum class Verdict { Ours, Stale, Misfit };
    struct Connection {
        std::optional<PortFailure> failure;
        bool programmer = false;  // a programmer answered, even if it cannot do what is asked
    };
    Connection connect(const std::string& device);
    Connection identify();
    Answer command(std::uint8_t code, const std::vector<std::uint8_t>& args, int version,
                   int gapMs);
    void dropStaleInput();
    Answer readAnswer(const Expected& expected, int gapMs);
    static Verdict judge(const Expected& expected, const zqfprog::FrameReader& frame);
    static std::string misfit(const Expected& expected, const zqfprog::FrameReader& frame);
    std::optional<PortFailure> sendBuffered();

    SerialSystem& m_system;
    std::string m_device;  // as given: a port or "auto"
    SerialTiming m_timing;
    int m_chip;
    std::string m_connected;  // the port in use
    std::unique_ptr<SerialLink> m_link;
    int m_version = 0;  // the protocol version spoken with the programmer
    std::uint8_t m_sequence;
    std::vector<std::uint8_t> m_identifySequences;  // of this connection's identify requests
    std::vector<ChipLines> m_pending;
};

}  // namespace zqf
