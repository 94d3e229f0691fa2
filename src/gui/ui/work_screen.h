// Base of the work screens: a fixed-size window with the highlight background, the common
// File / Back / Help menus, close-as-destroy, and an activation hook.
#pragma once

#include <QMainWindow>
#include <memory>

#include "gui/app/shell.h"

class QAction;

namespace zqf {

class WorkScreen : public QMainWindow {
    Q_OBJECT
   public:
    WorkScreen(Shell& shell, const QString& objectName, const QString& caption, int widthTwips,
               int heightTwips);

    // The canvas that the screen's controls are placed on, in pixels from its top-left corner.
    QWidget* canvas() const { return m_canvas; }

    // What the screen holds, to put back on a new copy of it (nullptr: it keeps nothing), and
    // putting it back.
    virtual std::shared_ptr<const KeptScreen> keep() const { return nullptr; }
    virtual void restore(const KeptScreen& kept) { (void)kept; }

   signals:
    // The window was closed and is about to be destroyed with everything entered in it.
    void closed();

   protected:
    struct MenuNames {
        QString file = QStringLiteral("mnufile");
        QString exit = QStringLiteral("mnuexit");
        QString exitCaption = QStringLiteral("E&xit");
    };
    // "&File" (Main Menu, Ctrl+M; exit, Ctrl+X), "&Back" on the bar, "&Help" (Help File, Ctrl+H).
    void addStandardMenus(const MenuNames& names);
    // Adds a top-level menu-bar entry that acts when clicked, as "&Back" does.
    QAction* addBarAction(const QString& objectName, const QString& caption);

    // Runs each time the window becomes the active window, coming from another window of the
    // program or opening; returning from a message or input box does not count.
    virtual void activated() {}
    virtual void mainMenuChosen() { m_shell.open(Screen::MainMenu, this); }
    virtual void backChosen() { m_shell.open(Screen::MainMenu, this); }
    virtual void exitChosen() { close(); }

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

    Shell& m_shell;

   private:
    // Grows the canvas, where the layout reaches beyond it, just enough that every control
    // shows whole, and fixes the window at its size.
    void fitToLayout();

    QWidget* m_canvas;
    bool m_fitted = false;
};

}  // namespace zqf
