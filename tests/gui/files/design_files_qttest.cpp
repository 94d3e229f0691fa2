// Design files on the screens: save and open give back the same screen and codes, bad files
// change nothing, the title shows the file and unsaved changes, closing asks, recent files and
// exports.
#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "design/presets.h"
#include "files/design_session.h"
#include "gui/app/app_shell_qt.h"
#include "gui/design/design_screen.h"
#include "gui/files/file_menu_qt.h"
#include "gui/foq/foq_screen.h"
#include "state/part_profiles.h"
#include "tests/gui/shell_fixture_qt.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;

namespace {
// Everything a user sees of a screen's inputs and results, as one comparable text.
QStringList snapshot(QWidget* screen) {
    // Builds the list in a fixed order: each line edit as name=text, each checkable button as
    // name+ or name-, each list as name:items, then the title; two snapshots compare equal only if
    // findChildren meets the children in the same order on both screens.
    QStringList out;
    for (QLineEdit* e : screen->findChildren<QLineEdit*>())
        out << e->objectName() + "=" + e->text();
    // Push buttons hold no state, so only checkable ones count; a checked CheckFp gives
    // "CheckFp+".
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isCheckable()) out << b->objectName() + (b->isChecked() ? "+" : "-");
    for (QListWidget* l : screen->findChildren<QListWidget*>()) {
        QStringList items;
        // A list named List2 holding a and a selected b gives "List2:a,b*", so a lost selection
        // shows up as a difference.
        for (int i = 0; i < l->count(); ++i)
            items << l->item(i)->text() + (l->item(i)->isSelected() ? "*" : "");
        out << l->objectName() + ":" + items.join(QLatin1Char(','));
    }
    // The title carries the file name, while the unsaved mark is checked on its own through
    // isWindowModified.
    out << screen->windowTitle();
    return out;
}
}  // namespace

// Qt Test object for the design-file features; init gives each test a new shell on the design
// screen and cleanup destroys it, while the file chooser installed in initTestCase answers every
// save, open and export with m_chosen.
class DesignFilesTest : public QObject {
    Q_OBJECT

   private:
    // Replacing the shell destroys the old one with its windows, which is how the tests stand for
    // a program restart.
    std::unique_ptr<AppShell> m_shell;
    // Holds the answers queued for prompts and records the messages shown; tests clear it so a
    // count covers only the step under test.
    ScriptedDialogs m_dialogs;
    // Every file the tests write lives here, so nothing is left behind once the test object is
    // gone.
    QTemporaryDir m_dir;
    QString m_chosen;  // what the file chooser answers

    // Returns null once the screen's window is gone, which the close tests poll for with
    // QTRY_VERIFY.
    QWidget* screen(Screen s = Screen::Design) const { return m_shell->window(s); }
    DesignFileMenu* menu(Screen s = Screen::Design) const {
        return screen(s)->findChild<DesignFileMenu*>();
    }
    // The action is looked up by object name and triggered, so it runs the same slot as the menu
    // entry.
    void trigger(const char* action, Screen s = Screen::Design) {
        screen(s)->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }
    template <typename T>
    T* child(const char* name, Screen s = Screen::Design) const {
        return screen(s)->findChild<T*>(QString::fromLatin1(name));
    }
    // Dialogs are cleared and set before open so the first prompts are already scripted; part
    // ZQF318 is chosen before the screen is built; the end-program hook is a no-op. QVERIFY here
    // returns only from this helper, not from the calling test.
    void openFresh(Screen s) {
        m_dialogs.clear();
        m_shell = std::make_unique<AppShell>();
        m_shell->setDialogs(&m_dialogs);
        m_shell->setEndProgram([] {});
        selectPart(m_shell->globals(), Part::ZQF318);
        m_shell->open(s, nullptr);
        QVERIFY(QTest::qWaitForWindowActive(screen(s)));
    }
    // Every file name used by a test resolves inside the temporary directory.
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // A low-pass whose centre lies so far below the clock that N_F is 668, beyond the chip's
    // field: Get Results warns twice. With `changedFile` it is saved and then changed.
    void designBeyondTheFrequencyField(bool changedFile) {
        child<QRadioButton>("OptLP")->click();
        child<QLineEdit>("txtFs1")->setText(QStringLiteral("100"));
        child<QLineEdit>("txtFp1")->setText(QStringLiteral("200"));
        // Command1 gives the results, and its warnings go to whichever dialogs the caller has set.
        child<QPushButton>("Command1")->click();
        if (!changedFile) return;
        // Saving first and then ticking CheckFp leaves a named file with unsaved changes, so
        // leaving the screen asks about saving.
        m_chosen = path("limits.zqf");
        trigger("mnusaveas");
        child<QCheckBox>("CheckFp")->setChecked(true);
        QVERIFY(screen()->isWindowModified());
    }

   private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // The chooser is a static hook set once for the whole run; it ignores its arguments and
        // returns whatever m_chosen holds when a menu asks.
        DesignFileMenu::chooser() = [this](QWidget*, bool, const QString&) { return m_chosen; };
    }
    // Every test starts from its own shell, so no state carries over from the one before.
    void init() { openFresh(Screen::Design); }
    void cleanup() { m_shell.reset(); }

    // Every preset of every type and response, with the switched-capacitor prompts answered:
    // saved, the program restarted, opened: the same screen, rows and codes.
    void everyPresetComesBack_data() {
        // Four types times two responses, plus OptAP with Butterworth only, gives nine rows.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("response");
        const QStringList types = {"OptLP", "OptHP", "OptBP", "OptN"};
        const QStringList responses = {"OptButter", "OptCheby"};
        for (const QString& type : types)
            for (const QString& response : responses)
                QTest::newRow(qPrintable(type + " " + response)) << type << response;
        QTest::newRow("OptAP") << QStringLiteral("OptAP") << QStringLiteral("OptButter");
    }
    void everyPresetComesBack() {
        QFETCH(QString, type);
        QFETCH(QString, response);
        child<QRadioButton>(qPrintable(type))->click();
        child<QRadioButton>(qPrintable(response))->click();
        child<QLineEdit>("txtFclk")->setText(QStringLiteral("150000.0"));
        child<QCheckBox>("checkerror")->setChecked(true);
        // Answers are taken in the order asked: the first prompt gets "4", the second gets no
        // answer.
        m_dialogs.queueAnswer("4");
        m_dialogs.queueAnswer(std::nullopt);
        child<QPushButton>("Command1")->click();
        m_chosen = path("preset.zqf");
        trigger("mnusaveas");
        // Taken after Save As, so the title already names preset.zqf and the window is unmodified.
        const QStringList before = snapshot(screen());
        const StoredCodes codes = storedCodesOf(m_shell->globals());
        QVERIFY(!screen()->isWindowModified());

        // A new shell stands for restarting the program; the file is then opened through the menu
        // as a user would.
        openFresh(Screen::Design);
        QVERIFY(menu()->open(m_chosen));
        QCOMPARE(snapshot(screen()), before);
        QCOMPARE(storedCodesOf(m_shell->globals()), codes);
        // An empty message list means opening raised no notice, unlike the kResultsDiffer message
        // in changedResultsAreSaidOnOpening.
        QCOMPARE(m_dialogs.messages(), std::vector<std::string>{});  // nothing differs
        QVERIFY(!screen()->isWindowModified());
    }

    void foqScreenComesBack() {
        openFresh(Screen::Foq);
        child<QLineEdit>("txtQa", Screen::Foq)->setText(QStringLiteral("1.3070"));
        child<QCheckBox>("CheckError", Screen::Foq)->setChecked(true);
        // Four answers, one empty, are queued in order for the prompts Command3 raises with
        // CheckError ticked.
        for (const char* a : {"5", "", "2", "1"}) m_dialogs.queueAnswer(std::string(a));
        child<QPushButton>("Command3", Screen::Foq)->click();
        m_chosen = path("foq.zqf");
        trigger("mnusaveas", Screen::Foq);
        const QStringList before = snapshot(screen(Screen::Foq));
        const StoredCodes codes = storedCodesOf(m_shell->globals());

        openFresh(Screen::Foq);
        QVERIFY(menu(Screen::Foq)->open(m_chosen));
        QCOMPARE(snapshot(screen(Screen::Foq)), before);
        QCOMPARE(storedCodesOf(m_shell->globals()), codes);
        // A file of the other screen is refused here, and changes nothing.
        DesignFile design;
        applyType(design.design, FilterType::LowPass);
        // saveDesignFile returns nullopt on success, so this checks that the design file was
        // written.
        QCOMPARE(saveDesignFile(design, path("design.zqf").toStdString()), std::nullopt);
        // Cleared so the count below holds only the refusal.
        m_dialogs.clear();
        QVERIFY(!menu(Screen::Foq)->open(path("design.zqf")));
        QCOMPARE(m_dialogs.messages().size(), 1u);
        QVERIFY(QString::fromStdString(m_dialogs.messages().front()).contains("design screen"));
        QCOMPARE(snapshot(screen(Screen::Foq)), before);
    }

    // Each row gives the file's bytes and a phrase the error must contain; the empty bytes of
    // "missing" mean no file is written at all.
    void badFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("says");
        QTest::addRow("not json") << QByteArray("hello") << "not valid JSON";
        QTest::addRow("other format")
            << QByteArray(R"({"format": "other"})") << "not a design file";
        QTest::addRow("newer") << QByteArray(R"({"format": "zqf-design", "version": 7})")
                               << "newer version";
        QTest::addRow("truncated")
            << QByteArray(R"({"format": "zqf-design", "vers)") << "ends in the middle";
        QTest::addRow("wrong type")
            << QByteArray(R"({"format": "zqf-design", "version": 1, "part": 317})")
            << "\"part\" must be a text";
        QTest::addRow("impossible")
            << QByteArray(R"({"format": "zqf-design", "version": 1, "part": "ZQF000"})")
            << "\"part\" must be one of";
        QTest::addRow("missing") << QByteArray() << "No such file";
    }
    void badFilesChangeNothing() {
        QFETCH(QByteArray, text);
        QFETCH(QString, says);
        // A computed band-pass gives the screen state that a failed open could disturb.
        child<QRadioButton>("OptBP")->click();
        child<QPushButton>("Command1")->click();
        m_dialogs.clear();
        const QString bad = path("bad.zqf");
        // The same path is reused by every row, so an earlier row's file is removed; without this
        // the "missing" row would find one.
        QFile::remove(bad);
        if (!text.isEmpty()) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        const QStringList before = snapshot(screen());
        const StoredCodes codes = storedCodesOf(m_shell->globals());
        QVERIFY(!menu()->open(bad));
        QCOMPARE(m_dialogs.messages().size(), 1u);
        const QString message = QString::fromStdString(m_dialogs.messages().front());
        // The message must name both the file and the reason; QVERIFY2 prints the message on
        // failure.
        QVERIFY2(message.contains(bad) && message.contains(says), qPrintable(message));
        QCOMPARE(snapshot(screen()), before);
        QCOMPARE(storedCodesOf(m_shell->globals()), codes);
        // A refused file is not adopted, so the screen still has no file.
        QVERIFY(menu()->path().isEmpty());
    }

    void titleMarksChangesAndClosingAsks() {
        child<QRadioButton>("OptLP")->click();
        m_chosen = path("title.zqf");
        trigger("mnusave");  // no file yet: Save is Save As
        // The title is the file name, the [*] mark placeholder, and the screen's name.
        QCOMPARE(screen()->windowTitle(), QStringLiteral("title.zqf[*] - Filter Parameters"));
        QVERIFY(!screen()->isWindowModified());
        // The saved file goes to the front of the recent list as an absolute path.
        QCOMPARE(DesignFileMenu::recentFiles().front(), QFileInfo(m_chosen).absoluteFilePath());

        child<QLineEdit>("txtFclk")->setText(QStringLiteral("160000"));
        QVERIFY(screen()->isWindowModified());
        // Cancel must keep the window open and ask exactly once, with the file named in the
        // question.
        m_dialogs.queueSaveChoice(SaveChoice::Cancel);
        screen()->close();
        QVERIFY(screen() && screen()->isVisible());
        QCOMPARE(m_dialogs.saveQuestions(),
                 std::vector<std::string>{"Filter Parameters: Save the changes to \"title.zqf\"?"});

        // Save writes the changed clock to title.zqf and then lets the window go; the close may
        // finish later, hence the polling.
        m_dialogs.queueSaveChoice(SaveChoice::Save);
        screen()->close();
        QTRY_VERIFY(!screen());
        openFresh(Screen::Design);
        // Reopened from File > Recent Files.
        auto* recent = child<QMenu>("mnurecent");
        // The recent menu fills itself on aboutToShow, so the signal is emitted by hand since the
        // menu never pops up.
        emit recent->aboutToShow();
        QVERIFY(!recent->actions().isEmpty());
        QCOMPARE(recent->actions().front()->text(), QFileInfo(m_chosen).absoluteFilePath());
        recent->actions().front()->trigger();
        QCOMPARE(menu()->path(), QFileInfo(m_chosen).absoluteFilePath());
        // Seeing 160000 after reopening shows that Save at close wrote the change.
        QCOMPARE(child<QLineEdit>("txtFclk")->text(), QStringLiteral("160000"));
    }

    // Program Chip carries the stored codes to the programming screen as text, whatever their
    // value and whatever boxes came before: the design's own limit boxes, and the question
    // about a changed file answered Discard.
    void programChipCarriesTheStoredCodes_data() {
        QTest::addColumn<bool>("changedFile");
        QTest::newRow("after the limit boxes") << false;
        QTest::newRow("after Discard") << true;
    }
    void programChipCarriesTheStoredCodes() {
        QFETCH(bool, changedFile);
        // With the scripted dialogs detached, prompts go to real message boxes, which boxes
        // answers; Discard answers the save question.
        testing_qt::RealBoxes boxes;
        boxes.saveChoice = QMessageBox::Discard;
        m_shell->setDialogs(nullptr);
        designBeyondTheFrequencyField(changedFile);
        const Globalvariables& g = m_shell->globals();
        // The helper's design must give the N_F of 668 its comment names before Program Chip is
        // pressed.
        QCOMPARE(g.NRatioA, std::int16_t(668));

        // Program Chip closes the design screen and opens the programming screen, both polled for
        // below.
        child<QPushButton>("Command2")->click();
        testing_qt::settle();
        QTRY_VERIFY(!screen());
        QWidget* program = screen(Screen::Program);
        QVERIFY(program && QTest::qWaitForWindowActive(program));
        QStringList shown;
        for (const char* name :
             {"txtMODEA", "txtRATIOA", "txtQA", "txtMODEB", "txtRATIOB", "txtQB"})
            shown << program->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        // Both filters show the same ratio 668, with Q codes 9 and 79, exactly as texts.
        QCOMPARE(shown, (QStringList{"1", "668", "9", "1", "668", "79"}));
        testing_qt::saveShot(program, changedFile ? QStringLiteral("program_codes_after_discard")
                                                  : QStringLiteral("program_codes_after_limits"));
        program->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // The last line shown by the boxes is the programming screen's whole-value error for these
        // fields.
        QCOMPARE(boxes.lines().last(), QStringLiteral("Whole Value Error: Enter whole values!"));

        // Back brings the design back with its file and its changes, still unsaved.
        program->findChild<QAction*>(QStringLiteral("mnuback"))->trigger();
        testing_qt::settle();
        QVERIFY(screen() && screen()->isVisible());
        // CheckFp is ticked only in the changed-file row; Discard did not undo it, and the title
        // still names the file.
        QVERIFY(child<QCheckBox>("CheckFp")->isChecked() == changedFile);
        if (changedFile) {
            QCOMPARE(screen()->windowTitle(), QStringLiteral("limits.zqf[*] - Filter Parameters"));
            QVERIFY(screen()->isWindowModified());
        }
    }

    // Cancel to the question about a changed file cancels the whole move to the programming
    // screen.
    void programChipCancelledStaysOnTheDesign() {
        testing_qt::RealBoxes boxes;
        boxes.saveChoice = QMessageBox::Cancel;
        m_shell->setDialogs(nullptr);
        designBeyondTheFrequencyField(true);
        // QPointer turns null if the window is deleted, so the check below tells a hidden window
        // from a destroyed one.
        QPointer<QWidget> design = screen();
        child<QPushButton>("Command2")->click();
        testing_qt::settle();
        QCOMPARE(boxes.lines().last(),
                 QStringLiteral("Filter Parameters: Save the changes to \"limits.zqf\"?"));
        QVERIFY(!screen(Screen::Program));
        QVERIFY(design && design->isVisible());
        // ScreenCode goes back to the design screen's value, polled since it may settle after the
        // boxes close.
        QTRY_COMPARE(m_shell->globals().ScreenCode, std::int16_t(kScreenDesign));
    }

    void changedResultsAreSaidOnOpening() {
        DesignInputs in;
        applyType(in, FilterType::HighPass);
        DesignFile f;
        f.part = Part::ZQF317;
        f.design = in;
        // A poles text of 99 stored in the file stands for results that the inputs no longer give.
        f.results.poles = "99";
        QCOMPARE(saveDesignFile(f, path("old.zqf").toStdString()), std::nullopt);
        QVERIFY(menu()->open(path("old.zqf")));
        // Opening says once that the results differ, keeps the freshly computed ones and marks the
        // window changed.
        QCOMPARE(m_dialogs.messages(),
                 std::vector<std::string>{"File: " + std::string(kResultsDiffer)});
        QVERIFY(screen()->isWindowModified());  // the file still holds the old results
        QVERIFY(child<QLineEdit>("list1")->text() != QStringLiteral("99"));
    }

    void exportWritesTheStoredCodes() {
        child<QRadioButton>("OptLP")->click();
        child<QPushButton>("Command1")->click();
        m_chosen = path("codes.json");
        // The export format follows the chosen name's extension: .json and .cir are written, .txt
        // is refused.
        trigger("mnuexport");
        QFile f(m_chosen);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject j = QJsonDocument::fromJson(f.readAll()).object();
        const Globalvariables& g = m_shell->globals();
        QCOMPARE(j["filters"]["A"]["n_f"].toInt(), g.NRatioA);
        QCOMPARE(j["filters"]["B"]["n_q"].toInt(), g.NQB);
        // The JSON must hold the filter codes from the globals and 48 writes.
        QCOMPARE(j["writes"].toArray().size(), 48);

        // A netlist of the design's coded sections: one transfer function for each.
        m_chosen = path("codes.cir");
        trigger("mnuexport");
        QFile netlist(m_chosen);
        QVERIFY(netlist.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(netlist.readAll());
        QVERIFY(text.startsWith(QStringLiteral("* SPICE netlist")));
        // Each row of List2 must give one transfer-function line in the netlist.
        QCOMPARE(text.count(QStringLiteral(" s_xfer(")), child<QListWidget>("List2")->count());

        m_dialogs.clear();
        m_chosen = path("codes.txt");
        trigger("mnuexport");
        QCOMPARE(m_dialogs.messages().size(), 1u);
        // A refused format shows one message and writes no file.
        QVERIFY(!QFile::exists(m_chosen));
    }

    // The programming screen exports the six texts it holds, after Send's checks.
    void programScreenExportsItsFields() {
        // The fields are typed by hand, so the export uses the codes as typed, not a design.
        openFresh(Screen::Program);
        const char* names[] = {"txtMODEA", "txtRATIOA", "txtQA", "txtMODEB", "txtRATIOB", "txtQB"};
        const char* texts[] = {"2", "21", "79", "1", "63", "10"};
        for (int i = 0; i < 6; ++i)
            child<QLineEdit>(names[i], Screen::Program)->setText(QString::fromLatin1(texts[i]));
        m_chosen = path("program.h");
        trigger("mnuexport", Screen::Program);
        QFile f(m_chosen);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ExportSource expected;
        expected.part = Part::ZQF318;
        expected.design = "codes as typed";
        expected.codes = {{2, 21, 79}, {1, 63, 10}};
        // The expected bytes come from exportText with the C format for a .h name, built from the
        // same part, label and codes.
        QCOMPARE(f.readAll(), QByteArray::fromStdString(exportText(ExportFormat::C, expected)));

        // The codes alone do not give the clock a netlist needs.
        m_chosen = path("program.cir");
        trigger("mnuexport", Screen::Program);
        QCOMPARE(m_dialogs.messages().size(), 1u);
        QVERIFY(QString::fromStdString(m_dialogs.messages()[0]).contains("needs the chip's clock"));
        QVERIFY(!QFile::exists(m_chosen));

        m_dialogs.clear();
        // With 64 typed in, Send's checks refuse the export: one message and no file.
        child<QLineEdit>("txtRATIOB", Screen::Program)->setText(QStringLiteral("64"));
        m_chosen = path("refused.h");
        trigger("mnuexport", Screen::Program);
        QCOMPARE(m_dialogs.messages().size(), 1u);
        QVERIFY(!QFile::exists(m_chosen));
    }

    // zqf317 FILE: the file's screen opens with the file once active; a bad file leaves the
    // main menu with one message.
    void programArgumentOpensTheFile() {
        // The file belongs to the Foq screen and part ZQF319, so opening it must switch both.
        FoqInputs in;
        in.foA = "2500";
        DesignFile f;
        f.part = Part::ZQF319;
        f.screen = FileScreen::Foq;
        f.foq = in;
        QCOMPARE(saveDesignFile(f, path("start.zqf").toStdString()), std::nullopt);
        m_shell = std::make_unique<AppShell>();
        m_dialogs.clear();
        m_shell->setDialogs(&m_dialogs);
        m_shell->setEndProgram([] {});
        m_shell->start();
        openFileAtStart(*m_shell, path("start.zqf"));
        // The file opens only once the shell is active, so this polls until the Foq screen holds
        // it.
        QTRY_VERIFY(screen(Screen::Foq) && menu(Screen::Foq)->path() == path("start.zqf"));
        QCOMPARE(child<QLineEdit>("txtFoa", Screen::Foq)->text(), QStringLiteral("2500"));
        QCOMPARE(m_shell->globals().part, Part::ZQF319);
        // Opening the file's screen directly means no main menu window is left.
        QVERIFY(!m_shell->window(Screen::MainMenu));

        m_shell = std::make_unique<AppShell>();
        m_dialogs.clear();
        m_shell->setDialogs(&m_dialogs);
        m_shell->setEndProgram([] {});
        m_shell->start();
        // A missing file gives one message and leaves the main menu up without the Foq screen.
        openFileAtStart(*m_shell, path("nothing-here.zqf"));
        QCOMPARE(m_dialogs.messages().size(), 1u);
        QVERIFY(m_shell->window(Screen::MainMenu) && !m_shell->window(Screen::Foq));
    }

    // A settings file edited by hand may hold any number of entries; the menu reads eight.
    void recentFilesAreCappedOnRead() {
        QStringList many;
        // Twenty thousand entries are written where the menu looks for its recent list.
        for (int i = 0; i < 20000; ++i) many << QStringLiteral("/tmp/design-%1.zqf").arg(i);
        QSettings(QStringLiteral("zqf317"), QStringLiteral("zqf317"))
            .setValue(QStringLiteral("files/recent"), many);
        const QStringList read = DesignFileMenu::recentFiles();
        // Only the first eight are read, in stored order, from many[0] to many[7].
        QCOMPARE(read.size(), 8);
        QCOMPARE(read.front(), many.front());
        QCOMPARE(read.back(), many.at(7));
    }
};

int main(int argc, char** argv) {
    // Recent files go to a settings file of the test's own.
    QTemporaryDir config;
    // On Unix QSettings keeps its files under XDG_CONFIG_HOME, so setting it before QApplication
    // puts the recent list in config, which lives until main returns.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    DesignFilesTest test;
    // qExec runs initTestCase once, then every test and data row between init and cleanup.
    return QTest::qExec(&test, argc, argv);
}

#include "design_files_qttest.moc"
