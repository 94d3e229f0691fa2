// zqfprog_sim: the programmer firmware in simavr behind a pseudo-terminal, so zqfcalc (or the
// desktop program) can be pointed at it like a real board. Prints the terminal's path on the
// first line; on SIGTERM or SIGINT prints what the chip model holds, as JSON, and ends.
//   zqfprog_sim FIRMWARE.elf
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chip/chip_model.h"
#include "simulated_programmer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void stop(int) { g_stop = 1; }

int openTerminal(std::string& path) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    path = ptsname(master);
    return master;
}

std::string section(const std::optional<zqf::SectionCodes>& s) {
    if (!s) return "null";
    return "{\"mode\": " + std::to_string(s->mode) + ", \"n_f\": " + std::to_string(s->nf) +
           ", \"n_q\": " + std::to_string(s->nq) + "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zqfprog_sim FIRMWARE.elf\n");
        return 2;
    }
    zqf::sim::SimulatedProgrammer programmer(argv[1]);
    std::string path;
    const int master = openTerminal(path);
    if (master < 0) {
        std::perror("zqfprog_sim: pseudo-terminal");
        return 1;
    }
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    std::uint8_t buffer[256];
    while (!g_stop) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 1) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) programmer.write(buffer, static_cast<std::size_t>(n));
        }
        // About as much emulated time as passes outside, so the host's timeouts hold.
        const int n = programmer.read(buffer, sizeof buffer, 1);
        if (n > 0 && ::write(master, buffer, static_cast<std::size_t>(n)) < 0) break;
    }
    zqf::ChipModel chip;
    chip.replay(programmer.lineWrites());
    std::printf("{\"filter_a\": %s, \"filter_b\": %s, \"violations\": %zu}\n",
                section(chip.section(0)).c_str(), section(chip.section(1)).c_str(),
                chip.violations().size());
    ::close(master);
    return 0;
}
