// The program matrix of any stored modes and codes, whatever their values: 16 rows, each at its
// own address, showing the low bits of the two's complement of every code.
#include <cstring>

#include "foq/program_matrix.h"
#include "fuzz_check.h"
#include "state/globalvariables.h"

using namespace zqf;

namespace {

char bitOf(std::int16_t v, int k) {
    return ((static_cast<std::uint16_t>(v) >> k) & 1u) != 0 ? '1' : '0';
}

void checkSection(const std::vector<std::string>& rows, std::size_t base, std::int16_t mode,
                  std::int16_t nRatio, std::int16_t nQ) {
    const std::string& modeRow = rows[base];
    if (mode >= 0 && mode <= 4) {
        // The bits Send writes: mode - 1 exchanged, mode 0 as mode 2; D0 is then bit 1 of
        // mode - 1 and D1 its bit 0.
        const auto field = static_cast<std::int16_t>(mode == 0 ? 1 : mode - 1);
        FUZZ_CHECK(modeRow == std::string("  ") + bitOf(field, 1) + "  " + bitOf(field, 0));
    } else {
        FUZZ_CHECK(modeRow == "  ?  ?");
    }
    for (int pair = 0; pair < 3; ++pair)
        FUZZ_CHECK(rows[base + 1 + static_cast<std::size_t>(pair)] ==
                   std::string("  ") + bitOf(nRatio, 2 * pair) + "  " +
                       bitOf(nRatio, 2 * pair + 1));
    for (int pair = 0; pair < 3; ++pair)
        FUZZ_CHECK(rows[base + 4 + static_cast<std::size_t>(pair)] ==
                   std::string("  ") + bitOf(nQ, 2 * pair) + "  " + bitOf(nQ, 2 * pair + 1));
    FUZZ_CHECK(rows[base + 7] == std::string("  ") + bitOf(nQ, 6) + "  X");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int16_t v[6] = {};
    std::memcpy(v, data, std::min(size, sizeof v));
    Globalvariables g;
    g.ModeA = v[0];
    g.NRatioA = v[1];
    g.NQA = v[2];
    g.ModeB = v[3];
    g.NRatioB = v[4];
    g.NQB = v[5];
    const std::vector<std::string> rows = programMatrix(g);
    FUZZ_CHECK(rows.size() == 16);
    checkSection(rows, 0, g.ModeA, g.NRatioA, g.NQA);
    checkSection(rows, 8, g.ModeB, g.NRatioB, g.NQB);
    return 0;
}
