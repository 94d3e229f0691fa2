#include "cli/cli.h"

#include <map>
#include <ostream>

namespace zqf::cli {
namespace {
std::map<std::string, Command>& registry() {
    static std::map<std::string, Command> commands;
    return commands;
}
}  // namespace

CommandRegistration::CommandRegistration(const char* name, Command command) {
    registry()[name] = std::move(command);
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string names;
    for (const auto& [name, command] : registry()) names += (names.empty() ? "" : "|") + name;
    if (args.empty()) {
        err << "zqfcalc: missing command (" << names << ")\n";
        return kUsage;
    }
    const auto it = registry().find(args.front());
    if (it == registry().end()) {
        err << "zqfcalc: unknown command '" << args.front() << "' (" << names << ")\n";
        return kUsage;
    }
    return it->second(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

}  // namespace zqf::cli
