/*
 * Picks a chip's two filter programs, copying a lone section into both.
 */
#include "chip/program_codes.h"

namespace zqf {

std::optional<ProgramCodes> programOf(const ChipProgram& chip) {
    if (chip.a && chip.b) return ProgramCodes{*chip.a, *chip.b};
    if (chip.a) return ProgramCodes{*chip.a, *chip.a};
    if (chip.b) return ProgramCodes{*chip.b, *chip.b};
    return std::nullopt;
}

}  // namespace zqf
