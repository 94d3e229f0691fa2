/*
 * Builds the sentences shown to the user when a port or the programmer fails. Each builder sorts
 * the errno through shared classifiers into a cause with a remedy, and falls back to the C
 * library's text for any other code. Messages for failures before anything was written end with
 * kNothingSent; the others, for write failures, programmer answers and the empty raw port, do not.
 */
#include "port/port_messages.h"

#include <cerrno>
#include <cstring>

#include "firmware/protocol.h"
#include "port/port_writer.h"

namespace zqf {
namespace {

// ENOENT, ENODEV and ENXIO are all read as a missing device, so any of them from open gives the
// "no such device" text.
bool noSuchDevice(int error) { return error == ENOENT || error == ENODEV || error == ENXIO; }
// Both EACCES and EPERM mean the user lacks the right, whatever call returned them.
bool notAllowed(int error) { return error == EACCES || error == EPERM; }

// The C library's own text for the code, used when no tailored cause applies.
std::string describe(int error) { return std::strerror(error); }

// A clause without a final period, shared by rawIoFailure and noPortFailure, which add the period.
// ENOSYS is what realPortSystem's ioperm returns where the processor has no I/O ports.
std::string rawIoCause(int error) {
    if (notAllowed(error))
        return "direct access to I/O port 888 is not permitted (it needs root or the "
               "CAP_SYS_RAWIO capability)";
    if (error == ENOSYS) return "direct access to I/O port 888 is not available on this system";
    return "direct access to I/O port 888 failed (" + describe(error) + ")";
}

}  // namespace

// Branches are tried in order: missing device, permission, busy, then the library text; for
// example EBUSY names the lp driver as the holder.
std::string ppdevFailure(std::string_view device, int error) {
    std::string m = "Cannot use the parallel port " + std::string(device) + ": ";
    if (noSuchDevice(error))
        m += "no such device. This computer has no parallel port, or the parport_pc module is "
             "not loaded (load it, and ppdev, with: sudo modprobe parport_pc ppdev).";
    else if (notAllowed(error))
        m += "permission denied. Your user must be in the group that owns the device, usually "
             "lp (sudo usermod -aG lp $USER, then log in again).";
    else if (error == EBUSY)
        m += "the port is busy. Another driver, such as lp, holds the port (release it with: "
             "sudo modprobe -r lp).";
    else
        m += describe(error) + ".";
    // Each branch ends in a period and kNothingSent begins with a space, so the two sentences join
    // cleanly.
    return m + std::string(kNothingSent);
}

std::string rawIoFailure(int error) {
    return "Cannot use the parallel port: " + rawIoCause(error) + "." + std::string(kNothingSent);
}

std::string rawIoNoPort() {
    return "Cannot use the parallel port: nothing answers at I/O port 888, so this computer "
           "has no parallel port there.";
}

// Both parallel paths failed: the ppdev device is missing, and rawIoCause explains why raw access
// was refused too.
std::string noPortFailure(std::string_view device, int rawError) {
    return "Cannot use the parallel port: " + std::string(device) +
           " does not exist (this computer has no parallel port, or the parport_pc module is "
           "not loaded: sudo modprobe parport_pc ppdev), and " +
           rawIoCause(rawError) + "." + std::string(kNothingSent);
}

namespace {

// Joins names with ", "; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

constexpr std::string_view kDialoutRemedy =
    "Your user must be in the dialout group (sudo usermod -aG dialout $USER, then log in "
    "again).";

std::string onProgrammer(std::string_view device) {
    return "The programmer on " + std::string(device);
}

}  // namespace

// An empty `tried` means no serial port was found at all. The permission sentence is added
// independently, whenever `refused` has any entry.
std::string noProgrammerFound(const std::vector<std::string>& tried,
                              const std::vector<std::string>& refused) {
    std::string m = "Cannot find the programmer: ";
    if (tried.empty())
        m += "this computer has no serial ports. Plug the programmer in by USB.";
    else
        m += "no serial port answered as a programmer (tried " + joined(tried) +
             "). Check that it is plugged in and flashed (tools/flash.sh).";
    if (!refused.empty())
        m += " Permission was denied on " + joined(refused) + ". " + std::string(kDialoutRemedy);
    return m + std::string(kNothingSent);
}

// Same order as ppdevFailure: missing device, permission, busy, then the library text.
std::string serialOpenFailure(std::string_view device, int error) {
    std::string m = "Cannot use the programmer on " + std::string(device) + ": ";
    if (noSuchDevice(error))
        m += "no such device. Check that the programmer is plugged in, or choose another port.";
    else if (notAllowed(error))
        m += "permission denied. " + std::string(kDialoutRemedy);
    else if (error == EBUSY)
        m += "the port is busy. Another program (a serial monitor, or ModemManager probing "
             "the port) holds it; close that program and try again.";
    else
        m += describe(error) + ".";
    return m + std::string(kNothingSent);
}

std::string programmerTimeout(std::string_view device) {
    return onProgrammer(device) +
           " did not answer in time. Check the cable, and that the board runs the "
           "programmer firmware (tools/flash.sh).";
}

std::string programmerBadAnswer(std::string_view device, std::string_view what) {
    return onProgrammer(device) + " gave a bad answer (" + std::string(what) +
           "). Check that the board runs the programmer firmware (tools/flash.sh).";
}

// Known protocol status codes get a cause; any other appears as its number, for example "status
// 7".
std::string programmerRefused(std::string_view device, int status) {
    std::string why;
    switch (status) {
        case zqfprog::kBadChecksum:
            why = "a bad checksum: the command was damaged on its way";
            break;
        case zqfprog::kBadLength:
            why = "a bad length";
            break;
        case zqfprog::kUnknownCommand:
            why = "an unknown command: its firmware is of another version";
            break;
        case zqfprog::kBadValue:
            why = "a value out of range";
            break;
        default:
            why = "status " + std::to_string(status);
            break;
    }
    return onProgrammer(device) + " refused the command with " + why + ", and did nothing.";
}

// For chip 5 and count 4: "The programmer drives chips 1 to 4 of a cascade; there is no chip 5."
std::string programmerNoSuchChip(int chip, int count) {
    return "The programmer drives chips 1 to " + std::to_string(count) +
           " of a cascade; there is no chip " + std::to_string(chip) + "." +
           std::string(kNothingSent);
}

std::string programmerOnlyChipOne(std::string_view device, int chip) {
    return onProgrammer(device) +
           " runs firmware of protocol version 1, which programs chip 1 only. To program chip " +
           std::to_string(chip) + ", re-flash the programmer firmware (tools/flash.sh).";
}

// The EINVAL branch matches LibgpiodSystem::request, which returns EINVAL for an offset past the
// chip's lines. The permission remedy builds the path by putting /dev/ in front of the chip name.
std::string gpioFailure(std::string_view chip, std::string_view pins, int error) {
    std::string m = "Cannot use the GPIO chip " + std::string(chip) + ": ";
    if (noSuchDevice(error))
        m += "no such chip. The GPIO chips of this computer are listed by: ls /dev/gpiochip*.";
    else if (notAllowed(error))
        m += "permission denied. Your user must be in the group that owns /dev/" +
             std::string(chip) + ", usually gpio (sudo usermod -aG gpio $USER, then log in again).";
    else if (error == EBUSY)
        m += "one of the lines " + std::string(pins) +
             " is in use by another program or driver (gpioinfo shows which).";
    else if (error == EINVAL)
        m += "the chip has no line among " + std::string(pins) + " (gpioinfo lists its lines).";
    else
        m += describe(error) + ".";
    return m + std::string(kNothingSent);
}

// No kNothingSent here, since earlier writes of the Send may already have reached the chip.
std::string writeFailure(std::string_view target, int error) {
    return "Writing to " + std::string(target) + " failed (" + describe(error) + ").";
}

}  // namespace zqf
