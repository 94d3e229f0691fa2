// Moving between the top screens: what opens, what closes, what stays hidden, and when the
// program ends.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "gui/app/app_shell_qt.h"
#include "gui/ui/form_style_qt.h"
#include "tests/gui/shell_fixture_qt.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;
using testing_qt::settle;

class NavigationTest : public QObject, private testing_qt::ShellFixture {
    Q_OBJECT

   private:
    // Counts calls of the end-program callback installed in init, so a test can see the program
    // end without the test application quitting.
    int m_programEnded = 0;

    void choosePart(const char* option) { child<QRadioButton>(Screen::MainMenu, option)->click(); }
    // Snapshot of the six stored codes, A then B, compared after a round trip to check they did
    // not change.
    std::array<std::int16_t, 6> storedCodes() const {
        const Globalvariables& g = m_shell->globals();
        return {g.ModeA, g.NRatioA, g.NQA, g.ModeB, g.NRatioB, g.NQB};
    }

   private slots:
    void init() {
        newShell();
        m_programEnded = 0;
        // The callback is installed before start, so every ending is counted instead of quitting.
        m_shell->setEndProgram([this] { ++m_programEnded; });
        m_shell->start();
    }
    void cleanup() { m_shell.reset(); }

    void actionsNeedAPart_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("design") << "calculate";
        QTest::newRow("fo and q") << "Command3";
        QTest::newRow("program") << "send";
    }
    // No part is chosen in init, so each action must show only the prompt, keep the menu visible
    // and open no screen.
    void actionsNeedAPart() {
        QFETCH(QString, button);
        click(Screen::MainMenu, button.toLatin1().constData());
        QCOMPARE(m_dialogs.messages(),
                 std::vector<std::string>{"Error: Please select a part to continue"});
        QVERIFY(window(Screen::MainMenu)->isVisible());
        QVERIFY(!window(Screen::Design) && !window(Screen::Foq) && !window(Screen::Program));
    }

    void choosingAPartLoadsItsProfile() {
        // Choosing ZQF317 after ZQF319 must overwrite the profile, so index 7 holds ZQF317's value
        // rather than one left by ZQF319.
        choosePart("OptZQF319");
        QCOMPARE(m_shell->globals().FclkMax[8], 5654862);
        choosePart("OptZQF317");
        QCOMPARE(m_shell->globals().FclkMax[7], 4712385);
        // Pi is compared as a float with the same float literal, so the check is exact.
        QCOMPARE(m_shell->globals().Pi, 3.14159f);
    }

    void eachActionOpensItsScreenAndClosesTheMenu_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("caption");
        QTest::newRow("design") << "calculate" << int(Screen::Design) << "Filter Parameters";
        QTest::newRow("fo and q") << "Command3" << int(Screen::Foq) << "Fo and Q Solutions";
        QTest::newRow("program") << "send" << int(Screen::Program) << "Parallel Port";
    }
    void eachActionOpensItsScreenAndClosesTheMenu() {
        QFETCH(QString, button);
        QFETCH(int, target);
        QFETCH(QString, caption);
        choosePart("OptZQF318");
        // The guarded pointer turns null when the menu window is deleted. settle runs first, as
        // the deletion need not happen at once.
        QPointer<QWidget> menu = window(Screen::MainMenu);
        click(Screen::MainMenu, button.toLatin1().constData());
        settle();
        QVERIFY(menu.isNull());
        QWidget* screen = window(Screen(target));
        QVERIFY(screen && screen->isVisible());
        QCOMPARE(screen->windowTitle(), caption);
        // Opening a screen from the menu must raise no message or dialog at all.
        QVERIFY(m_dialogs.events().empty());
    }

    void screensSetScreenCodeWhenActive() {
        choosePart("OptZQF317");
        // QTRY_COMPARE polls until its timeout because the code is set when a screen becomes
        // active. Here 0 stands for the main menu, 1 for the design screen and 2 for the Fo and Q
        // screen.
        QTRY_COMPARE(m_shell->globals().ScreenCode, std::int16_t(0));
        click(Screen::MainMenu, "calculate");
        QTRY_COMPARE(m_shell->globals().ScreenCode, std::int16_t(1));
        trigger(Screen::Design, "mnumain");
        QTRY_COMPARE(m_shell->globals().ScreenCode, std::int16_t(0));
        // The part is chosen again on the menu reached through mnumain before Command3 is clicked.
        choosePart("OptZQF317");
        click(Screen::MainMenu, "Command3");
        QTRY_COMPARE(m_shell->globals().ScreenCode, std::int16_t(2));
    }

    void programBackFromTheMenuReturnsToTheMenuWithTheProfileKept() {
        choosePart("OptZQF318");
        click(Screen::MainMenu, "send");
        // Opened from the main menu, the programming screen leaves ScreenCode at 0, so its Back
        // must lead to the main menu.
        QTRY_COMPARE(m_shell->globals().ScreenCode, std::int16_t(0));
        QPointer<QWidget> program = window(Screen::Program);
        trigger(Screen::Program, "mnuback");
        settle();
        QVERIFY(program.isNull());
        QVERIFY(window(Screen::MainMenu)->isVisible());
        // The ZQF318 profile and its radio button survive the trip.
        QCOMPARE(m_shell->globals().FclkMax[7], 12566360);
        QVERIFY(child<QRadioButton>(Screen::MainMenu, "OptZQF318")->isChecked());
    }

    // Every way back to the main menu shows the part chosen before, and its actions go on
    // without asking for a part again.
    void theMainMenuKeepsThePartChecked_data() {
        QTest::addColumn<QString>("action");  // opens the screen left again
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("leave");
        QTest::newRow("design, Main Menu") << "calculate" << int(Screen::Design) << "mnumain";
        QTest::newRow("design, Back") << "calculate" << int(Screen::Design) << "mnuback";
        QTest::newRow("fo and q, Back") << "Command3" << int(Screen::Foq) << "mnuback";
        QTest::newRow("program, Main Menu") << "send" << int(Screen::Program) << "mnumain";
    }
    void theMainMenuKeepsThePartChecked() {
        QFETCH(QString, action);
        QFETCH(int, screen);
        QFETCH(QString, leave);
        choosePart("OptZQF319");
        click(Screen::MainMenu, qPrintable(action));
        trigger(Screen(screen), qPrintable(leave));
        settle();
        QVERIFY(window(Screen::MainMenu)->isVisible());
        // Only the part chosen before the trip may be checked.
        for (const char* other : {"OptZQF317", "OptZQF318"})
            QVERIFY(!child<QRadioButton>(Screen::MainMenu, other)->isChecked());
        QVERIFY(child<QRadioButton>(Screen::MainMenu, "OptZQF319")->isChecked());
        // The action must now run without asking for a part again.
        click(Screen::MainMenu, "calculate");
        settle();
        QVERIFY(m_dialogs.messages().empty());
        QVERIFY(window(Screen::Design) && window(Screen::Design)->isVisible());
        QVERIFY(!window(Screen::MainMenu));
        QCOMPARE(m_shell->globals().part, std::optional<Part>(Part::ZQF319));
    }

    void programBackFollowsScreenCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("target");
        QTest::newRow("main menu") << 0 << int(Screen::MainMenu);
        QTest::newRow("design") << 1 << int(Screen::Design);
        QTest::newRow("fo and q") << 2 << int(Screen::Foq);
    }
    void programBackFollowsScreenCode() {
        QFETCH(int, code);
        QFETCH(int, target);
        choosePart("OptZQF317");
        click(Screen::MainMenu, "send");
        QTRY_COMPARE(m_shell->globals().ScreenCode, std::int16_t(0));
        // ScreenCode is written directly, so only its value decides where Back leads.
        m_shell->globals().ScreenCode = std::int16_t(code);
        trigger(Screen::Program, "mnuback");
        settle();
        QVERIFY(!window(Screen::Program));
        QVERIFY(window(Screen(target)) && window(Screen(target))->isVisible());
    }

    // The boxes of a design stand over the design screen; the main menu reached after them is
    // where the programming screen was opened from, so its Back leads there.
    void programBackLeadsWhereTheUserCameFromAfterBoxes() {
        testing_qt::RealBoxes boxes;
        // With setDialogs given nullptr, the boxes are seen through the RealBoxes object, as
        // boxes.seen() below shows, rather than through m_dialogs.
        m_shell->setDialogs(nullptr);
        choosePart("OptZQF317");
        click(Screen::MainMenu, "calculate");
        QWidget* design = window(Screen::Design);
        QVERIFY(QTest::qWaitForWindowActive(design));
        child<QRadioButton>(design, "OptLP")->click();
        child<QLineEdit>(design, "txtFs1")->setText(QStringLiteral("100"));
        child<QLineEdit>(design, "txtFp1")->setText(QStringLiteral("200"));
        click(Screen::Design, "Command1");  // N_F 668: two limit boxes
        QCOMPARE(boxes.seen().size(), std::size_t(2));
        // The design is left by Main Menu, so the programming screen is opened from the main menu
        // and its Back must not bring the design screen back.
        trigger(Screen::Design, "mnumain");
        settle();
        QVERIFY(QTest::qWaitForWindowActive(window(Screen::MainMenu)));
        click(Screen::MainMenu, "send");
        settle();
        QVERIFY(QTest::qWaitForWindowActive(window(Screen::Program)));
        trigger(Screen::Program, "mnuback");
        settle();
        QVERIFY(!window(Screen::Design));
        QVERIFY(window(Screen::MainMenu) && window(Screen::MainMenu)->isVisible());
    }

    // A design or Fo and Q screen left for the programming screen comes back as it was: by
    // the programming screen's Back, or by the main menu's action for it.
    void theScreenTheCodesCameFromComesBackAsItWas_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("throughMainMenu");
        QTest::newRow("design, Back") << "calculate" << int(Screen::Design) << false;
        QTest::newRow("design, Main Menu") << "calculate" << int(Screen::Design) << true;
        QTest::newRow("fo and q, Back") << "Command3" << int(Screen::Foq) << false;
        QTest::newRow("fo and q, Main Menu") << "Command3" << int(Screen::Foq) << true;
    }
    void theScreenTheCodesCameFromComesBackAsItWas() {
        QFETCH(QString, action);
        QFETCH(int, screen);
        QFETCH(bool, throughMainMenu);
        const Screen s = Screen(screen);
        choosePart("OptZQF318");
        click(Screen::MainMenu, qPrintable(action));
        QWidget* w = window(s);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Sets a field's text directly, without key events.
        const auto type = [&](const char* field, const char* text) {
            child<QLineEdit>(w, field)->setText(QString::fromLatin1(text));
        };
        if (s == Screen::Design) {
            child<QRadioButton>(w, "OptBP")->click();
            child<QRadioButton>(w, "OptCheby")->click();
            type("txtFclk", "160000");
            type("txtAtten", "30");
            click(s, "Command1");
            // Text typed after the results, so the comparison also covers content that Get Results
            // did not produce.
            type("txtFs2", "4800");  // typed after the results
        } else {
            type("txtFoa", "2500");
            type("txtQa", "2");
            click(s, "Command3");
            type("txtQb", "0.8");
        }
        // Snapshots the screen's content and stored codes just before leaving, so both can be
        // compared after the return.
        const QStringList before = testing_qt::screenContent(w);
        const std::array<std::int16_t, 6> codes = storedCodes();
        // Clears the design's own warnings, so the final empty-events check covers only the trip.
        m_dialogs.clear();  // the design's own warnings

        // Command2 opens the programming screen and closes this one, so window(s) is null until
        // the return rebuilds or reshows it with the same content.
        click(s, "Command2");
        settle();
        QVERIFY(!window(s));
        QVERIFY(QTest::qWaitForWindowActive(window(Screen::Program)));
        if (throughMainMenu) {
            // The second path goes through the main menu and that screen's own action, instead of
            // the programming screen's Back.
            trigger(Screen::Program, "mnumain");
            settle();
            click(Screen::MainMenu, qPrintable(action));
        } else {
            trigger(Screen::Program, "mnuback");
        }
        settle();
        QVERIFY(window(s) && window(s)->isVisible());
        QCOMPARE(testing_qt::screenContent(window(s)), before);
        QCOMPARE(storedCodes(), codes);
        if (!throughMainMenu)
            testing_qt::saveShot(
                window(s), s == Screen::Design ? "design_back_as_it_was" : "foq_back_as_it_was");
        QVERIFY(m_dialogs.events().empty());
    }

    // Left through its own Back or Main Menu, a screen is discarded: opened again from the main
    // menu it shows its definition.
    void aScreenLeftForTheMainMenuStartsFresh() {
        choosePart("OptZQF318");
        click(Screen::MainMenu, "calculate");
        // The content of a newly opened design screen, used as the reference for "fresh".
        const QStringList fresh = testing_qt::screenContent(window(Screen::Design));
        child<QRadioButton>(window(Screen::Design), "OptHP")->click();
        click(Screen::Design, "Command1");
        click(Screen::Design, "Command2");
        settle();
        trigger(Screen::Program, "mnuback");
        settle();
        // Leaving the design through its own Main Menu discards it, unlike leaving for the
        // programming screen, so the next calculate shows the fresh content again.
        trigger(Screen::Design, "mnumain");
        settle();
        click(Screen::MainMenu, "calculate");
        settle();
        QCOMPARE(testing_qt::screenContent(window(Screen::Design)), fresh);
    }

    void designLeftAndReopenedStartsFresh() {
        choosePart("OptZQF317");
        click(Screen::MainMenu, "calculate");
        QPointer<QWidget> first = window(Screen::Design);
        // Opening the programming screen from the design window deletes that window. With
        // ScreenCode 1, Back must build a new, visible design screen.
        m_shell->open(Screen::Program, first);
        settle();
        QVERIFY(first.isNull());
        m_shell->globals().ScreenCode = 1;
        trigger(Screen::Program, "mnuback");
        settle();
        QVERIFY(window(Screen::Design) && window(Screen::Design)->isVisible());
        QVERIFY(!window(Screen::Program));
    }

    void matrixHidesFoqAndItsMainMenuKeepsItHidden() {
        choosePart("OptZQF317");
        click(Screen::MainMenu, "Command3");
        QPointer<QWidget> foq = window(Screen::Foq);
        // The matrix is opened from the Fo and Q screen, which stays alive but hidden.
        m_shell->open(Screen::Matrix, foq);
        settle();
        QVERIFY(!foq.isNull() && foq->isHidden());
        QVERIFY(window(Screen::Matrix)->isVisible());

        trigger(Screen::Matrix, "mnumain");
        settle();
        QVERIFY(!window(Screen::Matrix));
        QVERIFY(!foq.isNull() && foq->isHidden());
        // The part is chosen again before Command3, which must then show the same hidden Fo and Q
        // object, not a new one.
        choosePart("OptZQF317");
        click(Screen::MainMenu, "Command3");
        settle();
        // Pointer equality proves it is the same object.
        QCOMPARE(window(Screen::Foq), foq.data());  // the same screen, not a fresh one
        QVERIFY(foq->isVisible());
    }

    void matrixBackShowsTheSameFoq() {
        choosePart("OptZQF317");
        click(Screen::MainMenu, "Command3");
        QPointer<QWidget> foq = window(Screen::Foq);
        m_shell->open(Screen::Matrix, foq);
        trigger(Screen::Matrix, "mnuback");
        settle();
        QVERIFY(!window(Screen::Matrix));
        QCOMPARE(window(Screen::Foq), foq.data());
        QVERIFY(foq->isVisible());
    }

    void exitOnFoqEndsTheProgramElsewhereClosesTheScreen() {
        choosePart("OptZQF317");
        click(Screen::MainMenu, "Command3");
        // Exit on the Fo and Q screen ends the program at once. The counter only records this, so
        // the windows stay open for the steps below.
        trigger(Screen::Foq, "mnexit");
        QCOMPARE(m_programEnded, 1);

        // Exit on the design and programming screens only closes them while another window is
        // still visible.
        m_shell->open(Screen::Design, window(Screen::Foq));
        settle();
        trigger(Screen::Design, "mnuexit");
        settle();
        QVERIFY(!window(Screen::Design));
        m_shell->open(Screen::Program, nullptr);
        trigger(Screen::Program, "mnuexit");
        settle();
        QVERIFY(!window(Screen::Program));
        QCOMPARE(m_programEnded, 1);  // a window was still visible each time
        m_shell->open(Screen::MainMenu, nullptr);
        trigger(Screen::MainMenu, "mnuexit");
        settle();
        QVERIFY(!window(Screen::MainMenu));
        // Closing the main menu leaves no visible window, so the program ends a second time. QTRY
        // waits in case the ending is deferred.
        QTRY_COMPARE(m_programEnded, 2);  // the last visible window went
    }

    // The matrix left through its Main Menu keeps the Fo and Q screen hidden; closing the main
    // menu then ends the program.
    void noHiddenWindowKeepsTheProgramAlive() {
        choosePart("OptZQF317");
        click(Screen::MainMenu, "Command3");
        m_shell->open(Screen::Matrix, window(Screen::Foq));
        trigger(Screen::Matrix, "mnumain");
        settle();
        // The hidden Fo and Q screen is still alive but must not keep the program running once the
        // main menu closes.
        QVERIFY(window(Screen::Foq)->isHidden());
        QVERIFY(!window(Screen::Matrix));
        window(Screen::MainMenu)->close();
        QTRY_COMPARE(m_programEnded, 1);
    }

    void theMatrixCloseBoxBringsBackTheFoqScreen() {
        choosePart("OptZQF317");
        click(Screen::MainMenu, "Command3");
        QPointer<QWidget> foq = window(Screen::Foq);
        m_shell->open(Screen::Matrix, foq);
        settle();
        QVERIFY(foq->isHidden());
        // The Fo and Q screen must reappear, and the program must not end.
        window(Screen::Matrix)->close();  // as its close box does
        settle();
        QVERIFY(!window(Screen::Matrix));
        QCOMPARE(window(Screen::Foq), foq.data());
        QVERIFY(foq->isVisible());
        // The short wait lets deferred events run, so a late ending would still be counted.
        QTest::qWait(20);
        QCOMPARE(m_programEnded, 0);
    }

    // Every control shows whole inside its window, and the window cannot be enlarged.
    void windowsKeepTheirSizeAndShowTheirWholeLayout_data() {
        QTest::addColumn<int>("screen");
        // Sizes are given in twips and converted with twips().
        QTest::addColumn<int>("widthTwips");
        QTest::addColumn<int>("heightTwips");
        QTest::newRow("main menu") << int(Screen::MainMenu) << 10710 << 8280;
        QTest::newRow("design") << int(Screen::Design) << 10740 << 8310;
        QTest::newRow("fo and q") << int(Screen::Foq) << 10710 << 8280;
        QTest::newRow("matrix") << int(Screen::Matrix) << 10710 << 8280;
        QTest::newRow("program") << int(Screen::Program) << 10710 << 8280;
    }
    void windowsKeepTheirSizeAndShowTheirWholeLayout() {
        QFETCH(int, screen);
        QFETCH(int, widthTwips);
        QFETCH(int, heightTwips);
        choosePart("OptZQF318");
        m_shell->open(Screen(screen), nullptr);
        QWidget* w = window(Screen(screen));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->size(), w->minimumSize());
        // Width may be up to 8 pixels and height up to 50 pixels below the converted twips size.
        QVERIFY(w->width() >= twips(widthTwips) - 8);
        QVERIFY(w->height() >= twips(heightTwips) - 50);
        const QWidget* canvas = w->findChild<QWidget*>(QStringLiteral("canvas"));
        QVERIFY(canvas);
        // The canvas must lie wholly inside the window, and each direct child wholly inside the
        // canvas. Each failing child is named by its object name.
        QVERIFY(w->rect().contains(QRect(canvas->mapTo(w, QPoint(0, 0)), canvas->size())));
        for (const QWidget* c : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(canvas->rect().contains(c->geometry()), qPrintable(c->objectName()));
        // Enlarging it changes nothing.
        w->resize(w->width() + 200, w->height() + 200);
        QCOMPARE(w->size(), w->minimumSize());
    }

    void theProgramRunsWhileAWindowIsVisible() {
        choosePart("OptZQF317");
        click(Screen::MainMenu, "Command3");
        // The program stays alive while the Fo and Q screen is visible. Closing it, the only
        // visible window, must end it.
        QTest::qWait(50);
        QCOMPARE(m_programEnded, 0);
        window(Screen::Foq)->close();
        QTRY_COMPARE(m_programEnded, 1);
    }
};

int main(int argc, char** argv) {
    // A QApplication is created here because the tests need widgets.
    QApplication app(argc, argv);
    NavigationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "navigation_qttest.moc"
