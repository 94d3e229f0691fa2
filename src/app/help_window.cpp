/*
 * Opens the help file through the desktop's handler when the file exists and the handler accepts
 * it. Otherwise it shows one built-in manual window loaded from the resources, reusing the window
 * while it is open.
 */
#include "app/help_window.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace zqf {

void showHelpFile() {
    const QString helpFile = QStringLiteral("C:\\ORVANT\\ZQF317\\Help\\ZQF317.hlp");
    if (QFileInfo::exists(helpFile) && QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile)))
        return;
    // The QPointer becomes null once the window closes and deletes itself, so the next call builds
    // a new window instead of using a deleted one.
    static QPointer<QTextBrowser> manual;
    if (!manual) {
        manual = new QTextBrowser;
        manual->setObjectName(QStringLiteral("helpManual"));
        manual->setAttribute(Qt::WA_DeleteOnClose);
        manual->setAttribute(Qt::WA_QuitOnClose, false);  // the manual never keeps the program alive
        manual->setWindowTitle(QStringLiteral("ZQF317 Help"));
        manual->resize(720, 560);
        manual->setSource(QUrl(QStringLiteral("qrc:/help/manual.html")));
    }
    manual->show();
    manual->raise();
}

}  // namespace zqf
