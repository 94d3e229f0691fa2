// The members of the design screen that the design routines share while one Get Results runs,
// and the two routines that turn a section into codes (NF, NQ).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_inputs.h"
#include "state/globalvariables.h"
#include "ui/dialogs.h"

namespace zqf {

// Thrown to end the current design after its message has been shown: a section whose value
// is undefined (an answer that is not a number, an Fo error of 100 % or more, a zero q, fo or
// Fo, a code to be stored that is beyond 16 bits). Get Results catches it and publishes nothing.
struct DesignAborted {};

class DesignContext {
   public:
    DesignContext(const Globalvariables& globals, Dialogs& dialogsToUse, FilterType filterType,
                  bool checkErrorBox)
        : g(globals), dialogs(dialogsToUse), type(filterType), checkerror(checkErrorBox) {}

    // Converts one centre frequency (rad/s) into N_F and appends a row to List2 and List3.
    // `fo` is the caller's variable (the member Fo or a value of its own): a switched-capacitor
    // correction writes the lowered value back into it.
    void NF(float& fo);
    // Converts the member q into N_Q (correcting q in place when asked to), checks the limit
    // table, and appends a row to List4 and List5.
    void NQ();

    // Shows the message and ends the design (throws DesignAborted).
    [[noreturn]] void abort(std::string_view text, std::string_view caption);

    const Globalvariables& g;
    Dialogs& dialogs;
    const FilterType type;

    // Members of the screen (rad/s, Singles as stated).
    float Fclk = 0.0f;
    float Fo = 0.0f;
    float q = 0.0f;
    std::int16_t Mode = 0;
    bool checkerror;  // may be cleared by a cancelled prompt

    // The results area.
    std::string poles;                // list1
    double orderEstimate = 0.0;       // |x| that the order n was taken from
    std::vector<std::string> fo;      // List2
    std::vector<std::string> nRatio;  // List3
    std::vector<std::string> qs;      // List4
    std::vector<std::string> nQ;      // List5
};

}  // namespace zqf
