// SPDX-License-Identifier: GPL-3.0-or-later
// What the Qt tests share: the program's shell with scripted message and input boxes, and the
// controls of its windows found by object name. A missing control ends the test at once and
// names it, rather than crashing on a null pointer later.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <memory>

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
