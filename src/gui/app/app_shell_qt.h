// The application around the screens: owns the shared state and the dialogs, opens, closes
// and hides the top screens, and keeps the side windows.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "gui/app/shell.h"
#include "gui/ui/dialogs_qt.h"
#include "state/globalvariables.h"

namespace zqf {

class WorkScreen;

class AppShell : public QObject, public Shell {
    Q_OBJECT
   public:
    AppShell();
    ~AppShell() override;

    // Opens the main menu, as the program starts.
    void start();

    Globalvariables& globals() override { return m_globals; }
    Dialogs& dialogs() override { return m_dialogsOverride ? *m_dialogsOverride : *m_dialogs; }
    void open(Screen target, QWidget* current) override;
    void endProgram() override;
    void showHelp() override;
    void showAboutProgram(QWidget* parent) override;
    void showAboutPort(QWidget* parent) override;
    bool isNewActivation(const QWidget* window) const override;

    // The live window of a top screen or picture, or nullptr.
    QWidget* window(Screen screen) const { return m_screens[index(screen)]; }
    QWidget* pictureWindow(Picture picture);

    // Tests replace how the program ends and which dialogs are used.
    void setEndProgram(std::function<void()> end) { m_end = std::move(end); }
    void setDialogs(Dialogs* dialogs) { m_dialogsOverride = dialogs; }

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    // Remembers which window was active before the one now becoming active. The filter sees
    // the activation before the window does, so a screen asking while it handles its own
    // activation learns about the window it took over from.
    void trackActivation(QWidget* window);
    // The program ends when no visible window remains; hidden ones never keep it alive.
    void endIfNoWindowVisible();
    static std::size_t index(Screen s) { return static_cast<std::size_t>(s); }
    // Which top screen `w` is.
    std::optional<Screen> screenOf(const QWidget* w) const;
    WorkScreen* create(Screen screen);

    Globalvariables m_globals;
    std::unique_ptr<QtDialogs> m_qtDialogs;
    Dialogs* m_dialogsOverride = nullptr;
    Dialogs* m_dialogs;
    std::array<QPointer<QWidget>, 5> m_screens;
    // The design or Fo and Q screen as it was left for the programming screen.
    std::array<std::shared_ptr<const KeptScreen>, 5> m_kept;
    std::array<QPointer<QWidget>, 3> m_pictures;
    std::function<void()> m_end;
    bool m_checkPending = false;
    bool m_endedForLackOfWindows = false;
    QPointer<QWidget> m_previousActive;
    QPointer<QWidget> m_currentActive;
    bool m_previousWasModal = false;
    QPointer<QWidget> m_boxOwner;  // the window the last box (or row of boxes) stood over
    bool m_currentIsModal = false;
};

// The program's FILE argument, once the main menu is open: opens the file's screen and the file
// in it, or says why the file is refused and stays on the main menu.
void openFileAtStart(AppShell& shell, const QString& path);

}  // namespace zqf
