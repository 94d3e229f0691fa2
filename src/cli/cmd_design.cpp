// zqfcalc design: Get Results of the design screen. The screen opens, the type is chosen (its
// preset applies), then the response, then each field option is typed into its field.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "cli/cli.h"
#include "cli/design_options.h"
#include "cli/json.h"
#include "cli/report.h"
#include "design/get_results.h"

namespace zqf::cli {
namespace {

void printResults(std::ostream& out, const DesignResult& r) {
    out << "Number of Poles: " << r.poles << '\n';
    char line[96];
    std::snprintf(line, sizeof line, "%-10s %-10s %-10s %s\n", "Fo's", "N (Ratio)", "Q's", "N (Q)");
    out << line;
    const std::size_t rows = std::max({r.fo.size(), r.nRatio.size(), r.q.size(), r.nQ.size()});
    const auto at = [](const std::vector<std::string>& list, std::size_t i) {
        return i < list.size() ? list[i].c_str() : "";
    };
    for (std::size_t i = 0; i < rows; ++i) {
        std::snprintf(line, sizeof line, "%-10s %-10s %-10s %s", at(r.fo, i), at(r.nRatio, i),
                      at(r.q, i), at(r.nQ, i));
        std::string text(line);
        text.erase(text.find_last_not_of(' ') + 1);  // an odd Chebyshev order ends short
        out << text << '\n';
    }
}

int design(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseOptions(args, designOptionRules({{"json", false}}), error);
    if (!options) return usageError(err, error);
    const auto request = designRequest(*options, error);
    if (!request) return usageError(err, error);
    const DesignInputs& in = request->inputs;

    Globalvariables g;
    selectPart(g, request->part);
    ScriptedDialogs dialogs = dialogsAnswering(request->answers);
    const DesignResult result = getResults(in, g, dialogs);

    if (options->has("json")) {
        out << jsonObject({{"events", eventsJson(dialogs)},
                           {"poles", jsonString(result.poles)},
                           {"fo", jsonStrings(result.fo)},
                           {"n_ratio", jsonStrings(result.nRatio)},
                           {"q", jsonStrings(result.q)},
                           {"n_q", jsonStrings(result.nQ)},
                           {"sc_error", result.checkerror ? "true" : "false"},
                           {"stored", storedJson(g)}})
            << '\n';
    } else {
        printMessages(err, dialogs);
        printResults(out, result);
    }
    // A click that reached publishing ran to its end, warnings and all.
    return result.programChipEnabled ? kOk : kRefused;
}

const CommandRegistration registration("design", design);

}  // namespace
}  // namespace zqf::cli
