// Get Results of the design screen: checks the inputs, estimates the order, makes the sections
// of the chosen response and their codes, and publishes a result of one or two chip sections.
#pragma once

#include <cstdint>
#include <functional>

#include "design/design_inputs.h"
#include "state/globalvariables.h"
#include "ui/dialogs.h"

namespace zqf {

// The screen's members that outlive one click: a click reads what the previous one left (the
// Q that an NF prompt shows before the first NQ of a design) and leaves its own last values.
// All 0 when the screen opens.
struct DesignMembers {
    float clock = 0.0f;   // rad/s
    float centre = 0.0f;  // rad/s
    float q = 0.0f;
    std::int16_t mode = 0;
};

// One click on a freshly opened screen.
DesignResult getResults(const DesignInputs& inputs, Globalvariables& g, Dialogs& dialogs);

// Receives the results area as it stands just before each message or prompt of a click.
using ResultsShown = std::function<void(const DesignResult&)>;

// One click on a screen whose members are `members` (read, then updated).
DesignResult getResults(const DesignInputs& inputs, DesignMembers& members, Globalvariables& g,
                        Dialogs& dialogs, const ResultsShown& shown = {});

// Inverse hyperbolic cosine ln(x + sqrt(x^2 - 1)) for x >= 1, returned as a Single.
float arcCoshSingle(double x);

}  // namespace zqf
