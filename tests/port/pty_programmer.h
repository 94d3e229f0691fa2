// A programmer board played by a thread of the test behind a pseudo-terminal, so zqfcalc
// reaches it through the real terminal back end. It speaks the protocol from its description
// (firmware/PROTOCOL.md), not through the firmware's code, and misbehaves as asked: answers
// late, answers what was not asked, trickles junk.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "firmware/protocol.h"

namespace zqf::test {

struct PtyBehaviour {
    int identifyDelayMs = 0;                    // every identify answered this late
    std::optional<std::uint8_t> programStatus;  // the program command answered with this status
    std::vector<std::uint8_t> programExtra;     // bytes added to the program command's OK
    int trickleMs = 0;  // > 0: no answers; one junk byte this often, for trickleForMs
    int trickleForMs = 0;
};

struct PtyProgram {
    int chip;  // 0 = chip 1
    std::array<std::uint8_t, 16> data;
};

class PtyProgrammer {
   public:
    explicit PtyProgrammer(PtyBehaviour behaviour) : m_behaviour(std::move(behaviour)) {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) return;
        m_path = ptsname(m_master);
        m_thread = std::thread([this] { serve(); });
    }
    ~PtyProgrammer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_master >= 0) ::close(m_master);
    }
    PtyProgrammer(const PtyProgrammer&) = delete;
    PtyProgrammer& operator=(const PtyProgrammer&) = delete;

    // The terminal to give zqfcalc; "" when no pseudo-terminal could be had.
    const std::string& path() const { return m_path; }
    std::vector<PtyProgram> programs() const {
        std::lock_guard lock(m_mutex);
        return m_programs;
    }

   private:
    using Clock = std::chrono::steady_clock;

    void serve() {
        zqfprog::FrameReader reader(zqfprog::kRequestSync);
        std::optional<Clock::time_point> trickleUntil;
        auto nextJunk = Clock::now();
        while (!m_stop) {
            if (trickleUntil && Clock::now() < *trickleUntil && Clock::now() >= nextJunk) {
                send({'x'});
                nextJunk += std::chrono::milliseconds(m_behaviour.trickleMs);
            }
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN)) {
                // Nobody holds the terminal's other end between two runs: nothing to read.
                if (p.revents & POLLHUP) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            std::uint8_t in[64];
            const ssize_t n = ::read(m_master, in, sizeof in);
            for (ssize_t i = 0; i < n; ++i) {
                const auto result = reader.feed(in[i]);
                if (result == zqfprog::FrameReader::kNothing) continue;
                if (m_behaviour.trickleMs > 0) {
                    if (!trickleUntil)
                        trickleUntil =
                            Clock::now() + std::chrono::milliseconds(m_behaviour.trickleForMs);
                    continue;
                }
                if (result != zqfprog::FrameReader::kFrame) {
                    answer(zqfprog::kBadChecksum, {});
                    continue;
                }
                respond(reader.code(), {reader.payload(), reader.payload() + reader.length()});
            }
        }
    }

    // Version 1 requests carry only their arguments; version 2 ones start with a sequence
    // number (and, for set-lines and program, a chip index), echoed with the command.
    void respond(std::uint8_t code, std::vector<std::uint8_t> p) {
        struct Form {
            std::uint8_t code;
            std::size_t v1, v2;
        };
        static constexpr Form kForms[] = {{'I', 0, 1}, {'L', 1, 3}, {'P', 16, 18}, {'C', 4, 5}};
        const Form* form = nullptr;
        for (const Form& f : kForms)
            if (f.code == code) form = &f;
        if (!form) return answer(3, {});
        if (p.size() != form->v1 && p.size() != form->v2) return answer(2, {});
        std::vector<std::uint8_t> echo;
        int chip = 0;
        if (p.size() == form->v2) {
            echo = {p[0], code};
            p.erase(p.begin());
            if (code == 'L' || code == 'P') {
                chip = p[0];
                p.erase(p.begin());
            }
        }
        std::vector<std::uint8_t> out = echo;
        switch (code) {
            case 'I':
                std::this_thread::sleep_for(std::chrono::milliseconds(m_behaviour.identifyDelayMs));
                out.insert(out.end(), {'Z', 'Q', 'F', 'P', 'R', 'O', 'G'});
                out.push_back(echo.empty() ? 1 : 2);
                break;
            case 'P': {
                if (m_behaviour.programStatus) return answer(*m_behaviour.programStatus, echo);
                PtyProgram program{chip, {}};
                std::copy(p.begin(), p.end(), program.data.begin());
                {
                    std::lock_guard lock(m_mutex);
                    m_programs.push_back(program);
                }
                out.insert(out.end(), m_behaviour.programExtra.begin(),
                           m_behaviour.programExtra.end());
                break;
            }
            case 'C':
                out.insert(out.end(), p.begin(), p.end());
                break;
            default:
                break;
        }
        answer(zqfprog::kOk, out);
    }

    void answer(std::uint8_t status, const std::vector<std::uint8_t>& payload) {
        std::vector<std::uint8_t> frame = {zqfprog::kAnswerSync, status,
                                           static_cast<std::uint8_t>(payload.size())};
        frame.insert(frame.end(), payload.begin(), payload.end());
        frame.push_back(
            zqfprog::crc8(frame.data() + 1, static_cast<std::uint8_t>(frame.size() - 1)));
        send(frame);
    }

    void send(const std::vector<std::uint8_t>& bytes) {
        if (::write(m_master, bytes.data(), bytes.size()) < 0) {
            // The host has closed its end; what it has not read is lost, as on a real line.
        }
    }

    PtyBehaviour m_behaviour;
    int m_master = -1;
    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<PtyProgram> m_programs;
};

}  // namespace zqf::test
