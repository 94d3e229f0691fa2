// The "Pin Connection" windows: how DB25 pins 2 to 8 are wired to the chip. Modeless, top
// level and independent of the programming screen, so one left open keeps the program
// running after that screen has closed.
#pragma once

#include <QWidget>

#include "program/pin_tables.h"

namespace zqf {

class PinTableWindow : public QWidget {
    Q_OBJECT
   public:
    explicit PinTableWindow(const PinTable& table);
};

// Shows the window of `table`, creating it when none is open; an open one is brought to the
// front, so there is never a second copy of the same table.
PinTableWindow* openPinTable(const PinTable& table);

}  // namespace zqf
