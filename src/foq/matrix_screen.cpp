/*
 * Sets up the Percentage Errors screen with two menu-bar actions: MainMenu calls mainMenuChosen,
 * and Back calls backChosen, which reopens the Fo and Q screen.
 */
#include "foq/matrix_screen.h"

#include <QAction>

namespace zqf {

MatrixScreen::MatrixScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("Formpererr"), QStringLiteral("Percentage Errors"), 10710, 8280) {
    connect(addBarAction(QStringLiteral("mnumain"), QStringLiteral("&MainMenu")), &QAction::triggered,
            this, [this] { mainMenuChosen(); });
    connect(addBarAction(QStringLiteral("mnuback"), QStringLiteral("&Back")), &QAction::triggered,
            this, [this] { backChosen(); });
}

}  // namespace zqf
