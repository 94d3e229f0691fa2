// The design options that `design` and `tune` share: the part, the type and its preset, the
// response, the fields the type shows, the check boxes and the prompts' answers.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "cli/command.h"
#include "design/design_inputs.h"
#include "files/design_file.h"

namespace zqf::cli {

struct DesignOptions {
    std::string part, type, response, ripple;
    std::map<std::string, CLI::Option*, std::less<>> fields;  // by option name, without "--"
    CLI::Option* answers = nullptr;
    bool fitFp = false, scError = false, json = false;
    std::string load, save;  // --load FILE, --save FILE (design and response)
};

// Adds the design's options (all but --json) to `command`, read into `o`.
void addDesignOptions(CLI::App& command, DesignOptions& o);

// The design's options and --load FILE in their place (--part and --type are then required only
// without it). Returns the --load option.
CLI::Option* addDesignInputs(CLI::App& command, DesignOptions& o);

// The design screen as the loaded file holds it or as the options type it, and `dialogs` set
// to answer its prompts (the file's answers, or the --answer values); nullopt after printing
// why on `err`, with `status` the exit status (a usage error, or a file refused).
std::optional<DesignFile> designFileOf(const DesignOptions& o, ScriptedDialogs& dialogs,
                                       std::ostream& err, int& status);

// The screen's texts the options type, or a usage error a user could not make on the screen
// (a field the chosen type hides or disables).
std::optional<DesignInputs> designInputs(const DesignOptions& o, std::string& error);

}  // namespace zqf::cli
