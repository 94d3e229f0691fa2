// The modeless mode 3A notice, shown when a notch is asked for in mode 3.
#pragma once

#include <QWidget>

namespace zqf {

class Mode3aWindow : public QWidget {
    Q_OBJECT
   public:
    Mode3aWindow();
};

}  // namespace zqf
