#include "port/port_messages.h"

#include <cerrno>
#include <cstring>

#include "port/port_writer.h"

namespace zqf {
namespace {

bool noSuchDevice(int error) { return error == ENOENT || error == ENODEV || error == ENXIO; }
bool notAllowed(int error) { return error == EACCES || error == EPERM; }

std::string describe(int error) { return std::strerror(error); }

std::string rawIoCause(int error) {
    if (notAllowed(error))
        return "direct access to I/O port 888 is not permitted (it needs root or the "
               "CAP_SYS_RAWIO capability)";
    if (error == ENOSYS) return "direct access to I/O port 888 is not available on this system";
    return "direct access to I/O port 888 failed (" + describe(error) + ")";
}

}  // namespace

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
    return m + std::string(kNothingSent);
}

std::string rawIoFailure(int error) {
    return "Cannot use the parallel port: " + rawIoCause(error) + "." + std::string(kNothingSent);
}

std::string rawIoNoPort() {
    return "Cannot use the parallel port: nothing answers at I/O port 888, so this computer "
           "has no parallel port there.";
}

std::string noPortFailure(std::string_view device, int rawError) {
    return "Cannot use the parallel port: " + std::string(device) +
           " does not exist (this computer has no parallel port, or the parport_pc module is "
           "not loaded: sudo modprobe parport_pc ppdev), and " +
           rawIoCause(rawError) + "." + std::string(kNothingSent);
}

std::string writeFailure(std::string_view target, int error) {
    return "Writing to " + std::string(target) + " failed (" + describe(error) + ").";
}

}  // namespace zqf
