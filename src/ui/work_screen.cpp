#include "ui/work_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>

#include "ui/dialogs_qt.h"
#include "ui/form_style_qt.h"

namespace zqf {

namespace {

// Remembers which of the program's windows was active before the one now becoming active, and
// whether it was a message or input box (those are gone by the time their owner is reactivated).
// Event filters see an event before its receiver does, so a screen asking while it handles its
// own activation learns about the window it took over from.
class ActivationTracker : public QObject {
   public:
    static ActivationTracker& instance() {
        static auto* tracker = [] {
            auto* t = new ActivationTracker;
            qApp->installEventFilter(t);
            return t;
        }();
        return *tracker;
    }

    // Coming back from a message or input box, or from another application, is not a new
    // activation: only arriving from another window of the program (or opening) is.
    bool isNewActivation(const QWidget* screen) const {
        return m_previous != screen && !m_previousWasBox;
    }

   protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::WindowActivate || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow()) return false;
        m_previous = m_current;
        m_previousWasBox = m_currentIsBox;
        m_current = w;
        m_currentIsBox = isDialogBox(w);
        return false;
    }

   private:
    QPointer<QWidget> m_previous;
    QPointer<QWidget> m_current;
    bool m_previousWasBox = false;
    bool m_currentIsBox = false;
};

}  // namespace

WorkScreen::WorkScreen(Shell& shell, const QString& objectName, const QString& caption,
                       int widthTwips, int heightTwips)
    : m_shell(shell), m_canvas(new QWidget(this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);  // closing discards everything entered
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ActivationTracker::instance();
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

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    QAction* helpFile = help->addAction(QStringLiteral("&Help File"));
    helpFile->setObjectName(QStringLiteral("mnuhelpfile"));
    helpFile->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    connect(helpFile, &QAction::triggered, this, [this] { m_shell.showHelp(); });
}

QAction* WorkScreen::addBarAction(const QString& objectName, const QString& caption) {
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

bool WorkScreen::event(QEvent* e) {
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && ActivationTracker::instance().isNewActivation(this))
        activated();
    return handled;
}

void WorkScreen::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    if (e->isAccepted()) emit closed();
}

}  // namespace zqf
