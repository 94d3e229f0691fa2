/*
 * Opens serial links for the programmer: libserialport handles the ports it knows, and any other
 * path is opened as a plain terminal through termios. Both links return failures as a negative
 * errno and an empty wait as 0 bytes, and each closes its port when destroyed. Every successful
 * open holds an exclusive flock, so a port another program holds fails with EBUSY.
 */
#include <fcntl.h>
#include <libserialport.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "port/serial_link.h"

namespace zqf {
namespace {

// Only SP_ERR_FAIL carries an operating-system error; SP_ERR_SUPP becomes ENOTSUP, and any other
// libserialport failure becomes EINVAL.
int lastError(sp_return r) {
    if (r == SP_ERR_FAIL) return sp_last_error_code();
    return r == SP_ERR_SUPP ? ENOTSUP : EINVAL;
}

class LibserialportLink : public SerialLink {
   public:
    explicit LibserialportLink(sp_port* port) : m_port(port) {}
    ~LibserialportLink() override {
        sp_close(m_port);
        sp_free_port(m_port);
    }
    LibserialportLink(const LibserialportLink&) = delete;
    LibserialportLink& operator=(const LibserialportLink&) = delete;

    int write(const std::uint8_t* data, std::size_t count) override {
        const sp_return r = sp_blocking_write(m_port, data, count, 1000);
        if (r < 0) return -lastError(r);
        // A short count means the one-second deadline ended the write, so it counts as a failure,
        // -ETIMEDOUT, even though part of the frame may have gone out.
        return static_cast<std::size_t>(r) == count ? 0 : -ETIMEDOUT;
    }
    int read(std::uint8_t* data, std::size_t count, int timeoutMs) override {
        // A blocking read's timeout of 0 would wait for ever.
        const sp_return r =
            timeoutMs <= 0
                ? sp_nonblocking_read(m_port, data, count)
                : sp_blocking_read_next(m_port, data, count, static_cast<unsigned>(timeoutMs));
        return r < 0 ? -lastError(r) : r;
    }

   private:
    sp_port* m_port;
};

// Another program holding the port (a serial monitor, ModemManager probing it) shows as a
// lock that cannot be taken; libserialport itself opens a busy port without complaint.
int takeExclusive(sp_port* port) {
    int fd = -1;
    if (sp_get_port_handle(port, &fd) != SP_OK) return 0;
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : EBUSY;
}

int configure(sp_port* port, int baud) {
    // The braced list calls all five setters, in order, before the loop checks any result, so
    // every setting is tried and the first failure's error is the one returned.
    for (const sp_return r :
         {sp_set_baudrate(port, baud), sp_set_bits(port, 8), sp_set_parity(port, SP_PARITY_NONE),
          sp_set_stopbits(port, 1), sp_set_flowcontrol(port, SP_FLOWCONTROL_NONE)})
        if (r != SP_OK) return lastError(r);
    return 0;
}

// A terminal libserialport does not know (it lists and opens only ports the kernel registers
// as serial hardware), such as the pseudo-terminal of an emulated programmer: plain termios.
class TerminalLink : public SerialLink {
   public:
    explicit TerminalLink(int fd) : m_fd(fd) {}
    ~TerminalLink() override { ::close(m_fd); }
    TerminalLink(const TerminalLink&) = delete;
    TerminalLink& operator=(const TerminalLink&) = delete;

    int write(const std::uint8_t* data, std::size_t count) override {
        // write may take only part of the buffer, so it repeats until count reaches 0, with no
        // deadline.
        while (count > 0) {
            const ssize_t n = ::write(m_fd, data, count);
            if (n < 0) return -errno;
            data += n;
            count -= static_cast<std::size_t>(n);
        }
        return 0;
    }
    int read(std::uint8_t* data, std::size_t count, int timeoutMs) override {
        pollfd p{m_fd, POLLIN, 0};
        // A timeout of 0 makes poll return at once, like the non-blocking read; a ready of 0 is
        // reported as 0 bytes.
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready <= 0) return ready < 0 ? -errno : 0;
        const ssize_t n = ::read(m_fd, data, count);
        return n < 0 ? -errno : static_cast<int>(n);
    }

   private:
    int m_fd;
};

SerialOpen openTerminal(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {nullptr, errno};
    // The link owns fd from here, so each failing return below closes it.
    auto link = std::make_unique<TerminalLink>(fd);
    termios t{};
    if (!::isatty(fd) || ::tcgetattr(fd, &t) != 0) return {nullptr, ENOTTY};
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B38400);  // the protocol's rate; a pseudo-terminal ignores it
    // Raw mode passes frame bytes through without echo, line editing or translation.
    if (::tcsetattr(fd, TCSANOW, &t) != 0) return {nullptr, errno};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return {nullptr, EBUSY};
    return {std::move(link), 0};
}

class LibserialportSystem : public SerialSystem {
   public:
    // ZQF_SERIAL_PORTS (paths separated by ':') adds ports the system does not list, such as
    // the pseudo-terminal of an emulated programmer.
    std::vector<std::string> ports() override {
        std::vector<std::string> names;
        // These paths come ahead of the listed ports, so an automatic search tries them first;
        // empty pieces, as in "a::b", are skipped.
        if (const char* extra = std::getenv("ZQF_SERIAL_PORTS")) {
            std::stringstream list(extra);
            for (std::string path; std::getline(list, path, ':');)
                if (!path.empty()) names.push_back(path);
        }
        sp_port** list = nullptr;
        // If listing fails, only the variable's paths are returned.
        if (sp_list_ports(&list) != SP_OK) return names;
        for (sp_port** p = list; *p; ++p) names.emplace_back(sp_get_port_name(*p));
        sp_free_port_list(list);
        return names;
    }

    SerialOpen open(const std::string& device, int baud) override {
        sp_port* port = nullptr;
        if (sp_get_port_by_name(device.c_str(), &port) != SP_OK) return openTerminal(device);
        if (const sp_return r = sp_open(port, SP_MODE_READ_WRITE); r != SP_OK) {
            const int error = lastError(r);
            // No link owns port yet, so it is freed here.
            sp_free_port(port);
            return {nullptr, error};
        }
        // The link now closes and frees the port on each later failure.
        auto link = std::make_unique<LibserialportLink>(port);
        if (const int error = takeExclusive(port)) return {nullptr, error};
        if (const int error = configure(port, baud)) return {nullptr, error};
        return {std::move(link), 0};
    }
};

}  // namespace

SerialSystem& realSerialSystem() {
    // Built on first call and shared by every caller.
    static LibserialportSystem system;
    return system;
}

}  // namespace zqf
