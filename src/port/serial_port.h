// The open programmer on a serial port (firmware/): Send's writes go out as one program
// command when they are the usual 16 strobed addresses, else as one set-lines command each,
// and nothing counts as done without the programmer's OK.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "port/port_writer.h"
#include "port/serial_link.h"

namespace zqf {

inline constexpr std::string_view kAutoSerial = "auto";

struct SerialTiming {
    int answerMs = 1000;  // the longest gap allowed before and within an answer
    // Boards reset when their port opens and run a boot loader for up to about two seconds
    // first, so identify is asked again until then.
    int identifyTries = 6;
    int identifyMs = 400;
};

class SerialPortWriter : public PortWriter {
   public:
    // `device` names a serial port, or is "auto": the first port whose answer identifies a
    // programmer.
    SerialPortWriter(SerialSystem& system, std::string device, SerialTiming timing = {});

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
        std::vector<std::uint8_t> payload;
        bool timedOut = false;  // nothing (or not all) came in time
    };
    std::optional<PortFailure> connect(const std::string& device);
    std::optional<PortFailure> identify();
    Answer command(std::uint8_t code, const std::vector<std::uint8_t>& payload, int answerMs);
    Answer readAnswer(int answerMs);
    std::optional<PortFailure> sendBuffered();

    SerialSystem& m_system;
    std::string m_device;  // as given: a port or "auto"
    SerialTiming m_timing;
    std::string m_connected;  // the port in use
    std::unique_ptr<SerialLink> m_link;
    std::vector<ChipLines> m_pending;
};

}  // namespace zqf
