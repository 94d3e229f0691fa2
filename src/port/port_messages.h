// What the user reads when the port cannot be written: the cause, the device, the remedy.
#pragma once

#include <string>
#include <string_view>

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
// A single write failed after the port was claimed.
std::string writeFailure(std::string_view target, int error);

}  // namespace zqf
