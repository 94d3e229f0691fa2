// The six checks Send makes on the programming screen's fields, in their order.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace zqf {

// The texts of the six fields, as typed.
struct ProgramFields {
    std::string modeA, ratioA, qA;
    std::string modeB, ratioB, qB;
};

// One section's codes once every check has passed: mode 0 to 4, N_F 0 to 63, N_Q 0 to 127.
struct SectionCodes {
    int mode = 0;
    int nf = 0;
    int nq = 0;
    bool operator==(const SectionCodes&) const = default;
};

struct ProgramCodes {
    SectionCodes a, b;
    bool operator==(const ProgramCodes&) const = default;
};

// The message box of the first check that failed.
struct Refusal {
    std::string_view text;
    std::string_view caption;
    bool operator==(const Refusal&) const = default;
};

// 1 all six numeric; 2 lengths (mode 1, ratio 2, Q 3 characters, every character counted);
// 3 ratios and Q's whole; 4 modes 0..4; 5 ratios 0..63; 6 Q's 0..127. The first failing step
// decides.
std::variant<ProgramCodes, Refusal> checkFields(const ProgramFields& fields);

}  // namespace zqf
