#include "gui/ui/work_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <algorithm>
#include <utility>

#include "gui/ui/form_style_qt.h"

namespace zqf {

WorkScreen::WorkScreen(Shell& shell, const QString& objectName, const QString& caption,
                       int widthTwips, int heightTwips)
    : m_shell(shell), m_canvas(new QWidget(this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);  // closing discards everything entered
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    useHighlightBackground(m_canvas);
    setCentralWidget(m_canvas);
    // The outer size in twips includes the title bar and borders the window system adds.
    m_canvas->setFixedSize(twips(widthTwips) - 8, twips(heightTwips) - 30 - 20);
}

void WorkScreen::addStandardMenus(const MenuNames& names) {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(names.file);
    QAction* mainMenu = file->addAction(QStringLiteral("&Main Menu"));
    mainMenu->setObjectName(QStringLiteral("mnumain"));
    mainMenu->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    connect(mainMenu, &QAction::triggered, this, [this] { mainMenuChosen(); });
    QAction* exit = file->addAction(names.exitCaption);
    exit->setObjectName(names.exit);
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(exit, &QAction::triggered, this, [this] { exitChosen(); });

    connect(addBarAction(QStringLiteral("mnuback"), QStringLiteral("&Back")), &QAction::triggered,
            this, [this] { backChosen(); });

    addHelpMenu(menuBar(), m_shell);
}

QAction* WorkScreen::addBarAction(const QString& objectName, const QString& caption) {
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

bool WorkScreen::event(QEvent* e) {
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && m_shell.isNewActivation(this)) activated();
    return handled;
}

void WorkScreen::showEvent(QShowEvent* e) {
    if (!std::exchange(m_fitted, true)) fitToLayout();
    QMainWindow::showEvent(e);
}

// The window system's title and menu bars take more of the specified outer size than the
// layout allowed for, so the lowest frames and the status lines below the layout would be cut
// off. Hidden controls count too: a preset may show them later.
void WorkScreen::fitToLayout() {
    constexpr int kMargin = 6;
    QRect used;
    for (const QWidget* child : m_canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        used |= child->geometry();
    m_canvas->setFixedSize(std::max(m_canvas->width(), used.right() + 1 + kMargin),
                           std::max(m_canvas->height(), used.bottom() + 1 + kMargin));
    // Enlarging the window would only add an empty area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void WorkScreen::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    if (e->isAccepted()) emit closed();
}

}  // namespace zqf
