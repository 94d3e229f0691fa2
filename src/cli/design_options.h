// The design options that `design` and `tune` share: the part, the type and its preset, the
// response, the fields the type shows, the check boxes and the prompts' answers.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "cli/command.h"
#include "design/design_inputs.h"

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

// The screen's texts the options type, or a usage error a user could not make on the screen
// (a field the chosen type hides or disables).
std::optional<DesignInputs> designInputs(const DesignOptions& o, std::string& error);

}  // namespace zqf::cli
