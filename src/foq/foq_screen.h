// The "Fo and Q Solutions" screen.
#pragma once

#include "ui/work_screen.h"

namespace zqf {

class FoqScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit FoqScreen(Shell& shell);

protected:
    void activated() override;
    void exitChosen() override { m_shell.endProgram(); }
};

}  // namespace zqf
