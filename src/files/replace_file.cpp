#include "files/replace_file.h"

#include <fcntl.h>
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

std::optional<std::string> writeTo(const std::string& path, const std::string& text, int flags,
                                   bool sync) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    std::optional<std::string> failure = writeAll(fd, text, sync);
    if (::close(fd) != 0 && !failure) failure = std::strerror(errno);
    return failure;
}

}  // namespace

std::optional<std::string> replaceFile(const std::string& path, const std::string& text) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return writeTo(path, text, O_WRONLY | O_TRUNC, false);

    const std::string temporary = path + ".saving";
    if (auto failure = writeTo(temporary, text, O_WRONLY | O_CREAT | O_TRUNC, true)) {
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
