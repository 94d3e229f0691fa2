// The wiring check: each of the chip's seven lines driven high in turn, the others low, so the
// user can follow it with a meter or an LED to the chip pin it must reach.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chip/chip_lines.h"
#include "port/port_writer.h"
#include "state/globalvariables.h"

namespace zqf {

struct WiringStep {
    ChipLines lines;   // this line high, every other low
    std::string text;  // which line, and where it must arrive
};

// The seven steps for the selected part (ZQF317's pins while none is selected).
std::vector<WiringStep> wiringSteps(const Globalvariables& g);

// Drives the steps through `port`, calling `shown` after each has reached the lines; `shown`
// waits as long as the user needs and returns false to stop. Ends with the lines at rest (WR
// high). nullopt when every step reached the port; else why not.
std::optional<PortFailure> runWiringCheck(PortWriter& port, const Globalvariables& g,
                                          const std::function<bool(const WiringStep&)>& shown);

}  // namespace zqf
