// zqfcalc matrix: the program matrix of the given modes and codes, as the matrix window
// builds it from the stored values.
#include <cstdio>
#include <memory>
#include <ostream>
#include <tuple>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/report.h"
#include "foq/program_matrix.h"
#include "num/numeric_text.h"
#include "num/rounding.h"

namespace zqf::cli {
namespace {

// A stored value is an Integer: a whole number from -32768 to 32767.
std::optional<std::int16_t> storedValue(const std::string& text) {
    // The number must parse, fit an int16 and be whole. If the Integer differs from the parsed
    // number, as it would for 12.5 or 40000, it is refused.
    const auto number = parseNumber(text);
    const auto value = number ? toInt16(*number) : std::nullopt;
    if (!value || static_cast<double>(*value) != *number) return std::nullopt;
    return value;
}

// CLI11 treats an empty string from a validator as a pass and any other string as the error
// message.
const CLI::Validator kStoredValue(
    [](std::string& text) -> std::string {
        return storedValue(text) ? ""
                                 : "needs a whole number from -32768 to 32767, not '" + text + "'";
    },
    "");

struct MatrixOptions {
    std::string modeA, nfA, nqA, modeB, nfB, nqB;
    bool json = false;
};

// value() cannot throw here, because all six options are required and each one passed kStoredValue
// during parsing.
int matrix(const MatrixOptions& options, std::ostream& out) {
    Globalvariables g;
    const std::pair<const std::string*, std::int16_t*> values[] = {
        {&options.modeA, &g.ModeA}, {&options.nfA, &g.NRatioA}, {&options.nqA, &g.NQA},
        {&options.modeB, &g.ModeB}, {&options.nfB, &g.NRatioB}, {&options.nqB, &g.NQB},
    };
    // The six texts are stored into ModeA, NRatioA, NQA, ModeB, NRatioB and NQB of a fresh
    // Globalvariables, which programMatrix then reads.
    for (const auto& [text, slot] : values) *slot = storedValue(*text).value();

    // Row a of the matrix is printed beside kMatrixAddressRows[a], and its location is the index a
    // itself.
    const std::vector<std::string> rows = programMatrix(g);
    if (options.json) {
        out << jsonText({{"rows", rows}}) << '\n';
        return kOk;
    }
    // The three columns of the window: data bits, address bits, location.
    out << " D0 D1  A3  A2  A1  A0  Location\n";
    for (std::size_t a = 0; a < rows.size(); ++a) {
        char line[96];
        // %-16.16s pads or cuts the address text to exactly 16 characters, so the location column
        // stays aligned.
        std::snprintf(line, sizeof line, "%-6s%-16.16s%10zu\n", rows[a].c_str(),
                      std::string(kMatrixAddressRows[a]).c_str(), a);
        out << line;
    }
    return kOk;
}

}  // namespace

CommandRun setupMatrix(CLI::App& command) {
    auto options = std::make_shared<MatrixOptions>();
    const std::tuple<const char*, std::string*, const char*> values[] = {
        {"--mode-a", &options->modeA, "ModeA, the mode of Filter A"},
        {"--nf-a", &options->nfA, "NRatioA, N_F of Filter A"},
        {"--nq-a", &options->nqA, "NQA, N_Q of Filter A"},
        {"--mode-b", &options->modeB, "ModeB, the mode of Filter B"},
        {"--nf-b", &options->nfB, "NRatioB, N_F of Filter B"},
        {"--nq-b", &options->nqB, "NQB, N_Q of Filter B"},
    };
    for (const auto& [name, text, meaning] : values)
        command
            .add_option(name, *text, std::string(meaning) + ": a whole number from -32768 to 32767")
            ->required()
            ->check(kStoredValue)
            ->type_name("N");
    // The only output in JSON mode is the rows; the window's address and location columns are left
    // out.
    addFlag(command, "--json", options->json, "print {\"rows\": [16 texts]}");
    return [options](std::ostream& out, std::ostream&) { return matrix(*options, out); };
}

}  // namespace zqf::cli
