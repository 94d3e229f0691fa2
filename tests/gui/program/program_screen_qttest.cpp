/*
 * Tests drive the programming screen: it opens filled from the stored codes, Send writes the typed
 * fields through a RecordingPortWriter that a ChipModel replays to check each section, and View
 * Pin opens a parentless pin table that depends on the part. Every test builds a fresh AppShell
 * with scripted dialogs and codes A 1,10,100 and B 3,5,64, then opens the screen for one part and
 * waits for it to activate. Cleanup closes any open tables first, because they have no parent and
 * would outlive the shell. A few tests use real message boxes or run the application's own event
 * loop to check focus and shutdown.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "chip/chip_model.h"
#include "gui/app/app_shell_qt.h"
#include "gui/program/program_screen.h"
#include "port/recording_port.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;

class ProgramScreenTest : public QObject {
    Q_OBJECT

   private:
    std::unique_ptr<AppShell> m_shell;
    ScriptedDialogs m_dialogs;
    // A QPointer reads as null once the screen is deleted, which the exit test relies on to see
    // that the screen has gone.
    QPointer<ProgramScreen> m_screen;

    QLineEdit* field(const char* name) { return m_screen->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return m_screen->findChild<QPushButton*>(name); }

    // The part is selected before the screen opens, since the pin table and the port checks depend
    // on it.
    void openScreen(Part part) {
        selectPart(m_shell->globals(), part);
        m_shell->open(Screen::Program, nullptr);
        m_screen = qobject_cast<ProgramScreen*>(m_shell->window(Screen::Program));
        QVERIFY(m_screen);
        QVERIFY(QTest::qWaitForWindowActive(m_screen));
    }

    // Pin tables are top-level widgets, so they are searched for among top-level windows by their
    // two form names; only visible ones count, so closed tables drop out.
    static QList<QWidget*> visibleTables() {
        QList<QWidget*> tables;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() &&
                (w->objectName() == "FormPinConn1" || w->objectName() == "Form2PinConn"))
                tables.push_back(w);
        return tables;
    }

    // Cells are named by row and column; an absent cell returns a marker text, so the comparison
    // fails readably instead of dereferencing null.
    static QString cell(QWidget* table, int row, int col) {
        auto* c = table->findChild<QLabel*>(QStringLiteral("cell_%1_%2").arg(row).arg(col));
        return c ? c->text() : QStringLiteral("<missing>");
    }

    QStringList fieldTexts() {
        QStringList texts;
        for (const char* n : {"txtMODEA", "txtRATIOA", "txtQA", "txtMODEB", "txtRATIOB", "txtQB"})
            texts << field(n)->text();
        return texts;
    }

   private slots:
    // The same six codes are stored before every test, and activationShowsTheStoredCodes expects
    // them in field order.
    void init() {
        m_dialogs.clear();
        m_shell = std::make_unique<AppShell>();
        m_shell->setDialogs(&m_dialogs);
        Globalvariables& g = m_shell->globals();
        g.ModeA = 1, g.NRatioA = 10, g.NQA = 100, g.ModeB = 3, g.NRatioB = 5, g.NQB = 64;
    }

    void cleanup() {
        for (QWidget* t : visibleTables()) t->close();
        m_shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void activationShowsTheStoredCodes() {
        openScreen(Part::ZQF318);
        QCOMPARE(fieldTexts(), (QStringList{"1", "10", "100", "3", "5", "64"}));
        QCOMPARE(m_screen->windowTitle(), QStringLiteral("Parallel Port"));
    }

    // Type 1e2 in "Q for A", open View Pin to Pin, Close: the typed code is still there and
    // Send sends it.
    void returningFromAPinTableKeepsWhatWasTyped() {
        openScreen(Part::ZQF317);
        RecordingPortWriter port;
        // Puts the ZQF317 row in the Mode A box and clicks the program's button under it (Command3
        // on the main menu), which opens the Fo and Q screen as a user would; settle lets the
        // window switch finish before the test looks for it.
        m_screen->setPortWriter(&port);
        // Replaying the writes shows Q 100 for section 0, so the typed "1e2" is sent as the number
        // 100 and the trip to the pin table does not replace it.
        field("txtQA")->setText("1e2");
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QTRY_COMPARE(visibleTables().size(), 1);
        QWidget* table = visibleTables().front();
        QVERIFY(QTest::qWaitForWindowActive(table));
        QTest::mouseClick(table->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QTRY_COMPARE(visibleTables().size(), 0);
        m_screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_screen));
        QTest::qWait(20);
        QCOMPARE(fieldTexts(), (QStringList{"1", "10", "1e2", "3", "5", "64"}));
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QVERIFY(m_dialogs.events().empty());
        ChipModel chip;
        chip.replay(port.writes());
        QVERIFY(chip.section(0) == (SectionCodes{1, 10, 100}));
    }

    // Codes stored while the screen lives replace what was typed at the next activation.
    void newlyStoredCodesRefillTheFields_data() {
        QTest::addColumn<bool>("sameValues");
        QTest::newRow("other codes") << false;
        QTest::newRow("the same codes stored again") << true;
    }
    // recordFoq marks the stored codes as coming from the Fo and Q screen; activating another
    // window and then the screen again refills the typed 7, even when the stored codes are the
    // same as before.
    void newlyStoredCodesRefillTheFields() {
        QFETCH(bool, sameValues);
        openScreen(Part::ZQF317);
        field("txtQA")->setText("7");
        Globalvariables& g = m_shell->globals();
        if (!sameValues) g.NQA = 99;
        recordFoq(g.codeSource, true, true);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        m_screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_screen));
        QTRY_COMPARE(field("txtQA")->text(), sameValues ? QStringLiteral("100") : "99");
        QCOMPARE(m_screen->findChild<QLabel*>("lblCodeSource")->text(),
                 QStringLiteral("These are the codes of the Fo and Q screen."));
    }

    // The status line must sit below the panel and lie wholly inside its parent, so no part of it
    // is clipped.
    void statusLineSaysNothingWasDesignedBelowThePanel() {
        openScreen(Part::ZQF318);
        auto* line = m_screen->findChild<QLabel*>("lblCodeSource");
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Nothing designed yet."));
        const QWidget* panel = m_screen->findChild<QWidget*>("panel");
        QVERIFY(line->geometry().top() >= panel->geometry().bottom());
        QVERIFY(line->parentWidget()->rect().contains(line->geometry()));
    }

    void enterInAFieldSends_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"txtMODEA", "txtRATIOA", "txtQA", "txtMODEB", "txtRATIOB", "txtQB"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    // Return in any of the six fields sends at once, giving the same 48 writes as one Send click
    // and no box.
    void enterInAFieldSends() {
        QFETCH(QString, name);
        openScreen(Part::ZQF318);
        RecordingPortWriter port;
        m_screen->setPortWriter(&port);
        field(qPrintable(name))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field(qPrintable(name)), Qt::Key_Return);
        QCOMPARE(port.writes().size(), std::size_t{48});
        QVERIFY(m_dialogs.events().empty());
    }

    // Send uses the fields as typed, 4 for mode A and 63 for ratio B, while the stored globals and
    // the fields keep their values.
    void sendWritesTheFieldsAsTypedAndWritesNothingBack() {
        openScreen(Part::ZQF319);
        RecordingPortWriter port;
        m_screen->setPortWriter(&port);
        field("txtMODEA")->setText("4");
        field("txtRATIOB")->setText("63");
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QVERIFY(m_dialogs.events().empty());
        QCOMPARE(port.writes().size(), std::size_t{48});
        ChipModel chip;
        chip.replay(port.writes());
        QVERIFY(chip.section(0) == (SectionCodes{4, 10, 100}));
        QVERIFY(chip.section(1) == (SectionCodes{3, 63, 64}));
        QCOMPARE(m_shell->globals().ModeA, 1);
        QCOMPARE(m_shell->globals().NRatioB, 5);
        QCOMPARE(field("txtMODEA")->text(), QStringLiteral("4"));
    }

    // A Q of 2.5 is refused before anything reaches the port, and the text stays as typed.
    void refusedSendShowsItsMessageAndKeepsTheTyping() {
        openScreen(Part::ZQF317);
        RecordingPortWriter port;
        m_screen->setPortWriter(&port);
        field("txtQA")->setText("2.5");
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(m_dialogs.messages(),
                 (std::vector<std::string>{"Whole Value Error: Enter whole values!"}));
        QVERIFY(port.writes().empty());
        QCOMPARE(field("txtQA")->text(), QStringLiteral("2.5"));
    }

    void aRealMessageBoxDoesNotCountAsLeavingTheScreen() {
        // Here the box is real; the timer waits until a modal widget exists and closes it.
        // Returning to the screen after a box must not count as a new activation that refills the
        // fields, so the typed x remains.
        m_shell->setDialogs(nullptr);  // the desktop program's own boxes
        openScreen(Part::ZQF317);
        field("txtMODEA")->setText("x");
        QTimer::singleShot(50, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QApplication::activeModalWidget()->close();
        });
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        // The window manager hands the focus back once the box has gone.
        m_screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_screen));
        QTest::qWait(50);
        QCOMPARE(field("txtMODEA")->text(), QStringLiteral("x"));
    }

    // Tab visits the six fields, Send, then View Pin, and wraps back to the first field; one more
    // Tab reaches txtRATIOA with its whole text "10" selected.
    void focusOrderRunsThroughTheFieldsThenSendThenPins() {
        openScreen(Part::ZQF317);
        const QStringList expected{"txtMODEA", "txtRATIOA", "txtQA",    "txtMODEB", "txtRATIOB",
                                   "txtQB",    "Command1",  "Command3", "txtMODEA"};
        field("txtMODEA")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), field("txtMODEA"));
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), expected[i]);
        }
        // Reached with Tab, an untouched entry is selected whole.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(field("txtRATIOA")->selectedText(), QStringLiteral("10"));
    }

    // The menu bar ends with About and then Help; the Port Access entry has the object name mnudll
    // and the shortcut Ctrl+D.
    void menuBarEndsWithAboutThenHelp() {
        openScreen(Part::ZQF317);
        QStringList bar;
        for (QAction* a : m_screen->menuBar()->actions()) bar << a->text();
        QCOMPARE(bar, (QStringList{"&File", "&Back", "&Port", "&About", "&Help"}));
        // The entry names what its box tells: how this program reaches the port.
        auto* dll = m_screen->findChild<QAction*>("mnudll");
        QVERIFY(dll);
        QCOMPARE(dll->text(), QStringLiteral("&Port Access"));
        QCOMPARE(dll->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    }

    // Exactly one label on the screen starts with "N values", and it points to tables 2 and 3 of
    // the datasheet.
    void theHintSaysWhereCodesAreCalculated() {
        openScreen(Part::ZQF317);
        QStringList hints;
        for (const QLabel* l : m_screen->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("N values"))) hints << l->text();
        QCOMPARE(hints, QStringList{"N values can be calculated here or found in table 2 and "
                                    "table 3 of datasheet."});
    }

    // The part is passed as an int because it is a test data column; ZQF318 and ZQF319 share one
    // form and heading, and ZQF317 has its own.
    void pinTableFitsThePart_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstChipPin");
        QTest::newRow("ZQF317") << int(Part::ZQF317) << "FormPinConn1"
                                << "Pin# of ZQF317"
                                << "16";
        QTest::newRow("ZQF318") << int(Part::ZQF318) << "Form2PinConn"
                                << "Pin# ZQF318/19"
                                << "15";
        QTest::newRow("ZQF319") << int(Part::ZQF319) << "Form2PinConn"
                                << "Pin# ZQF318/19"
                                << "15";
    }

    // Each table opens as a parentless window with the DB25 pin in column 0 and the chip pin in
    // column 1; only the first chip pin differs by part, while row 7 maps 8 to 7 for all three.
    void pinTableFitsThePart() {
        QFETCH(int, part);
        QFETCH(QString, form);
        QFETCH(QString, heading);
        QFETCH(QString, firstChipPin);
        openScreen(static_cast<Part>(part));
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QCOMPARE(visibleTables().size(), 1);
        QWidget* table = visibleTables().front();
        QCOMPARE(table->objectName(), form);
        QCOMPARE(table->windowTitle(), QStringLiteral("Pin Connection"));
        QCOMPARE(cell(table, 0, 0), QStringLiteral("Pin# of DB25"));
        QCOMPARE(cell(table, 0, 1), heading);
        QCOMPARE(cell(table, 1, 0), QStringLiteral("2"));
        QCOMPARE(cell(table, 1, 1), firstChipPin);
        QCOMPARE(cell(table, 7, 0), QStringLiteral("8"));
        QCOMPARE(cell(table, 7, 1), QStringLiteral("7"));
        QVERIFY(table->parentWidget() == nullptr);
    }

    // A second View Pin click while a table is open brings back the same window rather than
    // opening another.
    void twoClicksLeaveOneTable() {
        openScreen(Part::ZQF318);
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QPointer<QWidget> first = visibleTables().value(0);
        m_screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_screen));
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QCOMPARE(visibleTables().size(), 1);
        QCOMPARE(visibleTables().front(), first.data());
    }

    // Runs the event loop as the program does: it must not end when the programming screen
    // closes while a pin table is open, and must end when the table closes.
    void exitWithATableOpenKeepsTheProgramRunningUntilTheTableCloses() {
        // One timer triggers Exit at once; another, after 300 ms, records whether the screen is
        // gone while the table is still up, then closes the table. exec must return 0 because the
        // last window closed; the guard ends the loop with 99 after five seconds if it never does.
        openScreen(Part::ZQF317);
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QPointer<QWidget> table = visibleTables().value(0);
        QVERIFY(table);
        bool screenGoneTableUp = false;
        QTimer::singleShot(0, m_screen,
                           [this] { m_screen->findChild<QAction*>("mnuexit")->trigger(); });
        QTimer::singleShot(300, table, [&] {
            screenGoneTableUp = !m_screen && table->isVisible();
            table->findChild<QPushButton*>("Command1")->click();
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        QApplication::setQuitOnLastWindowClosed(true);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(screenGoneTableUp);
        QVERIFY(!table);
    }
};

// QTEST_MAIN builds the QApplication that the exit test runs directly; the moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ProgramScreenTest)
#include "program_screen_qttest.moc"
