// The chip wired straight to a Linux GPIO chip (a Raspberry Pi's header, say), through the
// kernel's GPIO character device (libgpiod). The seven lines are requested for one Send and
// set together at each write.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/port_writer.h"

namespace zqf {

// Line offsets on the GPIO chip for WR, D0, D1, A0, A1, A2, A3.
using GpioPins = std::array<unsigned, 7>;

// "17,27,22,5,6,13,19": seven different whole numbers; nullopt otherwise.
std::optional<GpioPins> parseGpioPins(std::string_view text);
std::string formatGpioPins(const GpioPins& pins);

// The kernel's GPIO calls, behind an interface so tests can make any of them fail. Calls
// return 0 or -errno.
class GpioSystem {
   public:
    virtual ~GpioSystem() = default;
    // The GPIO chips of this machine: gpiochip0, gpiochip1, ...
    virtual std::vector<std::string> chips() = 0;
    // Takes the lines at `offsets` of `chip` as outputs starting at `values` (0 or 1).
    virtual int request(const std::string& chip, const GpioPins& offsets,
                        const std::array<int, 7>& values) = 0;
    virtual int set(const std::array<int, 7>& values) = 0;
    // Gives the lines back; harmless when none are held.
    virtual void release() = 0;
};

GpioSystem& realGpioSystem();

class GpioPortWriter : public PortWriter {
   public:
    GpioPortWriter(GpioSystem& system, std::string chip, GpioPins pins);
    ~GpioPortWriter() override { end(); }
    GpioPortWriter(const GpioPortWriter&) = delete;
    GpioPortWriter& operator=(const GpioPortWriter&) = delete;

    std::optional<PortFailure> begin() override;
    std::optional<PortFailure> write(const ChipLines& lines) override;
    void end() override;
    std::string target() const override { return "GPIO chip " + m_chip; }

   private:
    GpioSystem& m_system;
    std::string m_chip;
    GpioPins m_pins;
    bool m_held = false;
};

}  // namespace zqf
