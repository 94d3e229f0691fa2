#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace zqf {
namespace {

namespace fs = std::filesystem;

std::string reason(int error) { return std::strerror(error); }

// Writes all of `text` to `fd`; the reason it failed otherwise.
std::optional<std::string> writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? reason(errno) : "nothing could be written";
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

// A device or a pipe: written where it is, as renaming over it would replace it. Opened without
// waiting, so that a pipe nothing reads is refused instead of hanging the save; a pipe with a
// reader (standard output into another program) is written as a device is.
std::optional<std::string> writeInPlace(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO ? "it is not a file" : reason(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    std::optional<std::string> failure;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) failure = reason(errno);
    if (!failure) failure = writeAll(fd, text);
    if (::close(fd) != 0 && !failure) failure = reason(errno);
    return failure;
}

// Creates a temporary beside `path` under a name of its own. O_EXCL: whatever already has the
// name (a stale temporary of a killed save, a link planted there) is never opened, and two saves
// at once never share one.
int createTemporary(const std::string& path, std::string& name) {
    static std::atomic<std::uint64_t> made{0};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 64; ++attempt) {
        // Unguessable where the system gives random bytes; unique within this process anyway.
        std::uint64_t bits = 0;
        if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits)
            bits = static_cast<std::uint64_t>(
                       std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   (static_cast<std::uint64_t>(::getpid()) << 40);
        bits += made.fetch_add(1) * 0x9E3779B97F4A7C15u;
        name = path + ".saving-";
        for (int i = 0; i < 8; ++i, bits /= 36) name += kLetters[bits % 36];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// `permissions`: the replaced file's, set as they are rather than through the umask.
std::optional<std::string> writeTemporary(int fd, const std::string& text,
                                          std::optional<mode_t> permissions) {
    if (permissions && ::fchmod(fd, *permissions) != 0) return reason(errno);
    if (auto failure = writeAll(fd, text)) return failure;
    if (::fsync(fd) != 0) return reason(errno);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> replaceFile(const std::string& given, const std::string& text) {
    std::error_code error;
    const fs::file_status status = fs::status(given, error);  // of what a link names
    if (fs::exists(status) && !fs::is_regular_file(status)) return writeInPlace(given, text);
    // A link stays a link: the file it names is the one replaced. A link that names nothing, or
    // leads round in a loop, is refused rather than replaced by a file of its own.
    std::string path = given;
    if (fs::is_symlink(fs::symlink_status(given, error))) {
        const fs::path target = fs::canonical(given, error);
        if (error) return "it is a link that leads to no file (" + error.message() + ")";
        path = target.string();
    }
    std::optional<mode_t> permissions;
    if (fs::exists(status)) {
        // Renaming needs only the folder's permission; a file its owner made read-only stays.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            return "it may not be written (" + reason(errno) + ")";
        permissions = static_cast<mode_t>(status.permissions() & fs::perms::all);
    }

    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) return reason(errno);
    std::optional<std::string> failure = writeTemporary(fd, text, permissions);
    if (::close(fd) != 0 && !failure) failure = reason(errno);
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) failure = reason(errno);
    if (failure) ::unlink(temporary.c_str());
    return failure;
}

}  // namespace zqf
