// The state one Get Results works on: the screen's members the section routines share, and
// the values each section's codes are made from. Codes are recorded as numbers; the result
// rows are formatted from them at the end (design_rows.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "design/design_inputs.h"
#include "design/design_messages.h"
#include "state/globalvariables.h"
#include "ui/dialogs.h"

namespace zqf {

// One value turned into a code: as the design made it, as it was coded (after an optional
// switched-capacitor correction), and the code, a whole number held as a Single.
struct CodedValue {
    float designed = 0.0f;
    float coded = 0.0f;
    float code = 0.0f;
};

// A limit box as it was raised: which code of which value (its index among the centres or the
// Q's coded), and for N_Q the row broken (0 when the code lies beyond the table) and the
// member clock and centre it was compared with (rad/s).
struct RaisedLimit {
    bool nq = false;
    std::size_t index = 0;
    float code = 0.0f;
    int row = 0;
    bool clockAbove = false;
    bool centreAbove = false;
};

// How the code rows of a real pole of an odd low-/high-pass order appear: Butterworth lists
// the pole first and blanks its code rows, Chebyshev lists it last and drops them.
enum class PoleRows { None, BlankFirst, DropLast };

class DesignContext {
   public:
    DesignContext(const Globalvariables& globals, Dialogs& dialogsToUse, FilterType filterType,
                  bool correctionAsked)
        : g(globals), dialogs(dialogsToUse), type(filterType), askCorrection(correctionAsked) {}

    // Turns one centre frequency (rad/s) into N_F: the optional correction prompt, the code,
    // its warnings. `centre` is the caller's variable: a correction writes the lowered value
    // back into it. False when the design has ended.
    [[nodiscard]] bool codeCentre(float& centre);
    // Turns the member q into N_Q, correcting q in place when asked to, and checks the part's
    // limit table. False when the design has ended.
    [[nodiscard]] bool codeQ();

    // Shows the message that ends the design; always false, so a stage can return it.
    bool stop(const DesignMessage& m);
    // The same for a stage that returns a value.
    std::nullopt_t fail(const DesignMessage& m) {
        stop(m);
        return std::nullopt;
    }
    bool stopped() const { return m_stopped; }

    // A Single from x, or nullopt after ending the design with `m` when x cannot be one.
    std::optional<float> stored(double x, const DesignMessage& m = kFoUndefined);

    const Globalvariables& g;
    Dialogs& dialogs;
    const FilterType type;

    // The screen's members, rad/s, Singles as stated; they outlive the click.
    float clock = 0.0f;
    float centre = 0.0f;
    float q = 0.0f;
    std::int16_t mode = 0;
    bool askCorrection;  // the check box; a cancelled prompt clears it

    // What the design made, in the order it made it.
    std::optional<int> poles;    // shown in "Number of Poles"
    double orderEstimate = 0.0;  // |x| that the order n was taken from
    std::vector<CodedValue> centres;
    std::vector<CodedValue> qs;
    std::vector<float> qCentres;      // the member centre each N_Q's limit check compared (rad/s)
    std::vector<RaisedLimit> limits;  // the limit boxes, in order
    PoleRows poleRows = PoleRows::None;

   private:
    bool m_stopped = false;
};

}  // namespace zqf
