// Storing a cascade in the shared state, and reading each chip's program back: the six codes of
// Globalvariables are chip 1, the stored cascade holds the chips after it.
#pragma once

#include <optional>

#include "state/globalvariables.h"

namespace zqf {

// Stores `cascade`, which has at least one chip and codes that Integers hold: the cascade, and
// chip 1's program as the six codes.
void storeCascade(Globalvariables& g, ChipCascade cascade);

// The program of chip `index` (0 is chip 1) as the codes stored: chip 1 from the six codes (what
// the specified screens hold, 0 before anything was stored), later chips from the cascade;
// nullopt for a chip the stored cascade does not have.
std::optional<ProgramCodes> storedProgram(const Globalvariables& g, int index);

// How many chips the stored codes program: those of the stored cascade, at least chip 1.
int storedChipCount(const Globalvariables& g);

}  // namespace zqf
