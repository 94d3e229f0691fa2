// Writing a file so that a crash, a full disk or a refused write never leaves it half written
// and never destroys the old one.
#pragma once

#include <optional>
#include <string>

namespace zqf {

// Writes `text` to a temporary file beside `path`, syncs it to disk and renames it over `path`.
// A path that names something other than a file (/dev/stdout, a pipe) is written in place, as
// renaming over it would replace the device. Returns why it failed, e.g. "No space left on
// device"; the old file is then as it was.
std::optional<std::string> replaceFile(const std::string& path, const std::string& text);

}  // namespace zqf
