/*
 * Builds the programming screen's window and menus, then sends Back to a screen chosen by the
 * screen code held in the shared state.
 */
#include "program/program_screen.h"

#include <QMenuBar>

#include "state/globalvariables.h"

namespace zqf {

// The last two numbers are the outer width and height in twips; WorkScreen subtracts the borders
// and title bar from them to size the canvas.
ProgramScreen::ProgramScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("Formsend"), QStringLiteral("Parallel Port"), 10710, 8280) {
    addStandardMenus({QStringLiteral("mnufile"), QStringLiteral("mnuexit"), QStringLiteral("&E&xit")});
    QMenu* about = menuBar()->addMenu(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuaboutdll"));
    QAction* dll = about->addAction(QStringLiteral("&DriverLINX"));
    dll->setObjectName(QStringLiteral("mnudll"));
    dll->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    // The About entry passes this screen to the shell's showAboutPort.
    connect(dll, &QAction::triggered, this, [this] { m_shell.showAboutPort(this); });
}

// Back leads to the screen that became active last before this one.
void ProgramScreen::backChosen() {
    // ScreenCode starts at 0, and any value other than 1 or 2 leads to the main menu.
    switch (m_shell.globals().ScreenCode) {
        case kScreenDesign: m_shell.open(Screen::Design, this); break;
        case kScreenFoq: m_shell.open(Screen::Foq, this); break;
        default: m_shell.open(Screen::MainMenu, this); break;
    }
}

}  // namespace zqf
