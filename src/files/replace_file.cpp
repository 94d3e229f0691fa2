#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace zqf {
namespace {

// Writes all of `text` to `fd`, then syncs when asked; the reason it failed otherwise.
std::optional<std::string> writeAll(int fd, const std::string& text, bool sync) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? std::strerror(errno) : "nothing could be written";
        done += static_cast<std::size_t>(n);
    }
    if (sync && ::fsync(fd) != 0) return std::strerror(errno);
    return std::nullopt;
}

// `permissions`: set on the file as they are, not through the umask.
std::optional<std::string> writeTo(const std::string& path, const std::string& text, int flags,
                                   bool sync, std::optional<mode_t> permissions = {}) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    std::optional<std::string> failure;
    if (permissions && ::fchmod(fd, *permissions) != 0) failure = std::strerror(errno);
    if (!failure) failure = writeAll(fd, text, sync);
    if (::close(fd) != 0 && !failure) failure = std::strerror(errno);
    return failure;
}

}  // namespace

std::optional<std::string> replaceFile(const std::string& given, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(given, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return writeTo(given, text, O_WRONLY | O_TRUNC, false);
    // A link stays a link: the file it names is the one replaced, and keeps its permissions.
    std::string path = given;
    if (fs::is_symlink(fs::symlink_status(given, error)))
        if (const fs::path target = fs::canonical(given, error); !error) path = target.string();
    std::optional<mode_t> permissions;
    if (fs::exists(status))
        permissions = static_cast<mode_t>(status.permissions() & fs::perms::all);

    const std::string temporary = path + ".saving";
    if (auto failure = writeTo(temporary, text, O_WRONLY | O_CREAT | O_TRUNC, true, permissions)) {
        std::remove(temporary.c_str());
        return failure;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        return why;
    }
    return std::nullopt;
}

}  // namespace zqf
