// The design screen's wiring: its initial state, the presets of the five filter types, the
// response rules, activation, and what Get Results and Program Chip do to the screen.
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

#include "gui/app/app_shell_qt.h"
#include "gui/design/design_screen.h"
#include "gui/design/filter_diagram_widget.h"
#include "gui/design/mode3a_window.h"
#include "gui/ui/form_style_qt.h"
#include "state/part_profiles.h"
#include "tests/gui/shell_fixture_qt.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;

// Runs the design screen inside a real application shell. Each slot gets a fresh shell from init,
// which cleanup destroys, so typed values, the chosen type and the stored codes never carry from
// one test to the next. The helpers find children by object name under the design window.
class DesignScreenTest : public QObject, private testing_qt::ShellFixture {
    Q_OBJECT

   private:
    // Asked of the shell on each call, not cached, because some tests replace m_shell or close the
    // design window, and a kept pointer would then dangle.
    QWidget* screen() const { return window(Screen::Design); }
    template <typename T = QWidget>
    T* child(const QString& name) const {
        // Searches by object name under the current design window. T defaults to QWidget for
        // checks that need only visibility, focus or geometry.
        return testing_qt::child<T>(screen(), name);
    }
    QLineEdit* field(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QString text(const char* name) const { return field(name)->text(); }
    QString caption(const char* label) const {
        return child<QLabel>(QString::fromLatin1(label))->text();
    }
    // isVisibleTo(screen()) asks only whether the widget and its ancestors up to the screen are
    // hidden. The answer does not depend on whether the window itself is mapped or active at that
    // moment.
    bool shown(const char* name) const {
        return child(QString::fromLatin1(name))->isVisibleTo(screen());
    }
    void choose(const char* option) { child<QRadioButton>(QString::fromLatin1(option))->click(); }
    // Gives the text of the one selected ripple row. With zero or several rows selected it gives a
    // marker such as "<0 selected>", so a failed comparison shows the count instead of calling
    // front() on an empty list.
    QString ripple() const {
        const auto items = child<QListWidget>(QStringLiteral("ListRipple"))->selectedItems();
        return items.size() == 1 ? items.front()->text()
                                 : QStringLiteral("<%1 selected>").arg(items.size());
    }
    QStringList rows(const char* list) const {
        return testing_qt::itemsOf(child<QListWidget>(QString::fromLatin1(list)));
    }
    // Image1 to Image5 are checked in ascending order. The preset tests expect exactly one name,
    // so a diagram left shown by an earlier type appears as a second entry and fails the
    // comparison.
    QStringList visibleImages() const {
        QStringList out;
        for (int i = 1; i <= 5; ++i)
            if (shown(qPrintable(QStringLiteral("Image%1").arg(i))))
                out << QStringLiteral("Image%1").arg(i);
        return out;
    }

   private slots:
    // Order matters: the part goes into the globals before the screen opens, so the screen's
    // activation sees ZQF317. The wait makes sure the activation rule has already run before any
    // test reads the ripple list.
    void init() {
        newShell();
        selectPart(m_shell->globals(), Part::ZQF317);
        m_shell->open(Screen::Design, nullptr);
        QVERIFY(QTest::qWaitForWindowActive(screen()));
    }
    // Destroying the shell takes its windows with it, so the next init opens the screen again from
    // its definition.
    void cleanup() { m_shell.reset(); }

    // The screen starts with no filter type checked, although focus sits on OptLP. Butterworth is
    // checked, and every entry holds its default value.
    void opensWithItsDefinition() {
        QCOMPARE(screen()->windowTitle(), QStringLiteral("Filter Parameters"));
        for (const char* option : {"OptLP", "OptHP", "OptBP", "OptN", "OptAP"})
            QVERIFY2(!child<QRadioButton>(QString::fromLatin1(option))->isChecked(), option);
        QVERIFY(child<QRadioButton>(QStringLiteral("OptLP"))->hasFocus());
        QVERIFY(child<QRadioButton>(QStringLiteral("OptButter"))->isChecked());
        QCOMPARE(child<QRadioButton>(QStringLiteral("OptCheby"))->text(),
                 QStringLiteral("Chebyshev"));

        // Compared exactly, so the two spaces in the Label5 caption are part of what is expected.
        const QStringList captions = {caption("Label3"), caption("Label4"), caption("Label5"),
                                      caption("Label6"), caption("Label7")};
        QCOMPARE(captions, (QStringList{"Clock Frequency (Fclk)", "Stop Frequency (Fs)",
                                        "Pass Frequency  (Fp)", "Pass Frequency2 (Fp2)",
                                        "Stop Frequency2 (Fs2)"}));
        const QStringList texts = {text("txtFclk"), text("txtFs1"), text("txtFp1"),
                                   text("txtFp2"),  text("txtFs2"), text("txtAtten"),
                                   text("txtMode")};
        QCOMPARE(texts, (QStringList{"150000", "1500", "2000", "2500", "3000", "15", "1"}));
        // "Hz" is itself the object name of one of the five unit labels; each of the five must
        // read "Hz" and be shown.
        for (const char* unit : {"Label15", "Hz", "Label16", "Label13", "Label17"}) {
            QCOMPARE(caption(unit), QStringLiteral("Hz"));
            QVERIFY2(shown(unit), unit);
        }
        QVERIFY(field("txtMode")->isEnabled());
        QVERIFY(!child<QCheckBox>(QStringLiteral("CheckFp"))->isChecked());
        QVERIFY(!child<QCheckBox>(QStringLiteral("checkerror"))->isChecked());
        QCOMPARE(child<QCheckBox>(QStringLiteral("checkerror"))->text(),
                 QStringLiteral("Include Switching Capacitor Error"));

        // The 39 ripple rows run from .01 to 3.0, with 1.0 at index 18. Other tests click or
        // select row 18 and expect "1.0".
        auto* list = child<QListWidget>(QStringLiteral("ListRipple"));
        QCOMPARE(list->count(), 39);
        QCOMPARE(list->item(0)->text(), QStringLiteral(".01"));
        QCOMPARE(list->item(18)->text(), QStringLiteral("1.0"));
        QCOMPARE(list->item(38)->text(), QStringLiteral("3.0"));
        // The activation rule has run as the screen became active.
        QCOMPARE(ripple(), QStringLiteral(".05"));
        // Activation sets ScreenCode to 1. The activation tests later reset it to 0 and check that
        // it comes back.
        QCOMPARE(m_shell->globals().ScreenCode, std::int16_t(1));

        // No design has run yet: the read-only poles field is empty, the four result lists are
        // empty, Program Chip (Command2) is disabled, and no diagram is shown.
        QVERIFY(field("list1")->isReadOnly());
        QVERIFY(field("list1")->text().isEmpty());
        for (const char* l : {"List2", "List3", "List4", "List5"}) QVERIFY(rows(l).isEmpty());
        QVERIFY(!child<QPushButton>(QStringLiteral("Command2"))->isEnabled());
        QVERIFY(visibleImages().isEmpty());
    }

    // The five frames paint RGB(128,128,255). Without autoFillBackground the palette's Window
    // colour would not be drawn behind their children.
    void looksAsDefined() {
        for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame5", "Frame6"}) {
            auto* f = child<QGroupBox>(QString::fromLatin1(frame));
            QCOMPARE(f->palette().color(QPalette::Window), QColor(128, 128, 255));
            QVERIFY(f->autoFillBackground());
        }
        // Command1 is Get Results, bold at 12 points; the five diagram slots are each 160 by 120.
        const QFont bold = child<QPushButton>(QStringLiteral("Command1"))->font();
        QVERIFY(bold.bold());
        QCOMPARE(bold.pointSizeF(), 12.0);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(child(QStringLiteral("Image%1").arg(i))->size(), QSize(160, 120));
    }

    // The walk starts at OptLP, follows nextInFocusChain, and records the first visit to each
    // expected name. Labels and frames in between are skipped. The 500-step cap ends a chain that
    // cycles without reaching every name, so a widget missing from the order shows up as a short
    // list instead of a hang.
    void focusFollowsTheDefinedOrder() {
        const QStringList expected = {
            "OptLP",    "OptHP",      "OptBP",   "OptN",    "OptAP",      "OptButter",
            "OptCheby", "txtFclk",    "txtFs1",  "txtFp1",  "txtFp2",     "txtFs2",
            "txtAtten", "ListRipple", "txtMode", "CheckFp", "checkerror", "Command1",
            "Command2", "List2",      "List3",   "List4",   "List5",      "list1"};
        QStringList seen;
        QWidget* w = child(QStringLiteral("OptLP"));
        for (int steps = 0; steps < 500 && seen.size() < expected.size(); ++steps) {
            if (expected.contains(w->objectName()) && !seen.contains(w->objectName()))
                seen << w->objectName();
            w = w->nextInFocusChain();
        }
        QCOMPARE(seen, expected);
    }

    void fieldsSelectTheirEntryWhenTabbedInto() {
        for (const char* name :
             {"txtFclk", "txtFs1", "txtFp1", "txtFp2", "txtFs2", "txtAtten", "txtMode"}) {
            // Ten characters from the insertion point, not the whole entry.
            QLineEdit* f = field(name);
            // Twelve characters, so the expected selection of ten shows the field does not select
            // the whole entry.
            f->setText(QStringLiteral("123456789012"));
            f->setFocus(Qt::TabFocusReason);
            // QTRY_COMPARE waits because the selection may be applied after the focus event
            // itself.
            QTRY_COMPARE(f->selectedText(), QStringLiteral("1234567890"));
        }
        // The poles field is read-only and does not take part in the tab selection rule. The short
        // wait gives any deferred selection the time to appear before the check.
        QLineEdit* poles = field("list1");
        poles->setText(QStringLiteral("4"));
        poles->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        QVERIFY(!poles->hasSelectedText());
    }

    // Each row gives a type option and what choosing it must leave on screen: captions of Label4
    // to Label7, six entry texts, which of the thirteen switchable controls are shown, whether the
    // mode field is enabled, the caption of OptButter, and the one diagram shown.
    void eachTypeAppliesItsPreset_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("captions");  // Label4, Label5, Label6, Label7
        QTest::addColumn<QStringList>(
            "texts");  // txtFs1, txtFp1, txtFp2, txtFs2, txtAtten, txtMode
        QTest::addColumn<QStringList>("shownItems");  // of the controls a preset shows or hides
        QTest::addColumn<bool>("modeEnabled");
        QTest::addColumn<QString>("butter");
        QTest::addColumn<QString>("image");

        // Low-pass, high-pass and all-pass hide the second pair of edges, and their Label6 and
        // Label7 captions stay as the screen opened with them.
        const QStringList untouchedRows = {"Pass Frequency2 (Fp2)", "Stop Frequency2 (Fs2)"};
        QTest::newRow("low-pass") << "OptLP"
                                  << (QStringList{"Pass Frequency (Fp)", "Stop Frequency (Fs)"} +
                                      untouchedRows)
                                  << QStringList{"1000", "2000", "2500", "3000", "15", "1"}
                                  << QStringList{"Label16",    "Label2",  "txtAtten", "Label1",
                                                 "ListRipple", "CheckFp", "OptCheby"}
                                  << true << "Butterworth"
                                  << "Image1";
        // High-pass swaps the first two captions, so Label4 reads Stop and Label5 Pass. Its mode
        // is 3, with the field disabled.
        QTest::newRow("high-pass")
            << "OptHP"
            << (QStringList{"Stop Frequency (Fs)", "Pass Frequency (Fp)"} + untouchedRows)
            << QStringList{"500", "1000", "2500", "3000", "15", "3"}
            << QStringList{"Label16",    "Label2",  "txtAtten", "Label1",
                           "ListRipple", "CheckFp", "OptCheby"}
            << false << "Butterworth"
            << "Image2";
        // Band-pass shows both pairs of edges but hides CheckFp; its order is stop, pass, pass,
        // stop.
        QTest::newRow("band-pass")
            << "OptBP"
            << QStringList{"First Stop Frequency(Fs1)", "First Pass Frequency(Fp1)",
                           "Second Pass Frequency (Fp2)", "Second Stop Frequency(Fs2)"}
            << QStringList{"800", "900", "1000", "5000", "25", "1"}
            << QStringList{"Label16", "Label6", "txtFp2",   "Label13", "Label7",     "txtFs2",
                           "Label17", "Label2", "txtAtten", "Label1",  "ListRipple", "OptCheby"}
            << true << "Butterworth"
            << "Image3";
        // Notch uses the reverse order of band-pass: pass, stop, stop, pass.
        QTest::newRow("notch") << "OptN"
                               << QStringList{"First Pass Frequency(Fp1)",
                                              "First Stop Frequency(Fs1)",
                                              "Second Stop Frequency(Fs2)",
                                              "Second Pass Frequency (Fp2)"}
                               << QStringList{"820", "980", "1100", "1800", "20", "1"}
                               << QStringList{"Label16",  "Label6", "txtFp2",     "Label13",
                                              "Label7",   "txtFs2", "Label17",    "Label2",
                                              "txtAtten", "Label1", "ListRipple", "OptCheby"}
                               << true << "Butterworth"
                               << "Image4";
        // An empty list means all thirteen switchable controls are hidden, OptCheby among them.
        // OptButter is relabelled and becomes the only response option shown.
        QTest::newRow("all-pass") << "OptAP"
                                  << (QStringList{"Center Frequency(Fo)", "Q value"} +
                                      untouchedRows)
                                  << QStringList{"1000", "0.707", "2500", "3000", "15", "4"}
                                  << QStringList{} << false << "Design Paramenters"
                                  << "Image5";
    }
    void eachTypeAppliesItsPreset() {
        QFETCH(QString, option);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, shownItems);
        QFETCH(bool, modeEnabled);
        QFETCH(QString, butter);
        QFETCH(QString, image);

        // The clock is set first to an odd value, so the check below proves no preset writes
        // txtFclk.
        field("txtFclk")->setText(QStringLiteral("99999"));
        choose(qPrintable(option));
        QCOMPARE((QStringList{caption("Label4"), caption("Label5"), caption("Label6"),
                              caption("Label7")}),
                 captions);
        QCOMPARE((QStringList{text("txtFs1"), text("txtFp1"), text("txtFp2"), text("txtFs2"),
                              text("txtAtten"), text("txtMode")}),
                 texts);
        QCOMPARE(text("txtFclk"), QStringLiteral("99999"));
        // Each of the thirteen is checked both ways, so a control shown when the row hides it
        // fails as well as one hidden when it should show.
        const QStringList switchable = {"Label16",    "Label6",  "txtFp2",  "Label13",  "Label7",
                                        "txtFs2",     "Label17", "Label2",  "txtAtten", "Label1",
                                        "ListRipple", "CheckFp", "OptCheby"};
        for (const QString& name : switchable)
            QVERIFY2(shown(qPrintable(name)) == shownItems.contains(name), qPrintable(name));
        // These eleven controls stay shown whatever type is chosen.
        for (const char* always : {"Label3", "txtFclk", "Label15", "Label4", "txtFs1", "Hz",
                                   "Label5", "txtFp1", "Label14", "txtMode", "checkerror"})
            QVERIFY2(shown(always), always);
        QCOMPARE(field("txtMode")->isEnabled(), modeEnabled);
        QCOMPARE(child<QRadioButton>(QStringLiteral("OptButter"))->text(), butter);
        QVERIFY(child<QRadioButton>(QStringLiteral("OptButter"))->isChecked());
        QCOMPARE(visibleImages(), QStringList{image});
    }

    // Values typed under band-pass are all overwritten by the notch preset. Low-pass then hides
    // the second pair of edges without writing them, so they keep the notch values 1100 and 1800.
    void bandPassThenNotchReplacesEdgesAndLowPassKeepsHiddenTexts() {
        choose("OptBP");
        const std::pair<const char*, const char*> typed[] = {{"txtFs1", "700"},  {"txtFp1", "750"},
                                                             {"txtFp2", "1200"}, {"txtFs2", "4000"},
                                                             {"txtAtten", "33"}, {"txtMode", "2"}};
        for (auto [name, value] : typed) field(name)->setText(QString::fromLatin1(value));
        choose("OptN");
        QCOMPARE((QStringList{text("txtFs1"), text("txtFp1"), text("txtFp2"), text("txtFs2"),
                              text("txtAtten"), text("txtMode")}),
                 (QStringList{"820", "980", "1100", "1800", "20", "1"}));
        choose("OptLP");
        QVERIFY(!shown("txtFp2") && !shown("txtFs2"));
        QCOMPARE(text("txtFp2"), QStringLiteral("1100"));
        QCOMPARE(text("txtFs2"), QStringLiteral("1800"));
    }

    // Clicking an already checked type runs its preset again. A typed 1234 goes back to the
    // low-pass value 1000.
    void choosingTheSameTypeAgainOverwritesTypedValues() {
        choose("OptLP");
        field("txtFs1")->setText(QStringLiteral("1234"));
        choose("OptLP");
        QCOMPARE(text("txtFs1"), QStringLiteral("1000"));
    }

    // Mode follows the type: high-pass forces 3 and all-pass forces 4, both with the field
    // disabled. Low-pass sets 1 and enables the field again.
    void modeFieldFollowsTheType() {
        choose("OptHP");
        QCOMPARE(text("txtMode"), QStringLiteral("3"));
        QVERIFY(!field("txtMode")->isEnabled());
        choose("OptLP");
        QCOMPARE(text("txtMode"), QStringLiteral("1"));
        QVERIFY(field("txtMode")->isEnabled());
        choose("OptAP");
        QCOMPARE(text("txtMode"), QStringLiteral("4"));
        QVERIFY(!field("txtMode")->isEnabled());
    }

    // The Chebyshev ripple each type selects; under Butterworth every one of these types selects
    // .7.
    void rippleFollowsResponseAndType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("cheby");
        QTest::newRow("low-pass") << "OptLP"
                                  << ".1";
        QTest::newRow("high-pass") << "OptHP"
                                   << ".1";
        QTest::newRow("band-pass") << "OptBP"
                                   << ".5";
        QTest::newRow("notch") << "OptN"
                               << ".1";
    }
    void rippleFollowsResponseAndType() {
        QFETCH(QString, type);
        QFETCH(QString, cheby);
        // Type first, then the response.
        choose(qPrintable(type));
        // With the type chosen first, Butterworth selects .7 and Chebyshev the row's value.
        QCOMPARE(ripple(), QStringLiteral(".7"));
        choose("OptCheby");
        QCOMPARE(ripple(), cheby);
        choose("OptButter");
        QCOMPARE(ripple(), QStringLiteral(".7"));
        // Response first, then the type: the preset selects by the response in force.
        choose("OptCheby");
        // All-pass forces Butterworth, so the type chosen next selects .7 even though Chebyshev
        // had been clicked before.
        choose("OptAP");
        choose(qPrintable(type));
        QCOMPARE(ripple(), QStringLiteral(".7"));  // all-pass left Butterworth selected
        choose("OptCheby");
        // Low-pass keeps Chebyshev checked, so the type chosen next selects its Chebyshev ripple,
        // for example .5 for band-pass.
        choose("OptLP");
        choose(qPrintable(type));
        QCOMPARE(ripple(), cheby);
    }

    // With no type chosen, Chebyshev leaves the .05 selected at activation, while Butterworth
    // still moves the selection to .7.
    void responseWithNoTypeSelectsOnlyForButterworth() {
        choose("OptCheby");
        QCOMPARE(ripple(), QStringLiteral(".05"));
        choose("OptButter");
        QCOMPARE(ripple(), QStringLiteral(".7"));
    }

    // Chebyshev is chosen before all-pass to show that all-pass checks OptButter and hides
    // OptCheby.
    void allPassShowsOneDesignOptionAndLeavingItRestoresButterworth() {
        choose("OptLP");
        choose("OptCheby");
        choose("OptAP");
        auto* butter = child<QRadioButton>(QStringLiteral("OptButter"));
        QCOMPARE(butter->text(), QStringLiteral("Design Paramenters"));
        QVERIFY(butter->isChecked());
        QVERIFY(!shown("OptCheby"));
        QCOMPARE(caption("Label4"), QStringLiteral("Center Frequency(Fo)"));
        QCOMPARE(caption("Label5"), QStringLiteral("Q value"));
        QVERIFY(shown("Hz") && !shown("Label16"));
        QVERIFY(!shown("txtAtten") && !shown("ListRipple") && !shown("CheckFp"));

        // Leaving all-pass restores the Butterworth caption and shows OptCheby again unchecked.
        // The notch preset then selects the Butterworth ripple .7.
        choose("OptN");
        QCOMPARE(butter->text(), QStringLiteral("Butterworth"));
        QVERIFY(butter->isChecked());
        QVERIFY(shown("OptCheby"));
        QVERIFY(!child<QRadioButton>(QStringLiteral("OptCheby"))->isChecked());
        QCOMPARE(ripple(), QStringLiteral(".7"));
    }

    // Another window of the program takes the focus and the design screen gets it back.
    void activateFromAnotherWindow() {
        // A plain top-level widget destroyed on return. Activating it first makes the design
        // screen's return a real activation, which runs the screen's activation rule. Declared
        // among the slots, QtTest also runs it as a test of its own.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        screen()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen()));
    }

    void activationSelectsPoint05WhileNothingIsChosen() {
        // ScreenCode 0 makes the screen count as just entered. With nothing chosen, activation
        // selects .05 and sets the code back to 1.
        m_shell->globals().ScreenCode = 0;
        activateFromAnotherWindow();
        QCOMPARE(ripple(), QStringLiteral(".05"));
        QCOMPARE(m_shell->globals().ScreenCode, std::int16_t(1));
    }

    // Three ways of choosing a ripple, each with the row it leaves selected: a type preset, a
    // response, or a direct click on row 18.
    void activationKeepsAChosenRipple_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a type") << "OptLP"
                                << ".7";
        QTest::newRow("a response") << "OptButter"
                                    << ".7";
        QTest::newRow("a ripple item") << "ListRipple"
                                       << "1.0";
    }
    void activationKeepsAChosenRipple() {
        QFETCH(QString, how);
        QFETCH(QString, chosen);
        // The row is clicked with the mouse so the selection goes through the list's own handling.
        // scrollToItem first makes sure the row's rectangle is on screen to receive the click.
        if (how == QStringLiteral("ListRipple")) {
            auto* list = child<QListWidget>(how);
            list->scrollToItem(list->item(18));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(18)).center());
        } else {
            choose(qPrintable(how));
        }
        QCOMPARE(ripple(), chosen);
        // Even with ScreenCode reset to 0, activation keeps the chosen row instead of going back
        // to .05; it still sets the code to 1.
        m_shell->globals().ScreenCode = 0;
        activateFromAnotherWindow();
        QCOMPARE(ripple(), chosen);
        QCOMPARE(m_shell->globals().ScreenCode, std::int16_t(1));
    }

    // Notch (ripple .7), mode 3, Get Results, close the mode 3A notice, mode 4, Get Results:
    // the design is the one made with the ripple the user had before the notice.
    void closingTheMode3aNoticeKeepsTheRipple() {
        // ZQF318 with notch in mode 4 under scripted dialogs gives the reference poles and codes
        // that the final run must reproduce.
        selectPart(m_shell->globals(), Part::ZQF318);
        choose("OptN");
        field("txtMode")->setText(QStringLiteral("4"));
        child<QPushButton>(QStringLiteral("Command1"))->click();
        const QString poles = text("list1");
        const QStringList codes = rows("List3") + rows("List5");
        QVERIFY(!poles.isEmpty());

        field("txtMode")->setText(QStringLiteral("3"));
        m_shell->setDialogs(nullptr);  // the program's own notice window
        child<QPushButton>(QStringLiteral("Command1"))->click();
        // Mode 3 with notch brings up the program's own mode 3A window instead of a result.
        QWidget* notice = m_shell->pictureWindow(Picture::Formmode3a);
        QVERIFY(notice->isVisible());
        notice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(notice));
        notice->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // Closing the notice and coming back activates the design screen again. The ripple must
        // stay at the notch value .7, and the mode 4 design afterwards must match the first one.
        screen()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen()));
        QCOMPARE(ripple(), QStringLiteral(".7"));

        m_shell->setDialogs(&m_dialogs);
        field("txtMode")->setText(QStringLiteral("4"));
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QCOMPARE(text("list1"), poles);
        QCOMPARE(rows("List3") + rows("List5"), codes);
    }

    // One row per entry field, so Return is tried in each of the seven.
    void enterInAFieldPressesGetResults_data() {
        QTest::addColumn<QString>("name");
        for (const char* f :
             {"txtFclk", "txtFs1", "txtFp1", "txtFp2", "txtFs2", "txtAtten", "txtMode"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void enterInAFieldPressesGetResults() {
        QFETCH(QString, name);
        // Band-pass shows every field, so each one can take focus. A filled poles field and List3
        // show that Get Results ran.
        choose("OptBP");
        QLineEdit* f = field(qPrintable(name));
        f->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f, Qt::Key_Return);
        QVERIFY(!text("list1").isEmpty());
        QVERIFY(!rows("List3").isEmpty());
    }

    void aRefusalPutsTheFocusInItsFieldWithTheTextSelected_data() {
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("name");
        // The field id goes into the data as int, a type QtTest's data columns already accept, and
        // is cast back to DesignField in the test.
        const std::pair<DesignField, const char*> fields[] = {
            {DesignField::Fclk, "txtFclk"}, {DesignField::Row2, "txtFs1"},
            {DesignField::Row3, "txtFp1"},  {DesignField::Row4, "txtFp2"},
            {DesignField::Row5, "txtFs2"},  {DesignField::Atten, "txtAtten"},
            {DesignField::Mode, "txtMode"}};
        for (auto [id, n] : fields) QTest::newRow(n) << int(id) << QString::fromLatin1(n);
    }
    void aRefusalPutsTheFocusInItsFieldWithTheTextSelected() {
        QFETCH(int, refused);
        QFETCH(QString, name);
        choose("OptBP");  // every field shown
        auto* screenWidget = qobject_cast<DesignScreen*>(screen());
        // Longer than the 10 characters a field selects when tabbed into, caret in the middle.
        QLineEdit* f = field(qPrintable(name));
        // Fourteen characters with the caret at 5, so neither the ten-character tab selection nor
        // the caret position matches the expected full selection.
        f->setText(QStringLiteral("12345678901234"));
        f->setCursorPosition(5);
        DesignResult refusal;
        refusal.programChipEnabled = false;
        refusal.refusedField = DesignField(refused);
        // showOutcome is called directly with a result that only names the refused field and
        // disables Program Chip, so no computation is involved.
        screenWidget->showOutcome(refusal);
        QTRY_COMPARE(QApplication::focusWidget(), f);
        QTRY_COMPARE(f->selectedText(), QStringLiteral("12345678901234"));
        QTest::qWait(20);  // no later step of the focus handling narrows it again
        QCOMPARE(f->selectedText(), QStringLiteral("12345678901234"));
    }

    // Each row types one bad entry into one field and expects that field to get the focus. "2 kHz"
    // is not a number, mode 12 is outside 1 to 4, and a clock of 1.5 is below 2. Band-pass Fs1 950
    // lies above the preset Fp1 of 900, so the edges are out of order.
    void getResultsRefusalFocusesTheFieldItIsAbout_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("frequency missing") << "OptLP"
                                           << "txtFp1"
                                           << "2 kHz"
                                           << "Freq Error: Frequency input missing!";
        QTest::newRow("mode") << "OptLP"
                              << "txtMode"
                              << "12"
                              << "Error: Mode must be a whole number between 1 and 4";
        QTest::newRow("clock") << "OptHP"
                               << "txtFclk"
                               << "1.5"
                               << "Fclk Error: Input clock minumum is 2Hz!";
        QTest::newRow("edges out of order")
            << "OptBP"
            << "txtFs1"
            << "950"
            << "Frequency Error: Frequencies are not correctly ordered.  Please follow diagram "
               "provided.";
    }
    void getResultsRefusalFocusesTheFieldItIsAbout() {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        choose(qPrintable(type));
        QLineEdit* f = field(qPrintable(name));
        f->setText(typed);
        // Focus starts on the button, so moving it into the field is the refusal's doing. Exactly
        // one message is expected, and the typed text must end up wholly selected.
        child(QStringLiteral("Command1"))->setFocus(Qt::TabFocusReason);
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QCOMPARE(m_dialogs.messages(), std::vector<std::string>{message.toStdString()});
        QTRY_COMPARE(QApplication::focusWidget(), f);
        QTRY_COMPARE(f->selectedText(), typed);
    }

    // A result that refuses no field must leave the focus where it was, here on Get Results.
    void aResultWithoutRefusalLeavesTheFocus() {
        choose("OptLP");
        QWidget* button = child(QStringLiteral("Command1"));
        button->setFocus(Qt::TabFocusReason);
        DesignResult done;
        done.poles.push_back('4');  // GCC 12 under ASan warns falsely on assigning a literal
        qobject_cast<DesignScreen*>(screen())->showOutcome(done);
        QCOMPARE(QApplication::focusWidget(), button);
    }

    void returningFromAMessageBoxKeepsTheChosenRipple() {
        // With real boxes, a 20 ms timer accepts whatever modal message box is active and records
        // its text. The click returns only after the boxes' own event loops end, so by then all of
        // them have been seen.
        m_shell->setDialogs(nullptr);  // real message boxes
        choose("OptN");
        field("txtMode")->setText(QStringLiteral("4"));
        // Row 18 is 1.0. After the boxes close and the screen is activated again, it must still be
        // selected, with the notch design showing 6 poles.
        child<QListWidget>(QStringLiteral("ListRipple"))->setCurrentRow(18);
        QStringList shown;  // closes every box that comes up, so a second one cannot hang the test
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        closer.start(20);
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QVERIFY(
            !shown.isEmpty());  // the notch design goes on after this one, to the limit messages
        QCOMPARE(shown.front(),
                 QStringLiteral(
                     "Notch Function is not available in Mode 4.  See Datasheet for details."));
        screen()->activateWindow();  // what the window manager does when the last box closes
        QVERIFY(QTest::qWaitForWindowActive(screen()));
        QCOMPARE(ripple(), QStringLiteral("1.0"));
        QCOMPARE(text("list1"), QStringLiteral("6"));
    }

    // Each of the five diagrams must be 160 by 120, have more than 300 pixels in the pass-band
    // colour, and differ from every diagram drawn before it.
    void diagramsAreDrawnAndDiffer() {
        std::vector<QImage> pictures;
        for (FilterType t : {FilterType::LowPass, FilterType::HighPass, FilterType::BandPass,
                             FilterType::Notch, FilterType::AllPass}) {
            FilterDiagramWidget w(t, nullptr);
            const QImage img = w.grab().toImage();
            QCOMPARE(img.size(), QSize(160, 120));
            int passBand = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y) == FilterDiagramWidget::passBandColour()) ++passBand;
            QVERIFY2(passBand > 300, qPrintable(QStringLiteral("type %1").arg(int(t))));
            for (const QImage& earlier : pictures) QVERIFY(earlier != img);
            pictures.push_back(img);
        }
    }

    // The ZQF317 low-pass defaults give 4 poles in two sections. List3 holds the ratio codes 9 and
    // 9 and List5 the Q codes 9 and 79. The globals store them as 9, 9, 9, 79 with mode 1 for
    // both, and no dialog is asked.
    void getResultsFillsTheListsAndPublishes() {
        choose("OptLP");
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QCOMPARE(text("list1"), QStringLiteral("4"));
        QCOMPARE(rows("List2"), (QStringList{"1304", "1304"}));
        QCOMPARE(rows("List3"), (QStringList{"9", "9"}));
        QCOMPARE(rows("List4"), (QStringList{"0.54", "1.31"}));
        QCOMPARE(rows("List5"), (QStringList{"9", "79"}));
        QVERIFY(m_dialogs.events().empty());
        QVERIFY(child<QPushButton>(QStringLiteral("Command2"))->isEnabled());
        const Globalvariables& g = m_shell->globals();
        QCOMPARE((std::array{g.NRatioA, g.NRatioB, g.NQA, g.NQB, g.ModeA, g.ModeB}),
                 (std::array<std::int16_t, 6>{9, 9, 9, 79, 1, 1}));
    }

    // With no filter type chosen Get Results computes nothing, so it has nothing to program.
    void getResultsWithNoTypeLeavesProgramChipAsItWas() {
        // Without a type nothing is computed. No box appears, the poles stay empty, Program Chip
        // stays disabled, and the code source still reads Nothing.
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QVERIFY(m_dialogs.events().empty());
        QVERIFY(text("list1").isEmpty());
        QVERIFY(!child<QPushButton>(QStringLiteral("Command2"))->isEnabled());
        const CodeSource& source = m_shell->globals().codeSource;
        QCOMPARE(source.origin, CodeSource::Origin::Nothing);
        QVERIFY(!source.unstoredPoles);
    }

    // A good result is followed by a refused one. The refusal empties all five result widgets but
    // leaves Program Chip enabled, and the typed mode 5 stays as typed.
    void aRefusedClickEmptiesTheResultsAndKeepsProgramChipEnabled() {
        choose("OptLP");
        child<QPushButton>(QStringLiteral("Command1"))->click();
        field("txtMode")->setText(QStringLiteral("5"));
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QCOMPARE(m_dialogs.messages(),
                 std::vector<std::string>{"Error: Mode must be a whole number between 1 and 4"});
        QVERIFY(text("list1").isEmpty());
        for (const char* l : {"List2", "List3", "List4", "List5"}) QVERIFY(rows(l).isEmpty());
        QVERIFY(child<QPushButton>(QStringLiteral("Command2"))->isEnabled());
        QCOMPARE(text("txtMode"), QStringLiteral("5"));
    }

    void noBoxOfAClickStandsOverTheLastResults() {
        // Records what the results area shows each time a click asks or tells something.
        ScriptedDialogs watching;
        // The four lists' rows are joined in order. A band-pass run gives 8 poles, so four
        // sections in each of the four lists, 16 entries in all.
        const auto results = [&] {
            return rows("List2") + rows("List3") + rows("List4") + rows("List5");
        };
        std::vector<QStringList> behindBoxes;
        // The watcher snapshots the results area and the poles text just before each box, so every
        // snapshot shows what stood behind that box.
        watching.beforeEachBox = [&] { behindBoxes.push_back(results() << text("list1")); };

        choose("OptBP");
        child<QPushButton>(QStringLiteral("Command1"))->click();
        const QStringList bandPass = results();
        QCOMPARE(bandPass.size(), 16);  // 8 poles: four sections in each of the four lists
        // From here on the watcher answers. Low-pass with the correction on asks four prompts, and
        // mode 5 then gives one message, five boxes in all.
        m_shell->setDialogs(&watching);
        choose("OptLP");
        child<QCheckBox>(QStringLiteral("checkerror"))->setChecked(true);  // four prompts
        child<QPushButton>(QStringLiteral("Command1"))->click();
        field("txtMode")->setText(QStringLiteral("5"));  // refused before any section
        child<QPushButton>(QStringLiteral("Command1"))->click();
        m_shell->setDialogs(&m_dialogs);

        QCOMPARE(watching.prompts().size(), std::size_t(4));
        QCOMPARE(watching.messages().size(), std::size_t(1));
        QCOMPARE(behindBoxes.size(), std::size_t(5));
        // No snapshot may still hold a band-pass row. The last one, taken under the refusal, is
        // empty lists plus an empty poles text, so it is a list of one empty string.
        for (const QStringList& shown : behindBoxes)
            for (const QString& row : bandPass)
                QVERIFY2(!shown.contains(row), qPrintable(shown.join(',')));
        QCOMPARE(behindBoxes.back(), QStringList{QString()});  // the refusal: an empty area
    }

    void aCancelledCorrectionClearsTheCheckBox() {
        choose("OptLP");
        child<QCheckBox>(QStringLiteral("checkerror"))->setChecked(true);
        // The first prompt is answered with nothing, so no further prompt follows. The correction
        // check box is cleared, yet the design still fills its two sections.
        m_dialogs.queueAnswer(std::nullopt);
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QVERIFY(!child<QCheckBox>(QStringLiteral("checkerror"))->isChecked());
        QCOMPARE(m_dialogs.prompts().size(), std::size_t(1));
        QCOMPARE(rows("List5").size(), 2);
    }

    void typicalPathPublishesTheChebyshevCodesAndProgramChipOpensTheProgrammingScreen() {
        // From a fresh start: the main menu, ZQF318, "Graphical Filter Solutions".
        m_shell = std::make_unique<AppShell>();
        // This test builds its own shell in place of the fixture's and starts it from the main
        // menu. The end-program action does nothing, so the program's end runs no action of its
        // own.
        m_shell->setDialogs(&m_dialogs);
        m_shell->setEndProgram([] {});
        m_shell->start();
        QWidget* menu = m_shell->window(Screen::MainMenu);
        QVERIFY(menu);
        menu->findChild<QRadioButton*>(QStringLiteral("OptZQF318"))->click();
        menu->findChild<QPushButton*>(QStringLiteral("calculate"))->click();
        QVERIFY(screen() && screen()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(screen()));
        choose("OptLP");
        choose("OptCheby");
        child<QPushButton>(QStringLiteral("Command1"))->click();
        // Chebyshev low-pass on ZQF318 gives ratios 19 and 57 with Q codes 99 and 25.
        QCOMPARE(rows("List3"), (QStringList{"19", "57"}));
        QCOMPARE(rows("List5"), (QStringList{"99", "25"}));
        QPointer<QWidget> design = screen();
        child<QPushButton>(QStringLiteral("Command2"))->click();
        // Program Chip closes the design screen, so once events have settled the QPointer is null
        // and the programming screen is shown.
        testing_qt::settle();
        QVERIFY(design.isNull());
        QWidget* program = m_shell->window(Screen::Program);
        QVERIFY(program && program->isVisible());
        const Globalvariables& g = m_shell->globals();
        // The globals are listed here as A's ratio and Q before B's, unlike the getResults test.
        // The programming fields follow mode, ratio, Q for each of A and B.
        QCOMPARE((std::array{g.NRatioA, g.NQA, g.NRatioB, g.NQB, g.ModeA, g.ModeB}),
                 (std::array<std::int16_t, 6>{19, 99, 57, 25, 1, 1}));
        // What the user sees there: the six fields filled from the stored codes on activation.
        QVERIFY(QTest::qWaitForWindowActive(program));
        QStringList shownCodes;
        for (const char* name :
             {"txtMODEA", "txtRATIOA", "txtQA", "txtMODEB", "txtRATIOB", "txtQB"}) {
            auto* f = program->findChild<QLineEdit*>(QString::fromLatin1(name));
            QVERIFY2(f, name);
            shownCodes << f->text();
        }
        QCOMPARE(shownCodes, (QStringList{"1", "19", "99", "1", "57", "25"}));
        QVERIFY(m_dialogs.messages().empty());
    }

    // After a design that stored nothing, the programming screen says its codes are older.
    void programChipSaysWhereItsCodesComeFrom_data() {
        // The clicks come as pairs, so the list length must be even. An empty option keeps the
        // type in force.
        QTest::addColumn<QStringList>("clicks");  // option then attenuation, per Get Results
        QTest::addColumn<QString>("status");
        QTest::newRow("a stored design")
            << QStringList{"OptLP", "15"}
            << "These are the codes of the design Butterworth Low-Pass, 4 poles.";
        // An odd order stores its cascade too (its real pole is an RC stage outside the chips).
        QTest::newRow("5 poles after a stored design")
            << QStringList{"OptLP", "15", "OptLP", "20"}
            << "These are the codes of the design Butterworth Low-Pass, 5 poles.";
    }
    void programChipSaysWhereItsCodesComeFrom() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, status);
        for (qsizetype i = 0; i < clicks.size(); i += 2) {
            if (!clicks[i].isEmpty()) choose(qPrintable(clicks[i]));
            field("txtAtten")->setText(clicks[i + 1]);
            child<QPushButton>(QStringLiteral("Command1"))->click();
        }
        child<QPushButton>(QStringLiteral("Command2"))->click();
        QWidget* program = m_shell->window(Screen::Program);
        QVERIFY(program);
        QVERIFY(QTest::qWaitForWindowActive(program));
        auto* line = program->findChild<QLabel*>(QStringLiteral("lblCodeSource"));
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->text(), status);
    }

    // Entries changed after Get Results leave its rows on screen, greyed and said to be older
    // than the entries, here, on the programming screen and in the Response window, until the
    // next Get Results; typing the old entries back makes them current again.
    void changedEntriesMarkTheResultsStale() {
        // The em dash is part of the exact text, shared by the screen, the Response window and the
        // programming screen.
        const QString line =
            QStringLiteral("Inputs changed since these results \u2014 Get Results");
        auto* status = child<QLabel>(QStringLiteral("lblStale"));
        // Lists the result widgets whose text colour is gray; all five are expected together, or
        // none.
        const auto greyed = [this] {
            QStringList out;
            for (const char* name : {"List2", "List3", "List4", "List5", "list1"})
                if (child(QString::fromLatin1(name))->palette().color(QPalette::Text) == Qt::gray)
                    out << QString::fromLatin1(name);
            return out;
        };
        const QStringList all{"List2", "List3", "List4", "List5", "list1"};
        choose("OptLP");
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QVERIFY(!status->isVisibleTo(screen()));
        QVERIFY(greyed().isEmpty());

        // Four kinds of edit, each of which must mark the results stale until the next Get
        // Results. They run in order and keep their effects, so the last design is a Chebyshev
        // low-pass.
        const std::function<void()> edits[] = {
            [this] { field("txtFs1")->setText(QStringLiteral("1200")); },
            [this] { choose("OptCheby"); },
            [this] { child<QCheckBox>(QStringLiteral("CheckFp"))->click(); },
            [this] { child<QListWidget>(QStringLiteral("ListRipple"))->setCurrentRow(8); },
        };
        for (const auto& edit : edits) {
            edit();
            QVERIFY(status->isVisibleTo(screen()));
            QCOMPARE(status->text(), line);
            QCOMPARE(greyed(), all);
            child<QPushButton>(QStringLiteral("Command1"))->click();
            QVERIFY(!status->isVisibleTo(screen()));
            QVERIFY(greyed().isEmpty());
        }
        // Typing the old clock back clears the mark, so staleness is a comparison with the entries
        // of the last results, not a flag set by any edit.
        field("txtFclk")->setText(QStringLiteral("160000"));
        QVERIFY(status->isVisibleTo(screen()));
        field("txtFclk")->setText(QStringLiteral("150000"));
        QVERIFY(!status->isVisibleTo(screen()));

        // The clock is left changed, so the Response window and the programming screen both show
        // the stale line for the last Chebyshev design.
        field("txtFclk")->setText(QStringLiteral("170000"));
        testing_qt::saveShot(screen(), QStringLiteral("design_results_stale"));
        QAction* view = child<QAction>(QStringLiteral("mnuresponse"));
        view->trigger();
        auto* stale = screen()->findChild<QLabel*>(QStringLiteral("responseStale"));
        QVERIFY(stale && stale->isVisible());
        QCOMPARE(stale->text(), line);
        child<QPushButton>(QStringLiteral("Command2"))->click();
        QWidget* program = m_shell->window(Screen::Program);
        QVERIFY(program && QTest::qWaitForWindowActive(program));
        QCOMPARE(program->findChild<QLabel*>(QStringLiteral("lblCodeSource"))->text(),
                 QStringLiteral("These are the codes of the design Chebyshev Low-Pass, 4 poles; "
                                "inputs changed since these results \u2014 Get Results."));
    }

    // The limit boxes of one click stand centred on the design screen, each of them, and a
    // line under the results says what each was about.
    void limitBoxesStandOnTheScreenAndAreSaidUnderTheResults() {
        // RealBoxes records the real message boxes that come up. Low-pass with Fs 100 and Fp 200
        // on ZQF317 puts both sections outside Table 2, so two boxes show the same text.
        testing_qt::RealBoxes boxes;
        m_shell->setDialogs(nullptr);
        choose("OptLP");
        field("txtFs1")->setText(QStringLiteral("100"));
        field("txtFp1")->setText(QStringLiteral("200"));
        child<QPushButton>(QStringLiteral("Command1"))->click();
        const QString table2 = QStringLiteral(
            "Exceeds Limits: Frequencies are not within ZQF317 limits (see Table 2 in Datasheet)");
        QCOMPARE(boxes.lines(), (QStringList{table2, table2}));
        // Each box must belong to the design screen and have its centre within 4 pixels, by
        // Manhattan distance, of the screen's centre.
        const QPoint centre = screen()->frameGeometry().center();
        for (const testing_qt::RealBoxes::Seen& box : boxes.seen()) {
            QCOMPARE(box.owner.data(), screen());
            QVERIFY2((box.frame.center() - centre).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("box at %1,%2, screen centre %3,%4")
                                    .arg(box.frame.center().x())
                                    .arg(box.frame.center().y())
                                    .arg(centre.x())
                                    .arg(centre.y())));
        }
        // Both sections share Fo 130.4 Hz and N_F 668, so the two warning lines differ only in the
        // section number.
        const QString line = QStringLiteral(
            "Section %1, Fo 130.4 Hz: N_F 668 is above the chip's N_F field, 1 to 63 (see Table "
            "2). A clock from 13212 Hz to 26115 Hz clears this section.");
        QCOMPARE(child<QPlainTextEdit>(QStringLiteral("txtWarnings"))->toPlainText(),
                 line.arg(1) + u'\n' + line.arg(2));
        testing_qt::saveShot(screen(), QStringLiteral("design_limit_warnings"));

        // A design within the limits says nothing there.
        field("txtFs1")->setText(QStringLiteral("1000"));
        // The default edges are within the limits. The box count stays at the earlier two, and the
        // warnings area ends empty.
        field("txtFp1")->setText(QStringLiteral("2000"));
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QCOMPARE(boxes.seen().size(), std::size_t(2));
        QVERIFY(child<QPlainTextEdit>(QStringLiteral("txtWarnings"))->toPlainText().isEmpty());
    }

    void notchInModeThreeShowsTheNoticeBesideAUsableScreen() {
        // Notch in mode 3 shows the Mode3aWindow without a result. The window is not modal and the
        // screen stays enabled, so choosing low-pass still applies its preset.
        m_shell->setDialogs(nullptr);  // the program's own windows
        choose("OptN");
        field("txtMode")->setText(QStringLiteral("3"));
        child<QPushButton>(QStringLiteral("Command1"))->click();
        QWidget* notice = m_shell->pictureWindow(Picture::Formmode3a);
        QVERIFY(qobject_cast<Mode3aWindow*>(notice));
        QVERIFY(notice->isVisible());
        QVERIFY(text("list1").isEmpty());
        QVERIFY(screen()->isEnabled() && !notice->isModal());
        choose("OptLP");
        QCOMPARE(text("txtFs1"), QStringLiteral("1000"));
    }

    void modeThreeNoticeHasItsTextAndCloses() {
        // Made on its own and tracked by a QPointer, so its destruction after Command1 can be
        // seen.
        QPointer<Mode3aWindow> notice = new Mode3aWindow();
        notice->show();
        QCOMPARE(notice->windowTitle(), QStringLiteral("Form1"));
        QVERIFY(!notice->isModal());
        auto* label = notice->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label);
        QCOMPARE(label->text(),
                 QStringLiteral("ADDITIONAL CIRCUITRY REQUIRED- SEE DATASHEET FOR MORE "
                                "INFORMATION.  MODE 3A NOT INCLUDED IN CALCULATIONS"));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), 12.0);
        QCOMPARE(label->font().styleHint(), QFont::Serif);
        const QImage picture =
            notice->findChild<QWidget*>(QStringLiteral("Picture1"))->grab().toImage();
        // Dark pixels, with gray below 128, are counted; more than 2000 shows the picture was
        // drawn.
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 128) ++ink;
        QVERIFY(ink > 2000);
        notice->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        testing_qt::settle();
        QVERIFY(notice.isNull());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, with init and cleanup
// around every one. The moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(DesignScreenTest)
#include "design_screen_qttest.moc"
