/*
 * Shows a modal, fixed-size information box laid out in twips: a column of text lines and an OK
 * button that accepts, centred on the primary screen. The box runs to completion before the call
 * returns. The two public functions differ only in object name, caption, size and text.
 */
#include "app/about_window.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "ui/form_style_qt.h"

namespace zqf {
namespace {

void runAboutBox(QWidget* parent, const QString& name, const QString& caption, int wTwips,
                 int hTwips, const QStringList& lines) {
    // The dialog lives on the stack and exec blocks until OK or close, so the dialog and the
    // widgets parented to it are gone when the function returns.
    QDialog box(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint);
    box.setObjectName(name);
    box.setWindowTitle(caption);
    box.setModal(true);
    box.setFixedSize(twips(wTwips), twips(hTwips));
    int top = twips(240);
    for (const QString& line : lines) {
        // Lines start 1200 twips in and leave 2600 twips on the right. Each label is 20 pixels
        // tall, and top advances 24 plain pixels per line, since only its start is converted from
        // twips.
        makeLabel(&box, QString(), line, QRect(twips(1200), top, box.width() - twips(2600), 20));
        top += 24;
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("OnOK"));
    ok->setDefault(true);
    // The button sits near the top right, 1300 twips in from the right edge.
    ok->setGeometry(box.width() - twips(1300), twips(120), twips(1100), twips(375));
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    // Centred on the screen.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        box.move(g.left() + (g.width() - box.width()) / 2, g.top() + (g.height() - box.height()) / 2);
    }
    box.exec();
}

}  // namespace

void showAboutProgram(QWidget* parent) {
    runAboutBox(parent, QStringLiteral("Aboutzqf"), QStringLiteral("About ZQF317 Software"), 5685,
                2010, {QStringLiteral("ZQF317 Universal Filter version 1.0")});
}

void showAboutPort(QWidget* parent) {
    runAboutBox(parent, QStringLiteral("Aboutdll2"), QStringLiteral("About PortIO"), 5520, 1890,
                {QStringLiteral("DriverLINX Port I/O Demo Version 1.0")});
}

}  // namespace zqf
