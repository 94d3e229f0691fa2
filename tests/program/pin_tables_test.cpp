#include <gtest/gtest.h>

#include "program/pin_tables.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

TEST(PinTables, EachPartGetsTheTableOfItsClockLimit) {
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

TEST(PinTables, ThresholdIs760kHzInRadiansPerSecond) {
    Globalvariables g;
    g.Pi = kPi;
    g.FclkMax[7] = 4775216;  // just below 2 x Pi x 760000 = 4775216.98
    EXPECT_EQ(pinTableFor(g).formName, "FormPinConn1");
    g.FclkMax[7] = 4775217;
    EXPECT_EQ(pinTableFor(g).formName, "Form2PinConn");
}

}  // namespace
}  // namespace zqf
