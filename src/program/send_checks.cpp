#include "program/send_checks.h"

#include <array>
#include <cmath>

#include "num/numeric_text.h"
#include "program/program_texts.h"

namespace zqf {
namespace {

struct Field {
    const std::string* text;
    std::size_t maxLength;
    double value = 0;
};

}  // namespace

std::variant<ProgramCodes, Refusal> checkFields(const ProgramFields& f) {
    using namespace program_text;
    // Order within each step does not matter: a step refuses if any field fails it.
    std::array<Field, 6> fields{
        {{&f.modeA, 1}, {&f.modeB, 1}, {&f.ratioA, 2}, {&f.ratioB, 2}, {&f.qA, 3}, {&f.qB, 3}}};
    for (Field& field : fields) {
        const auto v = parseNumber(*field.text);
        if (!v) return Refusal{kNotNumeric, kNotNumericCaption};
        field.value = *v;
    }
    for (const Field& field : fields)
        if (field.text->size() > field.maxLength) return Refusal{kNotWhole, kNotWholeCaption};
    // A one-character numeric text is a digit, so the modes are whole already.
    for (std::size_t i = 2; i < fields.size(); ++i)
        if (fields[i].value != std::floor(fields[i].value))
            return Refusal{kNotWhole, kNotWholeCaption};
    const auto [modeA, modeB, ratioA, ratioB, qA, qB] = fields;
    if (!kModeCodes.holds(modeA.value) || !kModeCodes.holds(modeB.value))
        return Refusal{kModeRange, kRangeCaption};
    if (!kNfField.holds(ratioA.value) || !kNfField.holds(ratioB.value))
        return Refusal{kRatioRange, kRangeCaption};
    if (!kNqField.holds(qA.value) || !kNqField.holds(qB.value))
        return Refusal{kQRange, kRangeCaption};
    // Whole and in range: the conversions are exact.
    return ProgramCodes{
        {static_cast<int>(modeA.value), static_cast<int>(ratioA.value), static_cast<int>(qA.value)},
        {static_cast<int>(modeB.value), static_cast<int>(ratioB.value),
         static_cast<int>(qB.value)}};
}

}  // namespace zqf
