// The Fo and Q screen and the program matrix as the user drives them: fields in, codes out,
// the matrix built from the stored codes, and the hidden screen coming back as it was.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "foq/program_matrix.h"
#include "gui/app/app_shell_qt.h"
#include "gui/ui/form_style_qt.h"
#include "tests/gui/shell_fixture_qt.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;
using testing_qt::settle;

// Runs against a whole application shell: the privately inherited ShellFixture supplies m_shell,
// m_dialogs and the child, items, click, trigger, window and twips helpers that the short wrappers
// below narrow to the Fo and Q screen.
class FoqScreenTest : public QObject, private testing_qt::ShellFixture {
    Q_OBJECT

   private:
    void type(const char* field, const char* text) {
        child<QLineEdit>(Screen::Foq, field)->setText(QString::fromLatin1(text));
    }
    QString text(const char* field) { return child<QLineEdit>(Screen::Foq, field)->text(); }
    // Joins the four result lists in order, so an empty list means all four are empty, and a full
    // run gives four entries whose first is NRatioA and last is NQB, as
    // getResultsListsAndStoresTheCodes checks.
    QStringList codeLists() {
        return items(Screen::Foq, "List1") + items(Screen::Foq, "List2") +
               items(Screen::Foq, "List3") + items(Screen::Foq, "List4");
    }
    bool enabled(const char* button) {
        return child<QPushButton>(Screen::Foq, button)->isEnabled();
    }
    // Picks the ZQF318 option and presses Command3 on the main menu, the way a user reaches this
    // screen; the chosen part is why the limits note in theStatusLineNotesThePartsLimits names
    // ZQF318.
    void openFoqFromMainMenu() {
        child<QRadioButton>(Screen::MainMenu, "OptZQF318")->click();
        click(Screen::MainMenu, "Command3");
        settle();
    }

   private slots:
    // Every test starts from a new shell on a freshly opened Fo and Q screen; QTRY_COMPARE keeps
    // polling because ScreenCode may be set only after the window becomes active.
    void init() {
        newShell();
        m_shell->start();
        openFoqFromMainMenu();
        QVERIFY(window(Screen::Foq) && window(Screen::Foq)->isVisible());
        QTRY_COMPARE(m_shell->globals().ScreenCode, std::int16_t(kScreenFoq));
    }
    // Dropping the shell discards its windows, so nothing typed or computed carries over into the
    // next test.
    void cleanup() { m_shell.reset(); }

    // The eight entries pair up with the defaults by index; only the two Q values differ between
    // filter A and filter B.
    void opensWithDefaultsAndNoResults() {
        const char* fields[] = {"txtMA", "txtFoa", "txtFclka", "txtQa",
                                "txtMB", "txtFob", "txtFclkb", "txtQb"};
        const char* defaults[] = {"1", "3000", "400000", "1.307", "1", "3000", "400000", "0.541"};
        for (int i = 0; i < 8; ++i) QCOMPARE(text(fields[i]), QString::fromLatin1(defaults[i]));
        QVERIFY(!child<QCheckBox>(Screen::Foq, "CheckError")->isChecked());
        QVERIFY(codeLists().isEmpty());
        QVERIFY(!enabled("Command1"));
        QVERIFY(!enabled("Command2"));
        QCOMPARE(window(Screen::Foq)->windowTitle(), QStringLiteral("Fo and Q Solutions"));
    }

    // A control is found by its name, so no name may stand for two controls.
    void everyControlNameIsUsedOnce() {
        click(Screen::Foq, "Command3");
        click(Screen::Foq, "Command1");
        settle();
        for (Screen s : {Screen::Foq, Screen::Matrix}) {
            QMap<QString, int> uses;
            for (QObject* o : window(s)->findChildren<QObject*>())
                if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
                    ++uses[o->objectName()];
            for (auto it = uses.cbegin(); it != uses.cend(); ++it)
                QVERIFY2(it.value() == 1, qPrintable(it.key()));
        }
        QCOMPARE(child<QLabel>(Screen::Foq, "Label12")->text(),
                 QStringLiteral("Fo and Q Solutions"));
    }

    // The box must be at least as tall as its size hint, or the mark is clipped, and must keep its
    // designed position once converted from twips.
    void checkMarkIsNotCutOff() {
        auto* box = child<QCheckBox>(Screen::Foq, "CheckError");
        QVERIFY(box->height() >= box->sizeHint().height());
        QCOMPARE(box->pos(), QPoint(twips(1080), twips(1200)));
    }

    // Walks the focus chain from txtMA and skips every widget with no focus policy, so labels and
    // frames never appear and exactly twelve stops are collected.
    void tabVisitsTheFieldsFilterAFirst() {
        QStringList order;
        QWidget* w = child(Screen::Foq, "txtMA");
        for (int i = 0; i < 12; ++i, w = w->nextInFocusChain()) {
            while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
            order << w->objectName();
        }
        QCOMPARE(order,
                 (QStringList{"txtMA", "txtFoa", "txtFclka", "txtQa", "txtMB", "txtFob", "txtFclkb",
                              "txtQb", "CheckError", "Command3", "Command1", "Command2"}));
    }

    // Each field gets fifteen digits and a caret at index 2; leaving by Tab and coming back by Tab
    // must select ten characters from there, so for "123456789012345" indices 2 to 11 give
    // "3456789012".
    void eachFieldSelectsTenCharactersFromItsInsertionPoint() {
        QVERIFY(QTest::qWaitForWindowActive(window(Screen::Foq)));
        auto* elsewhere = child<QCheckBox>(Screen::Foq, "CheckError");
        for (const char* name :
             {"txtMA", "txtFoa", "txtFclka", "txtQa", "txtMB", "txtFob", "txtFclkb", "txtQb"}) {
            auto* field = child<QLineEdit>(Screen::Foq, name);
            field->setText(QStringLiteral("123456789012345"));
            field->setFocus(Qt::MouseFocusReason);
            field->setCursorPosition(2);
            elsewhere->setFocus(Qt::TabFocusReason);
            field->setFocus(Qt::TabFocusReason);
            // Qt alone would select the whole entry.
            QTRY_COMPARE(field->selectedText(), QStringLiteral("3456789012"));
        }
    }

    // Only mode A changes to 2, and that alone moves the first two codes from 21,79 to 56,59; no
    // box appears, the codes reach the globals, and both buttons become usable.
    void getResultsListsAndStoresTheCodes() {
        type("txtMA", "2");
        click(Screen::Foq, "Command3");
        QVERIFY(m_dialogs.events().empty());
        QCOMPARE(codeLists(), (QStringList{"56", "59", "21", "10"}));
        QVERIFY(enabled("Command1"));
        QVERIFY(enabled("Command2"));
        const Globalvariables& g = m_shell->globals();
        QCOMPARE(g.ModeA, 2);
        QCOMPARE(g.NRatioA, 56);
        QCOMPARE(g.NQB, 10);
    }

    // One row per entry field, named after the field.
    void enterInAFieldPressesGetResults_data() {
        QTest::addColumn<QString>("name");
        for (const char* n :
             {"txtMA", "txtFoa", "txtFclka", "txtQa", "txtMB", "txtFob", "txtFclkb", "txtQb"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    // Return in any field runs Get Results on the defaults, which always give 21,79,21,10.
    void enterInAFieldPressesGetResults() {
        QFETCH(QString, name);
        auto* field = child<QLineEdit>(Screen::Foq, qPrintable(name));
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(codeLists(), (QStringList{"21", "79", "21", "10"}));
    }

    // Each row puts into one field a value that Get Results refuses with a single message; most
    // values are longer than ten characters, so a whole-field selection differs from the
    // ten-character one that Tab gives.
    void aRefusalPutsTheFocusInTheFirstFieldConcerned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::newRow("not a number") << "txtFclkb"
                                      << "400000 Hz x";
        QTest::newRow("mode") << "txtMB"
                              << "7";
        QTest::newRow("Q") << "txtQa"
                           << "0.50000000000";
        QTest::newRow("ratio") << "txtFoa"
                               << "30000.0000000";
    }
    // The caret is placed mid-text and the focus moved to Command3 before the click; after the
    // message the field must hold the focus with all its text selected, and the recheck after a
    // short wait shows no later event narrows the selection.
    void aRefusalPutsTheFocusInTheFirstFieldConcerned() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QVERIFY(QTest::qWaitForWindowActive(window(Screen::Foq)));
        auto* field = child<QLineEdit>(Screen::Foq, qPrintable(name));
        field->setText(typed);
        field->setCursorPosition(3);
        child(Screen::Foq, "Command3")->setFocus(Qt::TabFocusReason);
        click(Screen::Foq, "Command3");
        QCOMPARE(m_dialogs.messages().size(), 1u);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTRY_COMPARE(field->selectedText(), typed);
        QTest::qWait(20);
        QCOMPARE(field->selectedText(), typed);
    }

    // With the program's own message box: the field still ends up focused and selected whole
    // once the box has gone and the screen is active again.
    void aRefusalAfterARealBoxSelectsTheWholeField() {
        // A null dialogs object makes the shell show real modal boxes; the timer closes whichever
        // modal box is active every 20 ms, so the click returns even though it blocks in the box's
        // own event loop.
        m_shell->setDialogs(nullptr);
        QVERIFY(QTest::qWaitForWindowActive(window(Screen::Foq)));
        auto* field = child<QLineEdit>(Screen::Foq, "txtFclkb");
        field->setText(QStringLiteral("4000 00 Hz x"));
        field->setFocus(Qt::MouseFocusReason);
        field->setCursorPosition(4);
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        closer.start(20);
        click(Screen::Foq, "Command3");
        closer.stop();
        window(Screen::Foq)->activateWindow();  // what the window manager does
        QVERIFY(QTest::qWaitForWindowActive(window(Screen::Foq)));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTRY_COMPARE(field->selectedText(), QStringLiteral("4000 00 Hz x"));
        QTest::qWait(20);
        QCOMPARE(field->selectedText(), QStringLiteral("4000 00 Hz x"));
    }

    // ZQF317 with a 4 MHz clock and a 30 kHz centre: codes, and a note on the status line.
    void theStatusLineNotesThePartsLimits() {
        // The label starts empty, and a default ZQF318 run reports both filters inside the limits;
        // the test then goes back to the main menu, switches to ZQF317 and looks the label up
        // again on the reopened screen.
        auto* line = child<QLabel>(Screen::Foq, "lblLimits");
        QVERIFY(line->text().isEmpty());
        click(Screen::Foq, "Command3");
        QCOMPARE(line->text(),
                 QStringLiteral("Both filters lie within the ZQF318 clock and centre-frequency "
                                "limits."));
        trigger(Screen::Foq, "mnumain");
        settle();
        child<QRadioButton>(Screen::MainMenu, "OptZQF317")->click();
        click(Screen::MainMenu, "Command3");
        settle();
        line = child<QLabel>(Screen::Foq, "lblLimits");
        type("txtFclka", "4000000");
        type("txtFoa", "30000");
        click(Screen::Foq, "Command3");
        QVERIFY(m_dialogs.messages().empty());  // a note, not a box
        QCOMPARE(codeLists(), (QStringList{"21", "79", "21", "10"}));
        QCOMPARE(line->text(),
                 QStringLiteral("Filter A: clock 4000000 Hz and centre 30000 Hz are above the "
                                "ZQF317 limits of 400000 Hz and 4000 Hz for mode 1 with N for Q "
                                "79 (see Table 1 in Datasheet)"));
        QVERIFY(line->isVisible());
        const QWidget* results = child(Screen::Foq, "Frame2");
        QVERIFY(line->geometry().top() > results->geometry().bottom());
        type("txtQa", "100");
        click(Screen::Foq, "Command3");
        QVERIFY(line->text().isEmpty());  // a refused run has no codes to note
    }

    // With CheckError checked, a run asks four questions through the dialogs; the two queued
    // answers of "10" move the first two codes to 30 and 83 while filter B stays at 21,10.
    void correctionsAskThroughTheDialogs() {
        child<QCheckBox>(Screen::Foq, "CheckError")->setChecked(true);
        m_dialogs.queueAnswer("10");
        m_dialogs.queueAnswer("10");
        click(Screen::Foq, "Command3");
        QCOMPARE(m_dialogs.prompts().size(), 4u);
        QCOMPARE(codeLists(), (QStringList{"30", "83", "21", "10"}));
    }

    // Behind every box of a run the lists are already empty, except behind the refusal of a
    // non-numeric field, which keeps them.
    void boxesStandOverEmptiedListsUnlessAFieldIsNotNumeric() {
        // A second dialogs object records the joined lists just before each box: the four prompts
        // of the correction run, then the non-numeric refusal, which still sees the 21,79,21,10
        // that run left, then the mode-7 refusal, which sees empty lists.
        ScriptedDialogs watching;
        QStringList behindBoxes;
        watching.beforeEachBox = [&] { behindBoxes << codeLists().join(','); };

        click(Screen::Foq, "Command3");
        m_shell->setDialogs(&watching);
        child<QCheckBox>(Screen::Foq, "CheckError")->setChecked(true);  // four prompts
        click(Screen::Foq, "Command3");
        type("txtMA", "x");
        click(Screen::Foq, "Command3");
        type("txtMA", "7");
        click(Screen::Foq, "Command3");
        m_shell->setDialogs(&m_dialogs);

        QCOMPARE(watching.prompts().size(), 4u);
        QCOMPARE(behindBoxes, (QStringList{"", "", "", "", "21,79,21,10", ""}));
    }

    // The first refusal keeps the previous codes, the second empties the lists, yet neither
    // disables Command1 or Command2; the two messages arrive in the order the runs happened.
    void refusalEmptiesTheListsButKeepsTheButtons() {
        click(Screen::Foq, "Command3");
        type("txtFclkb", "abc");
        click(Screen::Foq, "Command3");
        // Not a number: the lists keep the earlier results.
        QCOMPARE(codeLists(), (QStringList{"21", "79", "21", "10"}));
        type("txtFclkb", "400000");
        type("txtQa", "0.5");
        click(Screen::Foq, "Command3");
        QVERIFY(codeLists().isEmpty());
        QVERIFY(enabled("Command1"));
        QVERIFY(enabled("Command2"));
        QCOMPARE(m_dialogs.messages(),
                 (std::vector<std::string>{
                     "Value Error: Values must be numerical!",
                     "Deactivation: Q=0.5 in Filter A deactivates BOTH filters, only achievable "
                     "in Filter B"}));
    }

    // Opens the matrix twice, closing once with OK and once with the Back menu; each time the 16
    // rows must match programMatrix on the stored codes, and the same hidden Fo and Q window must
    // come back unchanged.
    void matrixShowsTheStoredCodesAndOkBringsTheScreenBack() {
        type("txtQb", "0.9");
        click(Screen::Foq, "Command3");
        const QStringList results = codeLists();
        QPointer<QWidget> foq = window(Screen::Foq);

        for (int opening = 0; opening < 2; ++opening) {
            click(Screen::Foq, "Command1");
            QVERIFY(foq->isHidden());
            QWidget* matrix = window(Screen::Matrix);
            QVERIFY(matrix && matrix->isVisible());
            QCOMPARE(matrix->windowTitle(), QStringLiteral("Percentage Errors"));
            QStringList expected;
            for (const std::string& row : programMatrix(m_shell->globals()))
                expected << QString::fromStdString(row);
            QCOMPARE(items(Screen::Matrix, "listfill"), expected);  // 16 rows, also the 2nd time
            QCOMPARE(expected[12], QStringLiteral("  1  0"));       // N_Q of B: 57 = 0b0111001
            QCOMPARE(items(Screen::Matrix, "List2").size(), 16);
            QCOMPARE(items(Screen::Matrix, "List3").last(), QStringLiteral("15"));
            // The matrix has no activation of its own: the code stays the Fo and Q screen's.
            QTest::qWait(10);
            QCOMPARE(m_shell->globals().ScreenCode, std::int16_t(kScreenFoq));

            if (opening == 0)
                click(Screen::Matrix, "Command1");  // OK
            else
                trigger(Screen::Matrix, "mnuback");
            settle();
            QVERIFY(!window(Screen::Matrix));
            QCOMPARE(window(Screen::Foq), foq.data());
            QVERIFY(foq->isVisible());
            QCOMPARE(text("txtQb"), QStringLiteral("0.9"));
            QCOMPARE(codeLists(), results);
            QVERIFY(enabled("Command1"));
        }
    }

    // Leaving the matrix through the main menu hides the Fo and Q window without deleting it, so
    // reopening it from the menu shows the same object with the typed 2500 and the earlier codes.
    void mainMenuFromTheMatrixKeepsTheSameScreenHidden() {
        type("txtFoa", "2500");
        click(Screen::Foq, "Command3");
        const QStringList results = codeLists();
        QPointer<QWidget> foq = window(Screen::Foq);
        click(Screen::Foq, "Command1");
        trigger(Screen::Matrix, "mnumain");
        settle();
        QVERIFY(!window(Screen::Matrix));
        QVERIFY(window(Screen::MainMenu)->isVisible());
        QVERIFY(!foq.isNull() && foq->isHidden());

        openFoqFromMainMenu();
        QCOMPARE(window(Screen::Foq), foq.data());
        QVERIFY(foq->isVisible());
        QCOMPARE(text("txtFoa"), QStringLiteral("2500"));
        QCOMPARE(codeLists(), results);
        QVERIFY(enabled("Command2"));
    }

    // Command2 deletes the Fo and Q window, as the null QPointer shows, and opens the programming
    // screen in its place.
    void programChipClosesTheScreen() {
        click(Screen::Foq, "Command3");
        QPointer<QWidget> foq = window(Screen::Foq);
        click(Screen::Foq, "Command2");
        settle();
        QVERIFY(foq.isNull());
        QVERIFY(window(Screen::Program) && window(Screen::Program)->isVisible());
    }
};

// QTEST_MAIN builds the application and runs every private slot with init and cleanup around each;
// the moc include is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(FoqScreenTest)
#include "foq_qttest.moc"
