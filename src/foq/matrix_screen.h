// The program matrix, "Percentage Errors".
#pragma once

#include "ui/work_screen.h"

namespace zqf {

class MatrixScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit MatrixScreen(Shell& shell);

protected:
    // Back (and OK) return to the hidden Fo and Q screen.
    void backChosen() override { m_shell.open(Screen::Foq, this); }
};

}  // namespace zqf
