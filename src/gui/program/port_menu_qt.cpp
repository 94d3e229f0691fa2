/*
 * Builds the Port menu and owns the chosen PortWriter. The choice is read from QSettings at start,
 * made into a port by makePort, and named on the status label. It is written back when the user
 * picks an entry. The menu is rebuilt each time it opens, with the entry that matches the current
 * choice checked. Searching adds serial programmers to the list, GPIO Lines changes the lines that
 * GPIO entries offer, and the wiring check drives either the chosen port or a test override.
 */
#include "gui/program/port_menu_qt.h"

#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "gui/app/shell.h"
#include "port/serial_port.h"
#include "program/wiring_check.h"
#include "ui/dialogs.h"

namespace zqf {
namespace {

// The Raspberry Pi header's GPIO 17, 27, 22, 5, 6, 13, 19: seven lines side by side on pins 11
// to 35 with no other function by default.
constexpr GpioPins kDefaultGpioPins{17, 27, 22, 5, 6, 13, 19};

// Each call opens the same organisation and application store, so values written in one run are
// read in the next.
QSettings settings() { return QSettings(QStringLiteral("zqf317"), QStringLiteral("zqf317")); }

// Any kind other than Serial and Gpio is saved as "parallel". storedChoice does not match that
// name and returns the default choice, which rebuild lists as the parallel port.
const char* kindName(PortChoice::Kind kind) {
    switch (kind) {
        case PortChoice::Kind::Serial:
            return "serial";
        case PortChoice::Kind::Gpio:
            return "gpio";
        default:
            return "parallel";
    }
}

// Anything incomplete falls back to the default choice. Example: kind "serial" with an empty
// device gives the parallel port, and kind "gpio" needs both a device and pins that parse.
PortChoice storedChoice() {
    const QSettings s = settings();
    const QString kind = s.value(QStringLiteral("port/kind")).toString();
    const std::string device = s.value(QStringLiteral("port/device")).toString().toStdString();
    const auto pins = parseGpioPins(s.value(QStringLiteral("port/pins")).toString().toStdString());
    if (kind == QLatin1String("serial") && !device.empty())
        return {PortChoice::Kind::Serial, device};
    if (kind == QLatin1String("gpio") && !device.empty() && pins)
        return {PortChoice::Kind::Gpio, device, *pins};
    return {};
}

}  // namespace

PortMenu::PortMenu(QMenuBar* bar, QLabel* status, Shell& shell)
    : QObject(bar),
      m_shell(shell),
      m_menu(new QMenu(QStringLiteral("&Port"), bar)),
      m_status(status),
      m_choice(storedChoice()),
      m_gpioPins(kDefaultGpioPins) {
    m_menu->setObjectName(QStringLiteral("mnuport"));
    // After Back, so the bar still ends with About and Help.
    const auto* about = bar->findChild<QMenu*>(QStringLiteral("mnuaboutdll"));
    // With no About menu on the bar, a null action appends the Port menu at the end.
    bar->insertMenu(about ? about->menuAction() : nullptr, m_menu);
    // A stored GPIO choice brings its own lines; otherwise the default lines stand until GPIO
    // Lines changes them.
    if (m_choice.kind == PortChoice::Kind::Gpio) m_gpioPins = m_choice.pins;
    connect(m_menu, &QMenu::aboutToShow, this, &PortMenu::rebuild);
    // The port is made from the default services here; setServices makes it again with the
    // replaced ones.
    choose(m_choice);
    rebuild();
}

// Remakes the port and the entry list, so that both use the new services.
void PortMenu::setServices(PortServices services) {
    m_services = services;
    choose(m_choice);
    rebuild();
}

// Nothing is saved here; remember saves. Reassigning m_port destroys the previous writer.
void PortMenu::choose(const PortChoice& choice) {
    m_choice = choice;
    m_port = makePort(m_choice, m_services);
    m_status->setText(QString::fromStdString(describePortChoice(m_choice)));
}

void PortMenu::remember(const PortChoice& choice) {
    choose(choice);
    QSettings s = settings();
    s.setValue(QStringLiteral("port/kind"), QString::fromLatin1(kindName(choice.kind)));
    s.setValue(QStringLiteral("port/device"), QString::fromStdString(choice.device));
    s.setValue(QStringLiteral("port/pins"), QString::fromStdString(formatGpioPins(choice.pins)));
}

void PortMenu::addChoice(const QString& text, const PortChoice& choice) {
    QAction* a = m_menu->addAction(text);
    a->setCheckable(true);
    // GPIO entries also compare the lines, so the same chip with other lines does not show as
    // checked.
    a->setChecked(choice.kind == m_choice.kind && choice.device == m_choice.device &&
                  (choice.kind != PortChoice::Kind::Gpio || choice.pins == m_choice.pins));
    connect(a, &QAction::triggered, this, [this, choice] { remember(choice); });
}

// Lists what is there each time the menu opens; serial ports are asked only on request, as a
// board that resets when its port opens takes seconds to answer.
void PortMenu::rebuild() {
    m_menu->clear();
    addChoice(QStringLiteral("Parallel port"), PortChoice{});
    addChoice(QStringLiteral("Programmer on the first serial port that answers"),
              {PortChoice::Kind::Serial, std::string(kAutoSerial)});
    // Empty until a search has found programmers.
    for (const std::string& port : m_programmers)
        addChoice(QStringLiteral("Programmer on %1").arg(QString::fromStdString(port)),
                  {PortChoice::Kind::Serial, port});
    // One entry for each GPIO chip the services report, each offering the current m_gpioPins.
    for (const std::string& chip : m_services.gpio->chips())
        addChoice(QStringLiteral("GPIO chip %1 (lines %2)")
                      .arg(QString::fromStdString(chip),
                           QString::fromStdString(formatGpioPins(m_gpioPins))),
                  {PortChoice::Kind::Gpio, chip, m_gpioPins});
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("&Search for Programmers")), &QAction::triggered, this,
            &PortMenu::searchProgrammers);
    connect(m_menu->addAction(QStringLiteral("GPIO &Lines...")), &QAction::triggered, this,
            &PortMenu::askGpioPins);
    connect(m_menu->addAction(QStringLiteral("Check &Wiring...")), &QAction::triggered, this,
            &PortMenu::checkWiring);
}

void PortMenu::searchProgrammers() {
    // The search blocks the event loop, so the wait cursor shows until it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_programmers = SerialPortWriter::findProgrammers(*m_services.serial, SerialTiming{});
    QApplication::restoreOverrideCursor();
    if (m_programmers.empty())
        m_shell.dialogs().message("No programmer answered on a serial port.", "Port");
    // Runs even when nothing was found, which drops the programmers an earlier search listed.
    rebuild();
}

void PortMenu::askGpioPins() {
    const auto answer = m_shell.dialogs().input(
        "GPIO lines for WR, D0, D1, A0, A1, A2, A3 (seven different numbers, comma-separated):",
        "GPIO Lines", formatGpioPins(m_gpioPins));
    // A cancelled box changes nothing.
    if (!answered(answer)) return;
    const auto pins = parseGpioPins(*answer);
    if (!pins) {
        m_shell.dialogs().message("Enter seven different line numbers, such as 17,27,22,5,6,13,19.",
                                  "GPIO Lines");
        return;
    }
    m_gpioPins = *pins;
    // When the chosen path is already GPIO, the new lines are saved and the port is made again at
    // once. Otherwise they apply only to the GPIO entries listed next time.
    if (m_choice.kind == PortChoice::Kind::Gpio)
        remember({PortChoice::Kind::Gpio, m_choice.device, *pins});
    rebuild();
}

// Stepped by the user: each line stays high until its box is closed.
void PortMenu::checkWiring() {
    Dialogs& dialogs = m_shell.dialogs();
    const auto failure = runWiringCheck(
        m_override ? *m_override : *m_port, m_shell.globals(), [&dialogs](const WiringStep& step) {
            dialogs.message(step.text + " Press OK for the next line.", "Wiring Check");
            return true;
        });
    if (failure)
        dialogs.message(failure->message, "Port Error");
    else
        dialogs.message(
            "All lines are back at rest (WR high). Send the codes again: the check "
            "may have changed what the chip holds.",
            "Wiring Check");
}

}  // namespace zqf
