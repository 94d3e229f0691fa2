// Writes that fail on purpose, for the tests of what a failed save leaves: a file size limit
// (a full disk a test can make) and a run without root's right to write any file.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>

namespace zqf::testing_files {

// While it lives, writes past `bytes` into a file fail with "File too large". SIGXFSZ, which
// would end the process instead, is ignored meanwhile.
class FileSizeLimit {
   public:
    explicit FileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

   private:
    void (*m_signal)(int);
    rlimit m_old{};
};

// What `save` returned ("saved" or "refused: WHY"), run by a user who may write only what the
// permissions allow: as root, in a child process that first becomes nobody (65534).
inline std::string withoutRoot(const std::function<std::optional<std::string>()>& save) {
    const auto outcome = [&] {
        const auto why = save();
        return why ? "refused: " + *why : std::string("saved");
    };
    if (::geteuid() != 0) return outcome();
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        const std::string said = outcome();
        const bool written = ::write(fds[1], said.data(), said.size()) == ssize_t(said.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return "the unprivileged run failed";
    return said;
}

}  // namespace zqf::testing_files
