// zqfcalc profile --part P [--json]: the limit table a part selection loads.
#include <cstdio>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/report.h"
#include "num/decimal_text.h"

namespace zqf::cli {
namespace {

struct ProfileOptions {
    std::string part;
    bool json = false;
};

// Loads the part's limits into fresh globals through selectPart, then prints Pi and the ten
// FclkMax and FoMax entries. In JSON, Pi is widened to double.
int profile(const ProfileOptions& options, std::ostream& out) {
    const Part part = partNamed(options.part);
    Globalvariables g;
    selectPart(g, part);
    if (options.json) {
        Json fclk = Json::array(), fo = Json::array();
        // Ten rows are read from each table; the text table numbers them from 1.
        for (std::size_t k = 0; k < 10; ++k) {
            fclk.push_back(g.FclkMax[k]);
            fo.push_back(g.FoMax[k]);
        }
        out << jsonText({{"Pi", static_cast<double>(g.Pi)}, {"FclkMax", fclk}, {"FoMax", fo}})
            << '\n';
        return kOk;
    }
    out << profileOf(part).name << "  Pi = " << formatSingle(g.Pi) << '\n';
    out << "Row      FclkMax        FoMax\n";
    for (std::size_t k = 0; k < 10; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%3zu %12d %12d\n", k + 1, g.FclkMax[k], g.FoMax[k]);
        out << line;
    }
    return kOk;
}

}  // namespace

// The closure ignores the error stream, because profile writes nothing there.
CommandRun setupProfile(CLI::App& command) {
    auto options = std::make_shared<ProfileOptions>();
    addPartOption(command, options->part);
    addFlag(command, "--json", options->json, "print one JSON object: Pi, FclkMax, FoMax");
    return [options](std::ostream& out, std::ostream&) { return profile(*options, out); };
}

}  // namespace zqf::cli
