// The system calls the port back ends make, behind a small interface so tests can make any
// of them fail on demand. Every call returns 0 (or the descriptor, or the byte read) on
// success and -errno on failure, so fakes need not touch the global errno.
#pragma once

#include <cstdint>

namespace zqf {

class PortSystem {
   public:
    virtual ~PortSystem() = default;
    virtual bool exists(const char* path) = 0;
    virtual int open(const char* path, int flags) = 0;
    virtual int claim(int fd) = 0;                          // ioctl PPCLAIM
    virtual int release(int fd) = 0;                        // ioctl PPRELEASE
    virtual int writeData(int fd, std::uint8_t value) = 0;  // ioctl PPWDATA
    virtual int close(int fd) = 0;
    virtual int ioperm(unsigned long from, unsigned long count, int turnOn) = 0;
    virtual void outb(std::uint8_t value, std::uint16_t port) = 0;
    virtual int inb(std::uint16_t port) = 0;
};

// The running kernel. On processors without I/O ports, ioperm fails with -ENOSYS.
PortSystem& realPortSystem();

}  // namespace zqf
