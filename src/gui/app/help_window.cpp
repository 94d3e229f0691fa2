#include "gui/app/help_window.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "gui/app/error_chart_widget.h"

namespace zqf {
namespace {

// The manual shows the two error charts as the program draws them ("chart:fo", "chart:q"), so
// its pictures never drift from the windows.
class ManualBrowser : public QTextBrowser {
   public:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("chart")) {
            if (name.path() == QLatin1String("fo")) return renderErrorChart(ErrorChart::Fo);
            if (name.path() == QLatin1String("q")) return renderErrorChart(ErrorChart::Q);
            return QImage();
        }
        return QTextBrowser::loadResource(type, name);
    }
};

}  // namespace

void showHelpFile() {
    const QString helpFile = QStringLiteral("C:\\ORVANT\\ZQF317\\Help\\ZQF317.hlp");
    if (QFileInfo::exists(helpFile) && QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile)))
        return;
    static QPointer<QTextBrowser> manual;
    if (!manual) {
        manual = new ManualBrowser;
        manual->setObjectName(QStringLiteral("helpManual"));
        manual->setAttribute(Qt::WA_DeleteOnClose);
        manual->setAttribute(Qt::WA_QuitOnClose,
                             false);  // the manual never keeps the program alive
        manual->setWindowTitle(QStringLiteral("ZQF317 Help"));
        manual->resize(720, 560);
        manual->setOpenExternalLinks(false);
        manual->setSource(QUrl(QStringLiteral("qrc:/help/manual.html")));
    }
    manual->show();
    manual->raise();
}

}  // namespace zqf
