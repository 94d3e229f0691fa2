// The "Filter Parameters" screen.
#pragma once

#include "ui/work_screen.h"

namespace zqf {

class DesignScreen : public WorkScreen {
    Q_OBJECT
public:
    explicit DesignScreen(Shell& shell);

protected:
    void activated() override;
};

}  // namespace zqf
