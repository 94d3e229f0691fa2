// Where the codes held in the shared state come from, so the programming screen can say so:
// a design, the Fo and Q screen, or nothing yet, and whether the last design stored nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zqf {

struct CodeSource {
    enum class Origin { Nothing, Design, Foq };
    Origin origin = Origin::Nothing;  // who stored the codes held now
    std::string design;               // Origin::Design: "Chebyshev Low-Pass, 4 poles"
    int chips = 1;                    // how many chips the stored design programs
    // The pole count of a later Get Results of the design screen that stored nothing ("5";
    // "" when no filter type was chosen), until codes are stored again.
    std::optional<std::string> unstoredPoles;
    // A refused Fo and Q run stores its modes anyway; the other codes stay as they were.
    bool modesFromRefusedFoq = false;
    // Counts every storing of the codes, so a screen can tell new codes from ones it has shown.
    unsigned stores = 0;
    // The screen that stored the codes was left with entries changed since its results.
    bool inputsChanged = false;
};

// Said of results whose screen's entries have changed since they were computed.
inline constexpr std::string_view kInputsChanged =
    "inputs changed since these results \u2014 Get Results";
// The same at the start of a line.
std::string inputsChangedLine();

// After a Get Results of the design screen that reached publishing. `what` names the design
// ("Chebyshev Low-Pass"), `poles` is the pole count as the screen shows it, `chips` how many
// chips its stored cascade has.
void recordDesign(CodeSource& source, bool stored, std::string_view what, std::string_view poles,
                  int chips = 1);
// After a Get Results of the Fo and Q screen; `modesStored` when a refused run stored its modes.
void recordFoq(CodeSource& source, bool solved, bool modesStored);

// The programming screen's status line when it shows chip `shownChip` (0 is chip 1); a design
// of several chips names the chip.
std::string codeSourceText(const CodeSource& source, int shownChip = 0);

}  // namespace zqf
