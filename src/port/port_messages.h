// What the user reads when the port cannot be written: the cause, the device, the remedy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zqf {

inline constexpr std::string_view kPortErrorCaption = "Port Error";
inline constexpr std::string_view kDefaultPpdevDevice = "/dev/parport0";
// Ends every message of a failure that left the chip untouched.
inline constexpr std::string_view kNothingSent = " Nothing was sent to the chip.";

// open or claim of a ppdev device failed with errno `error`.
std::string ppdevFailure(std::string_view device, int error);
// ioperm on the data port failed with errno `error`.
std::string rawIoFailure(int error);
// Raw access worked, but nothing answers at the data port. Found at the first write, so the
// sender says what reached the chip.
std::string rawIoNoPort();
// The desktop choice: no ppdev device, and raw access refused with errno `rawError`.
std::string noPortFailure(std::string_view device, int rawError);
// The serial programmer (serial_port.h). `device` is its serial port.
// No port answered as a programmer; `tried` lists the ports asked, `refused` those that could
// not be opened for lack of permission.
std::string noProgrammerFound(const std::vector<std::string>& tried,
                              const std::vector<std::string>& refused);
// The serial port could not be opened with errno `error`.
std::string serialOpenFailure(std::string_view device, int error);
// No answer, or no whole answer, within the time allowed.
std::string programmerTimeout(std::string_view device);
// An answer that is not the protocol's: damaged, or from something that is not the programmer.
std::string programmerBadAnswer(std::string_view device, std::string_view what);
// The programmer answered with a status other than OK (firmware/protocol.h).
std::string programmerRefused(std::string_view device, int status);
// A chip of a cascade that the programmer cannot drive: beyond its `count` WR lines.
std::string programmerNoSuchChip(int chip, int count);
// Firmware of protocol version 1 drives chip 1 only; `chip` was asked for.
std::string programmerOnlyChipOne(std::string_view device, int chip);

// The GPIO chip's seven lines (`pins`, as given) could not be taken with errno `error`.
std::string gpioFailure(std::string_view chip, std::string_view pins, int error);

// A single write failed after the port was claimed.
std::string writeFailure(std::string_view target, int error);

}  // namespace zqf
