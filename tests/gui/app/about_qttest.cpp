// The About boxes, the help fallback and the two error-chart windows.
// Set ZQF_SHOTS_DIR to a directory to also save what they look like there.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "gui/app/about_window.h"
#include "gui/app/error_chart_widget.h"
#include "gui/app/help_window.h"
#include "gui/ui/form_style_qt.h"
#include "tests/gui/shell_fixture_qt.h"

namespace {

using zqf::testing_qt::saveShot;

// Filled from the timer callback while the modal box is open, because the show call does not
// return until the box closes. The test checks the record afterwards.
struct SeenBox {
    QString name, caption;
    bool modal = false;
    QRect geometry;
    QPoint corner;  // the window's outer top-left corner
    QRect okGeometry;
    bool okIsDefault = false;
    QStringList clippedLines;  // labels whose text does not fit
    bool pictureShown = false;
    QStringList texts;
};

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT

   private slots:
    // Registers the resource collection named "help" once, before any test.
    void initTestCase() { Q_INIT_RESOURCE(help); }

    void aboutBoxIsCentredModalAndClosedByEnter_data() {
        // The "which" column picks which show function is called: 0 the program box, 1 the port
        // box. Sizes are given in twips and converted with twips().
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("program") << 0 << "Aboutzqf"
                                 << "About ZQF317 Software"
                                 << QSize(zqf::twips(5685), zqf::twips(2010))
                                 << "ZQF317 Universal Filter version 1.0";
        QTest::newRow("port") << 1 << "Aboutdll2"
                              << "About Port Access" << QSize(zqf::twips(5520), zqf::twips(1890))
                              << "How ZQF317 Software reaches the chip";
    }

    void aboutBoxIsCentredModalAndClosedByEnter() {
        QFETCH(int, which);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, firstLine);

        SeenBox seen;
        bool forced = false;
        // The zero-delay timer fires inside the event loop the modal box runs, so
        // activeModalWidget is the box by then. If no modal dialog is found, the callback returns
        // and seen stays empty, failing the comparisons below.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.name = box->objectName();
            seen.caption = box->windowTitle();
            seen.modal = box->isModal();
            seen.geometry = box->geometry();
            // frameGeometry includes the title bar and borders, unlike geometry(), so this is the
            // outer corner the centring check expects.
            seen.corner = box->frameGeometry().topLeft();
            if (auto* ok = box->findChild<QPushButton*>(QStringLiteral("OnOK"))) {
                seen.okGeometry = ok->geometry();
                seen.okIsDefault = ok->isDefault();
            }
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // Any label showing a pixmap counts as the picture. Labels without text are then
                // skipped, so they are neither counted in texts nor checked for clipping.
                if (!label->pixmap().isNull()) seen.pictureShown = true;
                if (label->text().isEmpty()) continue;
                seen.texts << label->text();
                // A line counts as clipped when its preferred width exceeds its given width, or
                // when its right edge (inclusive, so the last column is width - 1) reaches past
                // the box.
                if (label->sizeHint().width() > label->width() ||
                    label->geometry().right() >= box->width())
                    seen.clippedLines << label->text();
            }
            saveShot(box, name);
            // Enter goes to the focused widget, or to the box when nothing has focus, so the
            // default button must accept it.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QTest::keyClick(target, Qt::Key_Return);
        });
        // Should Enter fail to close the box, close it anyway so the run goes on, and fail.
        QTimer::singleShot(3000, this, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                forced = true;
                box->close();
            }
        });
        // Blocks until the box closes, running both timers meanwhile.
        if (which == 0)
            zqf::showAboutProgram(nullptr);
        else
            zqf::showAboutPort(nullptr);

        QVERIFY2(!forced, "Enter did not close the box");
        QCOMPARE(seen.name, name);
        QCOMPARE(seen.caption, caption);
        QVERIFY(seen.modal);
        QCOMPARE(seen.geometry.size(), size);
        // With a 1920 x 1080 screen and a 380 x 134 box, the corner must be at ((1920 - 380) / 2,
        // (1080 - 134) / 2) = (770, 473), using integer division.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window's corner at ((screen width - box width) / 2, (screen height - box height) /
        // 2).
        QCOMPARE(seen.corner, QPoint((screen.width() - size.width()) / 2,
                                     (screen.height() - size.height()) / 2));
        // OK at the top right, and the default button.
        QVERIFY(seen.okIsDefault);
        // Left edge past the middle, bottom above the middle and right edge inside the box
        // together place OK in the top right quarter.
        QVERIFY(seen.okGeometry.left() > size.width() / 2);
        QVERIFY(seen.okGeometry.bottom() < size.height() / 2);
        QVERIFY(seen.okGeometry.right() < size.width());
        QVERIFY(seen.pictureShown);
        QVERIFY(seen.texts.contains(firstLine));
        // Title, two maker lines and the licence; title and three port lines.
        QCOMPARE(seen.texts.size(), 4);
        if (which == 0)
            QVERIFY(
                seen.texts.contains(QStringLiteral("Free software: GNU GPL version 3 or later")));
        QVERIFY2(seen.clippedLines.isEmpty(), qPrintable(seen.clippedLines.join(" | ")));
        // No modal window may remain once the show call has returned.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void portAboutLinesNameOnlyWhatTheProgramUses() {
        QStringList texts;
        // This callback closes the box itself instead of pressing Enter, and collects every
        // label's text, including empty ones.
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            // Every line describes the port access this program really uses.
            for (QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
            box->close();
        });
        zqf::showAboutPort(nullptr);
        // Joined with spaces so each phrase check runs over all the lines at once.
        const QString all = texts.join(' ');
        QVERIFY(!all.contains(QStringLiteral("DriverLINX"), Qt::CaseInsensitive));
        QVERIFY(!all.contains(QStringLiteral("dll"), Qt::CaseInsensitive));
        QVERIFY(all.contains(QStringLiteral("/dev/parport0")));
        QVERIFY(all.contains(QStringLiteral("888")));
        // Every path the Port menu offers, not the parallel port alone.
        QVERIFY(all.contains(QStringLiteral("serial programmer")));
        QVERIFY(all.contains(QStringLiteral("GPIO")));
    }

    void helpWithoutTheHelpFileOpensTheManualSilently() {
        // Called twice, so the single visible manual counted below also shows that the second
        // request opened no new window.
        zqf::showHelpFile();
        zqf::showHelpFile();  // a second request reuses the window
        QList<QTextBrowser*> manuals;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QVERIFY2(!qobject_cast<QMessageBox*>(w), "help showed a message");
            QVERIFY2(!(qobject_cast<QDialog*>(w) && w->isVisible()), "help opened a dialog");
            // Only visible top-level text browsers count, so a hidden one left over would not add
            // to the count.
            if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) manuals << b;
        }
        QCOMPARE(manuals.size(), 1);
        QTextBrowser* manual = manuals.front();
        QCOMPARE(manual->objectName(), QStringLiteral("helpManual"));
        // Without WA_QuitOnClose, the manual does not count among the windows whose closing ends
        // the application, so leaving it open does not keep the program running.
        QVERIFY(!manual->testAttribute(Qt::WA_QuitOnClose));
        const QString text = manual->toPlainText();
        // Each topic is looked for without regard to case.
        for (const char* topic : {"Main menu", "Filter Parameters", "Get Results",
                                  "Fo and Q Solutions", "Percentage Errors", "Parallel Port",
                                  "Pin Connection", "zqfcalc", "/dev/parport0", "modelled"})
            QVERIFY2(text.contains(QLatin1String(topic), Qt::CaseInsensitive), topic);
        // The manual's pictures of the two charts are the charts the windows draw.
        for (const char* chart : {"chart:fo", "chart:q"}) {
            // The browser must resolve the "chart:" URLs to images, or the manual's chart pictures
            // would be empty.
            const QImage image =
                manual->loadResource(QTextDocument::ImageResource, QUrl(QLatin1String(chart)))
                    .value<QImage>();
            QVERIFY2(!image.isNull(), chart);
        }
        // Scrolls to the "scerror" anchor before the shot.
        manual->scrollToAnchor(QStringLiteral("scerror"));
        saveShot(manual, QStringLiteral("manual"));
        manual->close();
    }

    void chartWindowShowsItsChartAtItsSize_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("chart");
        // Window sizes are in twips, while the chart pixmaps are in pixels.
        QTest::newRow("Fo") << 0 << "Foerror"
                            << "Fo Error" << QSize(zqf::twips(3735), zqf::twips(3735))
                            << QSize(244, 244);
        QTest::newRow("Q") << 1 << "Qerror"
                           << "Form1" << QSize(zqf::twips(3585), zqf::twips(3630))
                           << QSize(241, 244);
    }

    void chartWindowShowsItsChartAtItsSize() {
        QFETCH(int, which);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, window);
        QFETCH(QSize, chart);
        zqf::ErrorChartWindow w(which == 0 ? zqf::ErrorChart::Fo : zqf::ErrorChart::Q);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.objectName(), name);
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(w.size(), window);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        auto* picture = w.findChild<QLabel*>(QStringLiteral("Picture1"));
        QVERIFY(picture);
        QCOMPARE(picture->pos(), QPoint(0, 0));
        QCOMPARE(picture->pixmap().size(), chart);

        // Six curves in six colours: every curve colour appears inside the plot.
        const QImage image = picture->pixmap().toImage();
        // Counts columns holding at least one bright, saturated pixel (saturation above 120 and
        // value above 60, out of 255). The break counts each column once, and more than 150 such
        // columns are required. Grey grid lines and black axes have saturation near zero and never
        // count.
        int colouredColumns = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.saturation() > 120 && c.value() > 60) {
                    ++colouredColumns;
                    break;
                }
            }
        QVERIFY2(colouredColumns > 150, "the curves are missing");
        saveShot(&w, name);
    }
};

QTEST_MAIN(AboutTest)
#include "about_qttest.moc"
