// A chip's program as values: each slot's mode, N_F and N_Q.
#pragma once

namespace zqf {

// One section's codes once every check has passed: mode 0 to 4, N_F 0 to 63, N_Q 0 to 127.
struct SectionCodes {
    int mode = 0;
    int nf = 0;
    int nq = 0;
    bool operator==(const SectionCodes&) const = default;
};

// Filters A and B of one chip.
struct ProgramCodes {
    SectionCodes a, b;
    bool operator==(const ProgramCodes&) const = default;
};

}  // namespace zqf
