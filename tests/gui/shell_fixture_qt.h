// SPDX-License-Identifier: GPL-3.0-or-later
// What the Qt tests share: the program's shell with scripted message and input boxes, and the
// controls of its windows found by object name. A missing control ends the test at once and
// names it, rather than crashing on a null pointer later.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "gui/app/app_shell_qt.h"
#include "ui/scripted_dialogs.h"

namespace zqf::testing_qt {

template <typename T = QWidget>
T* child(QWidget* parent, const QString& name) {
    T* w = parent ? parent->findChild<T*>(name) : nullptr;
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

template <typename T = QWidget>
T* child(QWidget* parent, const char* name) {
    return child<T>(parent, QString::fromLatin1(name));
}

inline QStringList itemsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// With ZQF_SHOTS_DIR set, `w` is saved there as NAME.png, to look at.
inline void saveShot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ZQF_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QCoreApplication::processEvents();
    w->grab().save(QStringLiteral("%1/%2.png").arg(dir, name));
}

// Everything a user sees of a screen's entries and results, as one comparable list: texts of
// fields and labels, checked options and boxes, list items (selected ones marked), which buttons
// are enabled, and the title.
inline QStringList screenContent(QWidget* screen) {
    QStringList out;
    for (QLineEdit* e : screen->findChildren<QLineEdit*>())
        out << e->objectName() + "=" + e->text() + (e->isEnabled() ? "" : " (disabled)");
    for (QLabel* l : screen->findChildren<QLabel*>())
        if (l->isVisibleTo(screen) && !l->text().isEmpty())
            out << l->objectName() + ":" + l->text();
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
        if (b->isCheckable()) out << b->objectName() + (b->isChecked() ? "+" : "-");
        out << b->objectName() + (b->isEnabled() ? " enabled" : " disabled");
    }
    for (QListWidget* l : screen->findChildren<QListWidget*>()) {
        QStringList items;
        for (int i = 0; i < l->count(); ++i)
            items << l->item(i)->text() + (l->item(i)->isSelected() ? "*" : "");
        out << l->objectName() + ":" + items.join(QLatin1Char(','));
    }
    out << screen->windowTitle();
    return out;
}

// Answers the program's real message boxes as they come up, as a user pressing a button does:
// OK for a message, `saveChoice` for the question about unsaved changes. Records each box as
// "caption: text" with where it stood and which window it stood over.
class RealBoxes : public QObject {
   public:
    struct Seen {
        QString line;
        QRect frame;
        QPointer<QWidget> owner;  // the window the box belongs to
    };
    QMessageBox::StandardButton saveChoice = QMessageBox::Discard;

    RealBoxes() {
        connect(&m_timer, &QTimer::timeout, this, &RealBoxes::answer);
        m_timer.start(5);
    }
    const std::vector<Seen>& seen() const { return m_seen; }
    QStringList lines() const {
        QStringList out;
        for (const Seen& s : m_seen) out << s.line;
        return out;
    }

   private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        m_seen.push_back({box->windowTitle() + QStringLiteral(": ") + box->text(),
                          box->frameGeometry(), box->parentWidget()});
        const bool question = box->objectName() == QStringLiteral("saveBox");
        box->button(question ? saveChoice : QMessageBox::Ok)->click();
    }
    QTimer m_timer;
    std::vector<Seen> m_seen;
};

// Closed windows are deleted by the event loop; hidden ones stay.
inline void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class ShellFixture {
   protected:
    std::unique_ptr<AppShell> m_shell;
    ScriptedDialogs m_dialogs;

    // A new shell whose boxes are scripted; the program's end is ignored unless a test sets it.
    void newShell() {
        m_dialogs.clear();
        m_shell = std::make_unique<AppShell>();
        m_shell->setDialogs(&m_dialogs);
        m_shell->setEndProgram([] {});
    }

    QWidget* window(Screen s) const { return m_shell->window(s); }

    template <typename T = QWidget>
    T* child(Screen s, const char* name) const {
        return testing_qt::child<T>(window(s), name);
    }
    template <typename T = QWidget>
    T* child(QWidget* parent, const char* name) const {
        return testing_qt::child<T>(parent, name);
    }
    void click(Screen s, const char* button) const { child<QPushButton>(s, button)->click(); }
    void trigger(Screen s, const char* action) const { child<QAction>(s, action)->trigger(); }
    QStringList items(Screen s, const char* list) const {
        return itemsOf(child<QListWidget>(s, list));
    }
};

}  // namespace zqf::testing_qt
