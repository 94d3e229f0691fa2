// zqfcalc matrix: the program matrix of the given modes and codes, as the matrix window
// builds it from the stored values.
#include <cstdio>
#include <ostream>

#include "cli/cli.h"
#include "cli/json.h"
#include "cli/report.h"
#include "foq/program_matrix.h"
#include "num/numeric_text.h"
#include "num/rounding.h"

namespace zqf::cli {
namespace {

// A stored value is an Integer: a whole number from -32768 to 32767.
std::optional<std::int16_t> storedValue(const Options& options, const std::string& name,
                                        std::string& error) {
    const auto text = options.value(name);
    if (!text) {
        error = "missing --" + name;
        return std::nullopt;
    }
    const auto number = parseNumber(*text);
    const auto value = number ? toInt16(*number) : std::nullopt;
    if (!value || static_cast<double>(*value) != *number) {
        error = "--" + name + " needs a whole number from -32768 to 32767, not '" + *text + "'";
        return std::nullopt;
    }
    return value;
}

int matrix(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseOptions(
        args, {{"mode-a"}, {"nf-a"}, {"nq-a"}, {"mode-b"}, {"nf-b"}, {"nq-b"}, {"json", false}},
        error);
    if (!options) return usageError(err, error);

    Globalvariables g;
    const std::pair<const char*, std::int16_t*> values[] = {
        {"mode-a", &g.ModeA}, {"nf-a", &g.NRatioA}, {"nq-a", &g.NQA},
        {"mode-b", &g.ModeB}, {"nf-b", &g.NRatioB}, {"nq-b", &g.NQB},
    };
    for (const auto& [name, slot] : values) {
        const auto v = storedValue(*options, name, error);
        if (!v) return usageError(err, error);
        *slot = *v;
    }

    const std::vector<std::string> rows = programMatrix(g);
    if (options->has("json")) {
        out << jsonObject({{"rows", jsonStrings(rows)}}) << '\n';
        return kOk;
    }
    // The three columns of the window: data bits, address bits, location.
    out << " D0 D1  A3  A2  A1  A0  Location\n";
    for (std::size_t a = 0; a < rows.size(); ++a) {
        char line[96];
        std::snprintf(line, sizeof line, "%-6s%-16.16s%10zu\n", rows[a].c_str(),
                      std::string(kMatrixAddressRows[a]).c_str(), a);
        out << line;
    }
    return kOk;
}

const CommandRegistration registration("matrix", matrix);

}  // namespace
}  // namespace zqf::cli
