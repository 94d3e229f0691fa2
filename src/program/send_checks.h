// The six checks Send makes on the programming screen's fields, in their order.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "chip/program_codes.h"

namespace zqf {

// The texts of the six fields, as typed.
struct ProgramFields {
    std::string modeA, ratioA, qA;
    std::string modeB, ratioB, qB;
};

// The message box of the first check that failed.
struct Refusal {
    std::string_view text;
    std::string_view caption;
    bool operator==(const Refusal&) const = default;
};

// 1 all six numeric; 2 lengths (mode 1, ratio 2, Q 3 characters, every character counted);
// 3 ratios and Q's whole; 4 modes, 5 ratios, 6 Q's within the chip's fields (program_codes.h). The
// first failing step decides.
std::variant<ProgramCodes, Refusal> checkFields(const ProgramFields& fields);

}  // namespace zqf
