/*
 * Keeps CodeSource up to date as the design and Fo and Q screens store codes, and turns it into
 * the programming screen's status sentence. Each store replaces the whole record and counts up
 * stores, which clears the unstored, refused-modes and changed-inputs flags. Runs that store
 * nothing only set flags. codeSourceText builds one sentence from the origin, the unstored pole
 * count and those flags.
 */
#include "state/code_source.h"

namespace zqf {
namespace {

std::string polesText(std::string_view poles) {
    // Only the exact text "1" is singular: "1" gives "1 pole" and "4" gives "4 poles".
    return std::string(poles) + (poles == "1" ? " pole" : " poles");
}

// The stored design, and the chip shown when it has several.
std::string designText(const CodeSource& s, int shownChip) {
    // A design of 0 or 1 chips shows no chip number. With chips 3 and shownChip 1, the text ends
    // ", chip 2 of 3".
    if (s.chips <= 1) return s.design;
    return s.design + ", chip " + std::to_string(shownChip + 1) + " of " + std::to_string(s.chips);
}

// The codes held, as the end of a sentence.
std::string heldCodes(const CodeSource& s, int shownChip) {
    switch (s.origin) {
        case CodeSource::Origin::Design:
            return "these are the codes of an earlier design (" + designText(s, shownChip) + ")";
        case CodeSource::Origin::Foq:
            return "these are the codes of the Fo and Q screen";
        case CodeSource::Origin::Nothing:
            break;
    }
    // Origin::Nothing, and any value outside the enum, reaches this line.
    return "nothing designed yet";
}

}  // namespace

std::string inputsChangedLine() {
    std::string line(kInputsChanged);
    // Capitalises the first letter of kInputsChanged so the phrase can open a line.
    line[0] = 'I';
    return line;
}

void recordDesign(CodeSource& source, bool stored, std::string_view what, std::string_view poles,
                  int chips) {
    // A design run that stored nothing keeps the held codes and their origin; it only notes the
    // pole count and clears inputsChanged.
    if (!stored) {
        source.unstoredPoles = std::string(poles);
        source.inputsChanged = false;
        return;
    }
    // Storing rebuilds every field, so unstoredPoles, modesFromRefusedFoq and inputsChanged reset,
    // while stores counts up from its old value.
    source = CodeSource{CodeSource::Origin::Design,
                        std::string(what) + ", " + polesText(poles),
                        chips,
                        std::nullopt,
                        false,
                        source.stores + 1,
                        false};
}

// A solved run becomes the new source with one chip. A refused run that stored its modes only sets
// the flag and leaves origin and stores alone.
void recordFoq(CodeSource& source, bool solved, bool modesStored) {
    if (solved)
        source = CodeSource{CodeSource::Origin::Foq, {},   1, std::nullopt, false,
                            source.stores + 1,       false};
    else if (modesStored)
        source.modesFromRefusedFoq = true;
}

std::string codeSourceText(const CodeSource& s, int shownChip) {
    std::string text;
    // An unstored design comes first: the sentence names what was tried, then the held codes, e.g.
    // "The last design (5 poles) was not stored: nothing designed yet".
    if (s.unstoredPoles) {
        const std::string what =
            s.unstoredPoles->empty() ? "no filter type chosen" : polesText(*s.unstoredPoles);
        text = "The last design (" + what + ") was not stored: " + heldCodes(s, shownChip);
    } else if (s.origin == CodeSource::Origin::Design) {
        text = "These are the codes of the design " + designText(s, shownChip);
    } else if (s.origin == CodeSource::Origin::Foq) {
        text = "These are the codes of the Fo and Q screen";
    } else {
        text = "Nothing designed yet";
    }
    // These flags are added as clauses before the closing full stop.
    if (s.modesFromRefusedFoq) text += "; the modes are those of a refused Fo and Q run";
    if (s.inputsChanged) text += "; " + std::string(kInputsChanged);
    return text + ".";
}

}  // namespace zqf
