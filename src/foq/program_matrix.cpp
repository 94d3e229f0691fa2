#include "foq/program_matrix.h"

namespace zqf {
namespace {

// Halving rounded toward minus infinity: -3 gives -2, as an arithmetic shift does.
int halveDown(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

char bit(int v) { return v % 2 != 0 ? '1' : '0'; }

std::string dataRow(char d0, char d1) { return std::string("  ") + d0 + "  " + d1; }

// Three rows of two bits each, lowest pair first; returns what is left of the code.
int appendBitPairs(std::vector<std::string>& rows, int code) {
    for (int pair = 0; pair < 3; ++pair) {
        const char d0 = bit(code);
        code = halveDown(code);
        const char d1 = bit(code);
        code = halveDown(code);
        rows.push_back(dataRow(d0, d1));
    }
    return code;
}

void appendSection(std::vector<std::string>& rows, std::int16_t mode, std::int16_t nRatio,
                   std::int16_t nQ) {
    rows.push_back(matrixModeRow(mode));
    appendBitPairs(rows, nRatio);
    const int qBit6 = appendBitPairs(rows, nQ);
    rows.push_back(dataRow(bit(qBit6), 'X'));  // the last address holds N_Q bit 6 alone
}

}  // namespace

std::string matrixModeRow(std::int16_t mode) {
    if (mode < 1 || mode > 4) return "  ?  ?";
    const int field = mode - 1;
    return dataRow(bit(field), bit(field / 2));
}

std::vector<std::string> programMatrix(const Globalvariables& g) {
    std::vector<std::string> rows;
    rows.reserve(16);
    appendSection(rows, g.ModeA, g.NRatioA, g.NQA);
    appendSection(rows, g.ModeB, g.NRatioB, g.NQB);
    return rows;
}

}  // namespace zqf
