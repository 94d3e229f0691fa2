#include "gui/app/app_shell_qt.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "files/design_session.h"
#include "gui/app/about_window.h"
#include "gui/app/help_window.h"
#include "gui/app/main_menu_screen.h"
#include "gui/app/picture_windows_qt.h"
#include "gui/design/design_screen.h"
#include "gui/files/file_menu_qt.h"
#include "gui/foq/foq_screen.h"
#include "gui/foq/matrix_screen.h"
#include "gui/program/program_screen.h"
#include "gui/ui/focus_style_qt.h"

// The bundled manual lives in a static library; its resources must be registered by hand.
static void initResources() { Q_INIT_RESOURCE(help); }

namespace zqf {

AppShell::AppShell()
    : m_qtDialogs(std::make_unique<QtDialogs>(
          [this](Picture p) { return pictureWindow(p); },
          [this]() -> QWidget* { return m_currentIsModal ? m_boxOwner : m_currentActive; })),
      m_dialogs(m_qtDialogs.get()) {
    initResources();
    useVisibleFocus();
    m_end = [] {
        // Every window goes at once; hidden ones must not outlive the program either.
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        QCoreApplication::exit(0);
    };
    // One rule decides when the program ends (below), for every kind of window.
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

AppShell::~AppShell() {
    for (auto& w : m_screens) delete w;
    for (auto& w : m_pictures) delete w;
}

void AppShell::start() { open(Screen::MainMenu, nullptr); }

WorkScreen* AppShell::create(Screen screen) {
    switch (screen) {
        case Screen::MainMenu:
            return new MainMenuScreen(*this);
        case Screen::Design:
            return new DesignScreen(*this);
        case Screen::Foq:
            return new FoqScreen(*this);
        case Screen::Matrix:
            return new MatrixScreen(*this);
        case Screen::Program:
            return new ProgramScreen(*this);
    }
    return nullptr;
}

std::optional<Screen> AppShell::screenOf(const QWidget* w) const {
    for (std::size_t i = 0; i < m_screens.size(); ++i)
        if (w && m_screens[i] == w) return Screen(i);
    return std::nullopt;
}

void AppShell::open(Screen target, QWidget* current) {
    // The target first, so its activation runs while the screen that opened it still exists.
    QPointer<QWidget>& slot = m_screens[index(target)];
    const bool wasShown = slot && slot->isVisible();
    const bool existed = slot;
    const std::int16_t screenCode = m_globals.ScreenCode;
    if (!slot) {
        WorkScreen* screen = create(target);
        slot = screen;
        // A closed screen lingers until the event loop deletes it; it must never be shown again.
        connect(screen, &WorkScreen::closed, this, [this, target, screen] {
            if (m_screens[index(target)] == screen) m_screens[index(target)] = nullptr;
        });
        // The screen left for the programming screen comes back as it was, once.
        if (const auto kept = std::exchange(m_kept[index(target)], nullptr)) screen->restore(*kept);
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
    if (!current || current == slot) return;
    if (target == Screen::Matrix && current == m_screens[index(Screen::Foq)]) {
        current->hide();  // the Fo and Q screen keeps its entries behind the matrix
        return;
    }
    const std::optional<Screen> from = screenOf(current);
    std::shared_ptr<const KeptScreen> kept;
    if (target == Screen::Program)
        if (const auto* work = qobject_cast<const WorkScreen*>(current)) kept = work->keep();
    if (current->close()) {
        if (from && kept) m_kept[index(*from)] = kept;
        // Back there leads to the screen the programming screen was opened from.
        if (target == Screen::Program && from) {
            if (*from == Screen::Design) m_globals.ScreenCode = kScreenDesign;
            if (*from == Screen::Foq) m_globals.ScreenCode = kScreenFoq;
            if (*from == Screen::MainMenu) m_globals.ScreenCode = kScreenMainMenu;
        }
        // A question on closing (unsaved changes) may have taken the activation from the target.
        if (slot) {
            slot->raise();
            slot->activateWindow();
        }
        return;
    }
    // The user kept the screen (Cancel to unsaved changes): the whole move is undone.
    m_globals.ScreenCode = screenCode;
    if (slot && !wasShown) {
        if (existed)
            slot->hide();
        else
            slot->close();
    }
    current->raise();
    current->activateWindow();
}

void AppShell::endProgram() { m_end(); }

bool AppShell::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        trackActivation(static_cast<QWidget*>(watched));
    if ((type == QEvent::Hide || type == QEvent::Close) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !m_checkPending) {
        // Checked once the event is done: moving between screens shows the target first.
        m_checkPending = true;
        QTimer::singleShot(0, this, &AppShell::endIfNoWindowVisible);
    }
    return false;
}

void AppShell::trackActivation(QWidget* window) {
    // Message and input boxes, and the About boxes, are modal; they are gone by the time their
    // owner is active again.
    const bool modal = isDialogBox(window) || window->isModal();
    // The first of several boxes in a row says which window they stand over.
    if (modal && !m_currentIsModal) m_boxOwner = m_currentActive;
    m_previousActive = m_currentActive;
    m_previousWasModal = m_currentIsModal;
    m_currentActive = window;
    m_currentIsModal = modal;
}

bool AppShell::isNewActivation(const QWidget* window) const {
    // The window a box stood over is not always made active again when the box goes, so the
    // next window to become active after a box is new unless it is that window.
    if (m_previousWasModal) return m_boxOwner != window;
    return m_previousActive != window;
}

void AppShell::endIfNoWindowVisible() {
    m_checkPending = false;
    if (m_endedForLackOfWindows) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->testAttribute(Qt::WA_QuitOnClose)) return;
    m_endedForLackOfWindows = true;
    m_end();
}

void AppShell::showHelp() { showHelpFile(); }

void AppShell::showAboutProgram(QWidget* parent) { zqf::showAboutProgram(parent); }

void AppShell::showAboutPort(QWidget* parent) { zqf::showAboutPort(parent); }

QWidget* AppShell::pictureWindow(Picture picture) {
    QPointer<QWidget>& slot = m_pictures[static_cast<std::size_t>(picture)];
    if (!slot) slot = createPictureWindow(picture);
    return slot;
}

void openFileAtStart(AppShell& shell, const QString& path) {
    const auto loaded = loadDesignFile(path.toStdString());
    if (const auto* refusal = std::get_if<FileRefusal>(&loaded)) {
        shell.dialogs().message(refusal->message, kFileCaption);
        return;
    }
    const Screen target =
        std::get<DesignFile>(loaded).screen == FileScreen::Design ? Screen::Design : Screen::Foq;
    shell.open(target, shell.window(Screen::MainMenu));
    if (QWidget* screen = shell.window(target))
        if (auto* menu = screen->findChild<DesignFileMenu*>()) menu->openWhenActive(path);
}

}  // namespace zqf
