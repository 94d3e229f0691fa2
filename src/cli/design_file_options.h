// SPDX-License-Identifier: GPL-3.0-or-later
// --load FILE and --save FILE: design files for any command that runs a screen's Get Results.
#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <optional>
#include <string>

#include "files/design_file.h"

namespace zqf::cli {

// --load FILE, taking the place of the options in `replaces` (none of them may be given with it).
CLI::Option* addLoadOption(CLI::App& command, std::string& path,
                           const std::vector<CLI::Option*>& replaces);
// --save FILE.
CLI::Option* addSaveOption(CLI::App& command, std::string& path);

// The file at `path`, or nullopt after printing why it is refused.
std::optional<DesignFile> loadForCommand(const std::string& path, std::ostream& err);

// Writes the file; false after printing why it could not be.
bool saveForCommand(const DesignFile& file, const std::string& path, std::ostream& err);

}  // namespace zqf::cli
