#include "design/design_screen.h"

#include "state/globalvariables.h"

namespace zqf {

DesignScreen::DesignScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("Formcalcdig"), QStringLiteral("Filter Parameters"), 10740, 8310) {
    addStandardMenus({});
}

void DesignScreen::activated() { m_shell.globals().ScreenCode = kScreenDesign; }

}  // namespace zqf
