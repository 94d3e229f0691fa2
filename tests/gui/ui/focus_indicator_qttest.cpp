// Every kind of control on the screens shows clearly when it has the focus: the platform
// style's own marks are drawn in the highlight colour, which is also the screens' background.
#include <QApplication>
#include <QImage>
#include <QtTest>

#include "gui/app/app_shell_qt.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;

// Each data row names a control and a second field on the same screen, counts the dark pixels in a
// grab of the control while the other field has the focus and again once the control has it, and
// needs the count to rise by at least the row's atLeast.
class FocusIndicatorTest : public QObject {
    Q_OBJECT

   private:
    std::unique_ptr<AppShell> m_shell;
    // cleanup destroys the shell after each test function, while m_dialogs, which the shell is
    // given a pointer to, lives as long as the test object.
    ScriptedDialogs m_dialogs;

    // A pixel counts as dark when its grey level is below 64 on the 0 to 255 scale, so a focus
    // mark in black or a dark highlight adds to the count and the light background does not.
    static int darkPixels(const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 64) ++dark;
        return dark;
    }

   private slots:
    void init() {
        m_shell = std::make_unique<AppShell>();
        m_shell->setDialogs(&m_dialogs);
        m_shell->setEndProgram([] {});
        // The part is chosen before any screen is opened.
        selectPart(m_shell->globals(), Part::ZQF318);
    }
    void cleanup() { m_shell.reset(); }

    void focusIsDrawnInBlack_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<int>("atLeast");  // new dark pixels the focus adds
        // The screen goes into the row as an int and is cast back to Screen in the test function.
        const int design = int(Screen::Design), program = int(Screen::Program);
        QTest::newRow("push button") << design << "Command1"
                                     << "txtFclk" << 60;
        QTest::newRow("option") << design << "OptCheby"
                                << "txtFclk" << 40;
        QTest::newRow("check box") << design << "checkerror"
                                   << "txtFclk" << 60;
        QTest::newRow("text field") << design << "txtAtten"
                                    << "txtFclk" << 150;
        QTest::newRow("list") << design << "ListRipple"
                              << "txtFclk" << 150;
        QTest::newRow("programming screen's Send") << program << "Command1"
                                                   << "txtQB" << 60;
    }
    void focusIsDrawnInBlack() {
        QFETCH(int, screen);
        QFETCH(QString, control);
        QFETCH(QString, elsewhere);
        QFETCH(int, atLeast);
        // The window must be active before setFocus can move the focus inside it.
        m_shell->open(Screen(screen), nullptr);
        QWidget* w = m_shell->window(Screen(screen));
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget* c = w->findChild<QWidget*>(control);
        QWidget* other = w->findChild<QWidget*>(elsewhere);
        QVERIFY(c && other);
        // Focus moves to the other field first, so the first grab shows the control without focus;
        // both moves use TabFocusReason and are waited for with QTRY_VERIFY.
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        const int without = darkPixels(c->grab().toImage());
        c->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(c->hasFocus());
        const int with = darkPixels(c->grab().toImage());
        // On failure the message gives both counts, for example "12 -> 40 dark pixels", which
        // fails the push button row because 28 is below 60.
        QVERIFY2(with - without >= atLeast,
                 qPrintable(QStringLiteral("%1 -> %2 dark pixels").arg(without).arg(with)));
    }
};

QTEST_MAIN(FocusIndicatorTest)
#include "focus_indicator_qttest.moc"
