/*
 * Parses a command's arguments against its list of rules into a map from option name to the values
 * given, in order. Every argument has to be an option, since no bare arguments are accepted. value
 * reads the last value, values reads all of them, and has also reports flags.
 */
#include "cli/options.h"

namespace zqf::cli {

std::optional<std::string> Options::value(const std::string& name) const {
    const auto it = m_values.find(name);
    // A flag's entry is an empty vector, so value gives nullopt for a flag that was given; test
    // flags with has.
    if (it == m_values.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

const std::vector<std::string>& Options::values(const std::string& name) const {
    // A static empty vector keeps the returned reference valid for a name that was never given.
    static const std::vector<std::string> none;
    const auto it = m_values.find(name);
    return it == m_values.end() ? none : it->second;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args,
                                    const std::vector<OptionRule>& rules, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            error = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
        const std::size_t eq = arg.find('=');
        // "--fclk=-150000" gives the name "fclk" and, below, the value "-150000".
        const std::string name =
            arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const OptionRule* rule = nullptr;
        for (const auto& s : rules)
            if (s.name == name) rule = &s;
        if (!rule) {
            error = "unknown option '--" + name + "'";
            return std::nullopt;
        }
        // A second non-repeatable option is refused even when both carry the same value.
        if (options.has(name) && !rule->repeatable) {
            error = "option '--" + name + "' given twice";
            return std::nullopt;
        }
        // The entry is created before the value checks, so a flag is recorded as present with no
        // values.
        auto& slot = options.m_values[name];
        if (!rule->takesValue) {
            if (eq != std::string::npos) {
                error = "option '--" + name + "' takes no value";
                return std::nullopt;
            }
            continue;
        }
        if (eq != std::string::npos) {
            slot.push_back(arg.substr(eq + 1));
        } else if (i + 1 < args.size() && (args[i + 1].empty() || args[i + 1][0] != '-')) {
            slot.push_back(args[++i]);
        } else {
            error = "option '--" + name + "' needs a value (use --" + name +
                    "=TEXT for a text that starts with '-')";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace zqf::cli
