// Get Results of the design screen with every input drawn from the fuzzer: the part, the filter
// type and response, all field texts, the ripple, both check boxes and every prompt answer,
// clicked twice so the second click starts from what the first left behind.
#include <cmath>

#include "design/get_results.h"
#include "design/presets.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "num/numeric_text.h"

using namespace zqf;

namespace {

DesignInputs readInputs(fuzz::Lines& in) {
    DesignInputs d;
    d.type = static_cast<FilterType>(in.choice(6));
    d.response = static_cast<Response>(in.choice(2));
    for (std::string* field : {&d.fclk, &d.fs1, &d.fp1, &d.fp2, &d.fs2, &d.atten, &d.mode})
        *field = in.next();
    const unsigned ripple = in.choice(kRippleTexts.size() + 1);  // the last means none selected
    d.ripple = ripple < kRippleTexts.size() ? std::string(kRippleTexts[ripple]) : std::string();
    d.fitFp = in.flag();
    d.askErrors = in.flag();
    return d;
}

void checkRows(const std::vector<std::string>& rows, bool codes) {
    for (const std::string& row : rows) {
        if (row.empty()) continue;  // the empty code rows of odd orders
        const auto value = parseNumber(row);
        FUZZ_CHECK(value.has_value());  // a finite number's text, never "nan" or "inf"
        // A code row may lie beyond 16 bits (the design then ends before storing anything), but
        // it is always a whole number.
        if (codes) FUZZ_CHECK(std::floor(*value) == *value);
    }
}

std::int16_t code(const std::vector<std::string>& rows, std::size_t i) {
    FUZZ_CHECK(i < rows.size());
    const auto v = parseInt16(rows[i]);
    FUZZ_CHECK(v.has_value());
    return *v;
}

void checkClick(const DesignResult& r, const Globalvariables& before, const Globalvariables& g) {
    checkRows(r.fo, false);
    checkRows(r.q, false);
    checkRows(r.nRatio, true);
    checkRows(r.nQ, true);
    if (!r.poles.empty()) FUZZ_CHECK(parseInt16(r.poles).has_value());
    if (!r.published) {
        FUZZ_CHECK(fuzz::storedCodes(g) == fuzz::storedCodes(before));
        FUZZ_CHECK(g.cascade == before.cascade);
        return;
    }
    // What is stored is what the lists show. The code rows of the chip sections, in order (a
    // real pole's are empty or absent), fill chip 1 A, chip 1 B, chip 2 A, ...; the six codes
    // are chip 1, whose B repeats A when it holds one section.
    FUZZ_CHECK(r.programChipEnabled);
    FUZZ_CHECK(r.cascade && *r.cascade == g.cascade);
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < r.nRatio.size(); ++i)
        if (!r.nRatio[i].empty()) rows.push_back(i);
    FUZZ_CHECK(!rows.empty() && g.cascade.chips.size() == (rows.size() + 1) / 2);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ChipProgram& chip = g.cascade.chips[k / 2];
        const std::optional<SectionCodes>& slot = k % 2 ? chip.b : chip.a;
        FUZZ_CHECK(slot && slot->nf == code(r.nRatio, rows[k]) && slot->nq == code(r.nQ, rows[k]));
    }
    const std::size_t rowB = rows.size() > 1 ? rows[1] : rows[0];
    FUZZ_CHECK(g.NRatioA == code(r.nRatio, rows[0]) && g.NQA == code(r.nQ, rows[0]));
    FUZZ_CHECK(g.NRatioB == code(r.nRatio, rowB) && g.NQB == code(r.nQ, rowB));
    FUZZ_CHECK(g.ModeA == g.ModeB && g.ModeA >= 1 && g.ModeA <= 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Lines in(data, size);
    Globalvariables g = fuzz::selectedPart(in);
    const DesignInputs inputs = readInputs(in);
    ScriptedDialogs dialogs;
    in.queueAnswers(dialogs);

    // What the screen shows behind each box must be as sound as the final lists.
    const ResultsShown shown = [](const DesignResult& sofar) {
        checkRows(sofar.fo, false);
        checkRows(sofar.q, false);
        checkRows(sofar.nRatio, true);
        checkRows(sofar.nQ, true);
    };
    DesignMembers members;
    for (int click = 0; click < 2; ++click) {
        const Globalvariables before = g;
        const DesignResult r = getResults(inputs, members, g, dialogs, shown);
        checkClick(r, before, g);
    }
    return 0;
}
