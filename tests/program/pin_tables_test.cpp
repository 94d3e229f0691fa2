/*
 * Checks that pinTableFor follows the part set by selectPart. The ZQF317 has its own form, heading
 * and first chip pin 16. The ZQF318 and ZQF319 share one table whose first chip pin is 15. With no
 * part set, the ZQF317 table is used.
 */
#include "program/pin_tables.h"

#include <gtest/gtest.h>

#include "state/part_profiles.h"

namespace zqf {
namespace {

TEST(PinTables, EachPartGetsItsOwnTable) {
    struct Case {
        Part part;
        std::string_view form, heading;
        int firstChipPin;
    };
    for (const Case& c : {Case{Part::ZQF317, "FormPinConn1", "Pin# of ZQF317", 16},
                          Case{Part::ZQF318, "Form2PinConn", "Pin# ZQF318/19", 15},
                          Case{Part::ZQF319, "Form2PinConn", "Pin# ZQF318/19", 15}}) {
        Globalvariables g;
        selectPart(g, c.part);
        const PinTable& t = pinTableFor(g);
        EXPECT_EQ(t.formName, c.form);
        EXPECT_EQ(t.chipHeading, c.heading);
        EXPECT_EQ(t.chipPins[0], c.firstChipPin);
    }
}

TEST(PinTables, NoPartSelectedGivesTheZqf317Table) {
    EXPECT_EQ(pinTableFor(Globalvariables{}).formName, "FormPinConn1");
}

}  // namespace
}  // namespace zqf
