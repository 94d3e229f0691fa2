// Get Results of the Fo and Q screen with the eight field texts, the check box and every prompt
// answer drawn from the fuzzer.
#include "foq/foq_solutions.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "num/numeric_text.h"

using namespace zqf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Lines in(data, size);
    Globalvariables g = fuzz::selectedPart(in);
    FoqInputs inputs;
    for (std::string* field : {&inputs.modeA, &inputs.foA, &inputs.fclkA, &inputs.qA, &inputs.modeB,
                               &inputs.foB, &inputs.fclkB, &inputs.qB})
        *field = in.next();
    inputs.askErrors = in.flag();
    ScriptedDialogs dialogs;
    in.queueAnswers(dialogs);

    const Globalvariables before = g;
    const FoqResult r = getFoqResults(inputs, g, dialogs);
    if (!r.solved) {
        // A refusal may have stored the modes it read; the codes stay as they were.
        FUZZ_CHECK(g.NRatioA == before.NRatioA && g.NRatioB == before.NRatioB);
        FUZZ_CHECK(g.NQA == before.NQA && g.NQB == before.NQB);
        for (const std::string& item : r.lists) FUZZ_CHECK(item.empty());
        return 0;
    }
    FUZZ_CHECK(r.listsEmptied);
    const std::array<std::int16_t, 4> stored{g.NRatioA, g.NQA, g.NRatioB, g.NQB};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto listed = parseInt16(r.lists[i]);
        FUZZ_CHECK(listed.has_value() && *listed == stored[i]);
    }
    // Only a section that passed its mode's checks gets codes.
    for (std::int16_t mode : {g.ModeA, g.ModeB}) FUZZ_CHECK(mode >= 0 && mode <= 4);
    return 0;
}
