// zqfcalc profile --part P [--json]: the limit table a part selection loads.
#include <cstdio>
#include <ostream>

#include "cli/cli.h"
#include "cli/json.h"
#include "cli/report.h"
#include "num/decimal_text.h"

namespace zqf::cli {
namespace {

int profile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseOptions(args, {{"part"}, {"json", false}}, error);
    if (!options) return usageError(err, error);
    const auto part = partOption(*options, error);
    if (!part) return usageError(err, error);

    Globalvariables g;
    selectPart(g, *part);
    if (options->has("json")) {
        std::vector<std::string> fclk, fo;
        for (std::size_t k = 0; k < 10; ++k) {
            fclk.push_back(jsonInt(g.FclkMax[k]));
            fo.push_back(jsonInt(g.FoMax[k]));
        }
        out << jsonObject({{"Pi", formatNumber(static_cast<double>(g.Pi), 17)},
                           {"FclkMax", jsonArray(fclk)},
                           {"FoMax", jsonArray(fo)}})
            << '\n';
        return kOk;
    }
    out << profileOf(*part).name << "  Pi = " << formatSingle(g.Pi) << '\n';
    out << "Row      FclkMax        FoMax\n";
    for (std::size_t k = 0; k < 10; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%3zu %12d %12d\n", k + 1, g.FclkMax[k], g.FoMax[k]);
        out << line;
    }
    return kOk;
}

const CommandRegistration registration("profile", profile);

}  // namespace
}  // namespace zqf::cli
