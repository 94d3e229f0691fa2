/*
 * Checks codeSourceText, which builds the status line from what recordDesign and recordFoq have
 * put in a CodeSource. A stored design or Fo and Q run becomes the source of the codes. An
 * unstored design is named as the last one, and the earlier source is kept. A refused Fo and Q run
 * that still stored its modes adds a note. Each stored run raises stores by one, whatever its chip
 * count.
 */
#include "state/code_source.h"

#include <gtest/gtest.h>

#include <functional>

namespace zqf {
namespace {

// What the programming screen's status line says after a sequence of Get Results.
struct SourceCase {
    const char* what;
    std::function<void(CodeSource&)> actions;
    std::string text;
    // The number of stored results expected after the actions.
    unsigned stores;
    // Chip index passed to codeSourceText, counted from 0: 1 shows "chip 2 of 2" for a two-chip
    // cascade.
    int shownChip = 0;
};

TEST(CodeSource, TheStatusLineSaysWhereTheCodesComeFrom) {
    const SourceCase cases[] = {
        {"fresh start", [](CodeSource&) {}, "Nothing designed yet.", 0},
        {"a stored design", [](CodeSource& s) { recordDesign(s, true, "Chebyshev Low-Pass", "4"); },
         "These are the codes of the design Chebyshev Low-Pass, 4 poles.", 1},
        {"the Fo and Q screen", [](CodeSource& s) { recordFoq(s, true, true); },
         "These are the codes of the Fo and Q screen.", 1},
        {"a 5-pole design after a stored one",
         [](CodeSource& s) {
             // Arguments: stored or not, filter type, pole count as text and, for a cascade, the
             // number of chips.
             recordDesign(s, true, "Butterworth Low-Pass", "4");
             recordDesign(s, false, "Butterworth Low-Pass", "5");
         },
         "The last design (5 poles) was not stored: these are the codes of an earlier design "
         "(Butterworth Low-Pass, 4 poles).",
         1},
        {"a 1-pole design after the Fo and Q screen",
         [](CodeSource& s) {
             // recordFoq's arguments: whether the run was accepted, and whether it stored its
             // modes.
             recordFoq(s, true, true);
             // A one-pole design gets the singular "pole" in the text.
             recordDesign(s, false, "Butterworth Low-Pass", "1");
         },
         "The last design (1 pole) was not stored: these are the codes of the Fo and Q screen.", 1},
        {"no type chosen on a fresh start", [](CodeSource& s) { recordDesign(s, false, "", ""); },
         "The last design (no filter type chosen) was not stored: nothing designed yet.", 0},
        {"a stored design after an unstored one",
         [](CodeSource& s) {
             recordDesign(s, false, "Butterworth Notch", "6");
             recordDesign(s, true, "All-pass", "2");
         },
         "These are the codes of the design All-pass, 2 poles.", 1},
        {"a refused Fo and Q run that stored its modes",
         [](CodeSource& s) {
             recordDesign(s, true, "Butterworth Band-Pass", "4");
             recordFoq(s, false, true);
         },
         "These are the codes of the design Butterworth Band-Pass, 4 poles; the modes are those "
         "of a refused Fo and Q run.",
         1},
        {"a refused Fo and Q run that stored nothing",
         [](CodeSource& s) { recordFoq(s, false, false); }, "Nothing designed yet.", 0},
        {"every store counts",
         [](CodeSource& s) {
             recordFoq(s, true, true);
             recordFoq(s, true, true);
             recordDesign(s, true, "Chebyshev High-Pass", "2");
         },
         "These are the codes of the design Chebyshev High-Pass, 2 poles.", 3},
        {"chip 2 of a stored cascade",
         [](CodeSource& s) { recordDesign(s, true, "Butterworth Band-Pass", "8", 2); },
         "These are the codes of the design Butterworth Band-Pass, 8 poles, chip 2 of 2.", 1, 1},
        {"a cascade, then a design that stored nothing",
         [](CodeSource& s) {
             recordDesign(s, true, "Butterworth Notch", "6", 2);
             // The earlier cascade is named as chip 1 of 2, because shownChip is 0.
             recordDesign(s, false, "Chebyshev Low-Pass", "1");
         },
         "The last design (1 pole) was not stored: these are the codes of an earlier design "
         "(Butterworth Notch, 6 poles, chip 1 of 2).",
         1},
        {"one chip after a cascade",
         [](CodeSource& s) {
             recordDesign(s, true, "Butterworth Notch", "6", 2);
             // A single-chip design after a cascade drops the chip suffix and brings the stores to
             // two.
             recordDesign(s, true, "Butterworth Low-Pass", "4");
         },
         "These are the codes of the design Butterworth Low-Pass, 4 poles.", 2},
    };
    for (const SourceCase& c : cases) {
        // A fresh source for each case, so no case sees another's stores.
        CodeSource source;
        c.actions(source);
        EXPECT_EQ(codeSourceText(source, c.shownChip), c.text) << c.what;
        EXPECT_EQ(source.stores, c.stores) << c.what;
    }
}

}  // namespace
}  // namespace zqf
