/*
 * selectOnFocus makes a QLineEdit select its text when it takes the focus, so the first key typed
 * replaces the text. The selection runs for at most ten characters from the cursor.
 */
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "gui/ui/form_style_qt.h"

class SelectOnFocusTest : public QObject {
    Q_OBJECT
   private slots:
    // clock is created after first, so Tab from first lands on clock.
    void tabbingIntoAnUntouchedFieldSelectsItAndTypingReplacesIt() {
        QWidget form;
        auto* first = new QLineEdit(QStringLiteral("1"), &form);
        auto* clock = new QLineEdit(QStringLiteral("400000"), &form);
        first->move(0, 0);
        clock->move(0, 40);
        zqf::selectOnFocus(clock);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        first->setFocus();
        QTest::keyClick(&form, Qt::Key_Tab);
        QTRY_COMPARE(clock->selectedText(), QStringLiteral("400000"));
        // Typing "2" over the whole selection leaves "2", not "4000002".
        QTest::keyClicks(clock, QStringLiteral("2"));
        QCOMPARE(clock->text(), QStringLiteral("2"));
    }

    void selectsTenCharactersFromTheInsertionPoint() {
        QWidget form;
        auto* other = new QLineEdit(&form);
        auto* field = new QLineEdit(QStringLiteral("123456789012345"), &form);
        field->move(0, 40);
        zqf::selectOnFocus(field);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        field->setFocus();
        // The first focus selects the first ten of the fifteen characters.
        QTRY_COMPARE(field->selectedText(), QStringLiteral("1234567890"));
        field->setCursorPosition(3);
        other->setFocus();
        // After the cursor is put at 3 and the focus is moved away and back, the selection covers
        // characters 4 to 13, "4567890123".
        field->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(field->selectedText(), QStringLiteral("4567890123"));
    }
};

QTEST_MAIN(SelectOnFocusTest)
#include "select_on_focus_qttest.moc"
