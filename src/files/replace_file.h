// Writing a file so that a crash, a full disk or a refused write never leaves it half written
// and never destroys the old one.
#pragma once

#include <optional>
#include <string>

namespace zqf {

// Writes `text` to a temporary file of its own beside `path`, syncs it to disk and renames it
// over `path`; the replaced file keeps its permissions. A link is followed to the file it names
// (one that names no file is refused). A file that may not be written is refused, as a shell's
// `>` refuses it. A device (/dev/stdout) or a pipe that something reads is written in place, as
// renaming over it would replace it; a pipe that nothing reads is refused. Returns why it
// failed, e.g. "No space left on device"; the old file is then as it was.
std::optional<std::string> replaceFile(const std::string& path, const std::string& text);

}  // namespace zqf
