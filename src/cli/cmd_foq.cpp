// zqfcalc foq: Get Results of the Fo and Q screen. Each field option is typed into its field of
// a freshly opened screen; fields not given keep their defaults.
#include <cstdio>
#include <ostream>

#include "cli/cli.h"
#include "cli/json.h"
#include "cli/report.h"
#include "foq/foq_solutions.h"

namespace zqf::cli {
namespace {

std::vector<std::string> listItems(const FoqResult& r, std::size_t list) {
    if (!r.solved) return {};
    return {r.lists[list]};
}

void printLists(std::ostream& out, const FoqResult& r) {
    // The Results frame: N_F and N_Q of each filter, as the four one-row lists show them.
    const auto item = [&](std::size_t list) { return r.solved ? r.lists[list] : std::string(); };
    char line[96];
    std::snprintf(line, sizeof line, "%-18s %8s %8s\n", "", "Filter A", "Filter B");
    out << line;
    std::snprintf(line, sizeof line, "%-18s %8s %8s\n", "N for the Ratio =", item(0).c_str(),
                  item(2).c_str());
    out << line;
    std::snprintf(line, sizeof line, "%-18s %8s %8s\n", "N for Q =", item(1).c_str(),
                  item(3).c_str());
    out << line;
}

int foq(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseOptions(args,
                                      {{"part"},
                                       {"mode-a"},
                                       {"fo-a"},
                                       {"fclk-a"},
                                       {"q-a"},
                                       {"mode-b"},
                                       {"fo-b"},
                                       {"fclk-b"},
                                       {"q-b"},
                                       {"sc-error", false},
                                       {"answer", true, true},
                                       {"json", false}},
                                      error);
    if (!options) return usageError(err, error);
    const auto part = partOption(*options, error);
    if (!part) return usageError(err, error);

    Globalvariables g;
    selectPart(g, *part);
    FoqInputs in;
    const std::pair<const char*, std::string*> fields[] = {
        {"mode-a", &in.txtMA}, {"fo-a", &in.txtFoa}, {"fclk-a", &in.txtFclka}, {"q-a", &in.txtQa},
        {"mode-b", &in.txtMB}, {"fo-b", &in.txtFob}, {"fclk-b", &in.txtFclkb}, {"q-b", &in.txtQb},
    };
    for (const auto& [name, text] : fields)
        if (const auto v = options->value(name)) *text = *v;
    in.CheckError = options->has("sc-error");

    ScriptedDialogs dialogs = dialogsAnswering(options->values("answer"));
    const FoqResult result = getFoqResults(in, g, dialogs);

    if (options->has("json")) {
        out << jsonObject({{"events", eventsJson(dialogs)},
                           {"n_ratio_a", jsonStrings(listItems(result, 0))},
                           {"n_q_a", jsonStrings(listItems(result, 1))},
                           {"n_ratio_b", jsonStrings(listItems(result, 2))},
                           {"n_q_b", jsonStrings(listItems(result, 3))},
                           {"sc_error", in.CheckError ? "true" : "false"},
                           {"stored", storedJson(g)}})
            << '\n';
    } else {
        printMessages(err, dialogs);
        printLists(out, result);
    }
    return result.solved ? kOk : kRefused;
}

const CommandRegistration registration("foq", foq);

}  // namespace
}  // namespace zqf::cli
