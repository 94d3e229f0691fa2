/*
 * Sets up the Fo and Q screen's form name, caption, size and File-menu Exit, and records it as
 * current when activated.
 */
#include "foq/foq_screen.h"

#include "state/globalvariables.h"

namespace zqf {

FoqScreen::FoqScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("FormsimpleN"), QStringLiteral("Fo and Q Solutions"), 10710, 8280) {
    addStandardMenus({QStringLiteral("mnufile"), QStringLiteral("mnexit"), QStringLiteral("E&xit")});
}

void FoqScreen::activated() { m_shell.globals().ScreenCode = kScreenFoq; }

}  // namespace zqf
