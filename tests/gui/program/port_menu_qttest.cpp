// The programming screen's Port menu: what it lists, that the choice reaches Send and the
// status line and is remembered, and the wiring check stepped through message boxes.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include "chip/chip_model.h"
#include "gui/app/app_shell_qt.h"
#include "gui/program/port_menu_qt.h"
#include "gui/program/program_screen.h"
#include "port/gpio_port.h"
#include "port/recording_port.h"
#include "state/part_profiles.h"
#include "tests/gui/shell_fixture_qt.h"
#include "ui/scripted_dialogs.h"

namespace zqf {

// Stands in for the GPIO system: it reports two chips, records every line-state vector passed to
// request or set, and always returns 0, so a Send can be counted without hardware.
struct FakeGpio : GpioSystem {
    std::vector<std::array<int, 7>> states;
    std::vector<std::string> chips() override { return {"gpiochip0", "gpiochip4"}; }
    int request(const std::string&, const GpioPins&, const std::array<int, 7>& v) override {
        states.push_back(v);
        return 0;
    }
    int set(const std::array<int, 7>& v) override {
        states.push_back(v);
        return 0;
    }
    void release() override {}
};

// Unlike the Fo and Q tests, this class owns its shell directly and clears the stored settings
// before each test, so a remembered port choice from another test can't leak in.
class PortMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppShell> m_shell;
    ScriptedDialogs m_dialogs;
    FakeGpio m_gpio;

    // Opens the programming screen and gives its port menu the fake GPIO before the menu is built
    // or used; a window that never activates only logs a warning.
    ProgramScreen* openScreen() {
        m_shell->open(Screen::Program, nullptr);
        auto* screen = qobject_cast<ProgramScreen*>(m_shell->window(Screen::Program));
        screen->portMenu().setServices({.gpio = &m_gpio});
        if (!QTest::qWaitForWindowActive(screen)) qWarning("the screen did not become active");
        return screen;
    }
    // Emitting aboutToShow makes the menu rebuild its entries as it would when opened; separators
    // are left out of the list.
    static QStringList entries(ProgramScreen* screen) {
        auto* menu = screen->menuBar()->findChild<QMenu*>(QStringLiteral("mnuport"));
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        return texts;
    }
    // Rebuilds the menu the same way and returns the first action whose text matches, or null.
    static QAction* entry(ProgramScreen* screen, const QString& text) {
        auto* menu = screen->menuBar()->findChild<QMenu*>(QStringLiteral("mnuport"));
        emit menu->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
    static QString status(ProgramScreen* screen) {
        return screen->findChild<QLabel*>(QStringLiteral("lblPortPath"))->text();
    }

   private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);  // settings go to a test location
    }
    void init() {
        // Wipes the settings the menu remembers, so every test starts on the parallel port.
        QSettings(QStringLiteral("zqf317"), QStringLiteral("zqf317")).clear();
        m_dialogs.clear();
        m_gpio.states.clear();
        m_shell = std::make_unique<AppShell>();
        m_shell->setDialogs(&m_dialogs);
        selectPart(m_shell->globals(), Part::ZQF318);
        Globalvariables& g = m_shell->globals();
        g.ModeA = 1, g.NRatioA = 10, g.NQA = 100, g.ModeB = 3, g.NRatioB = 5, g.NQB = 64;
    }
    void cleanup() {
        m_shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // With nothing remembered, the parallel port is checked, and each fake chip is listed with the
    // default line numbers.
    void listsThePathsAndStartsOnTheParallelPort() {
        ProgramScreen* screen = openScreen();
        QCOMPARE(entries(screen),
                 (QStringList{"Parallel port", "Programmer on the first serial port that answers",
                              "GPIO chip gpiochip0 (lines 17,27,22,5,6,13,19)",
                              "GPIO chip gpiochip4 (lines 17,27,22,5,6,13,19)",
                              "&Search for Programmers", "GPIO &Lines...", "Check &Wiring..."}));
        QVERIFY(entry(screen, "Parallel port")->isChecked());
        QCOMPARE(status(screen),
                 QStringLiteral("Send uses the parallel port: /dev/parport0, or I/O "
                                "port 888 directly when that device is missing."));
    }

    // The chosen GPIO chip is where Send goes, the status says so, and the next run keeps it.
    void aChosenPathIsUsedShownAndRemembered() {
        // The queued answer sets the lines through GPIO Lines..., which renames the chip entries,
        // so the gpiochip4 entry is looked up by its new text; Send then goes to the fake chip
        // with no message and 49 recorded states.
        ProgramScreen* screen = openScreen();
        m_dialogs.queueAnswer("4,5,6,7,8,9,10");
        entry(screen, "GPIO &Lines...")->trigger();
        entry(screen, "GPIO chip gpiochip4 (lines 4,5,6,7,8,9,10)")->trigger();
        const QString expected = QStringLiteral(
            "Send uses GPIO chip gpiochip4, lines 4,5,6,7,8,9,10 for WR, D0, D1, A0, A1, A2, A3.");
        QCOMPARE(status(screen), expected);
        testing_qt::saveShot(screen, QStringLiteral("program_screen_port_path"));
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        QCOMPARE(m_dialogs.messages().size(), std::size_t{0});
        QCOMPARE(m_gpio.states.size(), std::size_t{49});

        // A new shell reads the same settings, so the chosen chip and lines come back checked and
        // shown in the status line.
        m_shell.reset();  // the next run of the program
        m_shell = std::make_unique<AppShell>();
        m_shell->setDialogs(&m_dialogs);
        ProgramScreen* again = openScreen();
        QCOMPARE(status(again), expected);
        QVERIFY(entry(again, "GPIO chip gpiochip4 (lines 4,5,6,7,8,9,10)")->isChecked());
    }

    void wiringCheckStepsThroughTheLinesOneBoxEach() {
        // A recording writer replaces the real port; the check shows eight boxes, seven steps and
        // a final rest, and writes once per box, taking its pin numbers from the ZQF318 table.
        ProgramScreen* screen = openScreen();
        RecordingPortWriter port;
        screen->setPortWriter(&port);
        entry(screen, "Check &Wiring...")->trigger();
        const auto shown = m_dialogs.messages();
        QCOMPARE(shown.size(), std::size_t{8});
        QVERIFY(shown[0].rfind("Wiring Check: Step 1 of 7: WR is high", 0) == 0);
        QVERIFY(shown[0].find("pin 15 of the ZQF318") != std::string::npos);  // ZQF318's table
        QVERIFY(shown[7].find("back at rest") != std::string::npos);
        QCOMPARE(port.writes().size(), std::size_t{8});
    }
};

}  // namespace zqf

// The test class is in the zqf namespace, so QTEST_MAIN names it in full.
QTEST_MAIN(zqf::PortMenuTest)
#include "port_menu_qttest.moc"
