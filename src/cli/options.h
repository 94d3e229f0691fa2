// Option parsing shared by the commands: "--name TEXT", "--name=TEXT" and flags.
// A value given as the next argument may not start with '-' ("--fclk=-150000" passes one).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zqf::cli {

struct OptionRule {
    std::string name;  // without the leading "--"
    bool takesValue = true;
    bool repeatable = false;
};

class Options {
   public:
    bool has(const std::string& name) const { return m_values.count(name) != 0; }
    // The (last) value of an option, or nullopt when it was not given.
    std::optional<std::string> value(const std::string& name) const;
    const std::vector<std::string>& values(const std::string& name) const;

   private:
    friend std::optional<Options> parseOptions(const std::vector<std::string>&,
                                               const std::vector<OptionRule>&, std::string&);
    std::map<std::string, std::vector<std::string>> m_values;  // flags hold no value
};

// nullopt with `error` set to a one-line explanation on a usage error.
std::optional<Options> parseOptions(const std::vector<std::string>& args,
                                    const std::vector<OptionRule>& rules, std::string& error);

}  // namespace zqf::cli
