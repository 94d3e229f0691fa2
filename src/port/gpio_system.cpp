/*
 * Reaches the kernel's GPIO lines through libgpiod's chip and line-bulk calls. One chip handle and
 * one bulk of seven lines are held at a time in m_chip, m_bulk and m_requested. request releases
 * whatever was held, then opens, checks, gets and requests in that order, and any failure releases
 * everything again. realGpioSystem hands every caller the same instance.
 */
#include <gpiod.h>

#include <cerrno>

#include "port/gpio_port.h"

namespace zqf {
namespace {

constexpr const char* kConsumer = "zqf317";

class LibgpiodSystem : public GpioSystem {
   public:
    ~LibgpiodSystem() override { release(); }

    std::vector<std::string> chips() override {
        std::vector<std::string> names;
        gpiod_chip_iter* iter = gpiod_chip_iter_new();
        if (!iter) return names;
        for (gpiod_chip* chip = gpiod_chip_iter_next(iter); chip; chip = gpiod_chip_iter_next(iter))
            names.emplace_back(gpiod_chip_name(chip));
        gpiod_chip_iter_free(iter);
        return names;
    }

    int request(const std::string& chip, const GpioPins& offsets,
                const std::array<int, 7>& values) override {
        release();
        m_chip = gpiod_chip_open_lookup(chip.c_str());
        // A failed lookup may leave errno at 0; mapping it, and ENODEV, to -ENOENT keeps the
        // result negative and reported as a missing chip.
        if (!m_chip) return errno == ENODEV || errno == 0 ? -ENOENT : -errno;
        // A mutable copy, since gpiod_chip_get_lines takes a non-const offset array.
        GpioPins wanted = offsets;
        for (const unsigned o : wanted)
            if (o >= gpiod_chip_num_lines(m_chip)) return fail(EINVAL);
        if (gpiod_chip_get_lines(m_chip, wanted.data(), 7, &m_bulk) != 0) return fail(errno);
        // The lines become outputs already at `values`, so they never pass through other levels.
        if (gpiod_line_request_bulk_output(&m_bulk, kConsumer, values.data()) != 0)
            return fail(errno);
        m_requested = true;
        return 0;
    }

    int set(const std::array<int, 7>& values) override {
        if (!m_requested) return -EBADF;
        return gpiod_line_set_value_bulk(&m_bulk, values.data()) == 0 ? 0 : -errno;
    }

    void release() override {
        // The bulk is released before its chip is closed, and each step is guarded, so release is
        // harmless when nothing is held.
        if (m_requested) gpiod_line_release_bulk(&m_bulk);
        m_requested = false;
        if (m_chip) gpiod_chip_close(m_chip);
        m_chip = nullptr;
    }

   private:
    // Undoes a half-finished request so a failure never leaves the chip open.
    int fail(int error) {
        release();
        return -error;
    }
    gpiod_chip* m_chip = nullptr;
    gpiod_line_bulk m_bulk{};
    bool m_requested = false;
};

}  // namespace

GpioSystem& realGpioSystem() {
    static LibgpiodSystem system;
    return system;
}

}  // namespace zqf
