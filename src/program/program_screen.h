// The "Parallel Port" programming screen.
#pragma once

#include "ui/work_screen.h"

namespace zqf {

class ProgramScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit ProgramScreen(Shell& shell);

protected:
    void backChosen() override;
};

}  // namespace zqf
