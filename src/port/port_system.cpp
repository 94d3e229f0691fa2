/*
 * Backs PortSystem with Linux calls: open, stat, close, the ppdev ioctls and, on x86, ioperm, outb
 * and inb. Each failing call's -1 becomes -errno through result. On other processors ioperm
 * reports ENOSYS, outb does nothing and inb reads 0xFF. realPortSystem returns one shared
 * instance.
 */
#include "port/port_system.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define ZQF_HAVE_IO_PORTS 1
#endif

namespace zqf {
namespace {

// A descriptor or other non-negative value passes through; errno is read at once, before another
// call can change it.
int result(int r) { return r < 0 ? -errno : r; }

class LinuxPortSystem : public PortSystem {
   public:
    bool exists(const char* path) override {
        // Any stat failure, permission denied included, counts as the path not existing.
        struct stat st {};
        return ::stat(path, &st) == 0;
    }
    int open(const char* path, int flags) override { return result(::open(path, flags)); }
    int claim(int fd) override { return result(::ioctl(fd, PPCLAIM)); }
    int release(int fd) override { return result(::ioctl(fd, PPRELEASE)); }
    int writeData(int fd, std::uint8_t value) override {
        // PPWDATA reads the byte through a pointer to unsigned char, so the value is copied into
        // one.
        unsigned char byte = value;
        return result(::ioctl(fd, PPWDATA, &byte));
    }
    int close(int fd) override { return result(::close(fd)); }
#ifdef ZQF_HAVE_IO_PORTS
    int ioperm(unsigned long from, unsigned long count, int turnOn) override {
        return result(::ioperm(from, count, turnOn));
    }
    void outb(std::uint8_t value, std::uint16_t port) override { ::outb(value, port); }
    // The byte read, 0 to 255, widened to int.
    int inb(std::uint16_t port) override { return ::inb(port); }
#else
    int ioperm(unsigned long, unsigned long, int) override { return -ENOSYS; }
    void outb(std::uint8_t, std::uint16_t) override {}
    // 0xFF is what an empty bus reads, so RawIoPortWriter's check would see no port even if ioperm
    // were bypassed.
    int inb(std::uint16_t) override { return 0xFF; }
#endif
};

}  // namespace

PortSystem& realPortSystem() {
    static LinuxPortSystem system;
    return system;
}

}  // namespace zqf
