// The design options that `design` and `tune` share: the part, the type and its preset, the
// response, the fields the type shows, the check boxes and the prompts' answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "design/design_inputs.h"
#include "state/part_profiles.h"

namespace zqf::cli {

// The option rules of a design, plus `extra` (a command's own options).
std::vector<OptionRule> designOptionRules(std::vector<OptionRule> extra = {});

// What the options ask Get Results to run.
struct DesignRequest {
    Part part = Part::ZQF317;
    DesignInputs inputs;
    std::vector<std::string> answers;  // --answer, in order
};

// nullopt with `error` set to a one-line usage explanation.
std::optional<DesignRequest> designRequest(const Options& options, std::string& error);

}  // namespace zqf::cli
