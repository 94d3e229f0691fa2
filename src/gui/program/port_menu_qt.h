// The programming screen's "Port" menu: the paths to the chip this machine offers (the
// parallel port, programmers on serial ports, GPIO chips), the one chosen (remembered between
// runs), a status line naming it, and the wiring check.
#pragma once

#include <QObject>
#include <memory>

#include "port/port_factory.h"

class QLabel;
class QMenu;
class QMenuBar;

namespace zqf {

class Shell;

class PortMenu : public QObject {
    Q_OBJECT
   public:
    PortMenu(QMenuBar* bar, QLabel* status, Shell& shell);

    // The port Send and the wiring check use.
    PortWriter& port() { return *m_port; }
    const PortChoice& choice() const { return m_choice; }
    void choose(const PortChoice& choice);
    // Chooses, and keeps the choice for the next run.
    void remember(const PortChoice& choice);
    // Test hook: the machine's services replaced by fakes.
    void setServices(PortServices services);
    // Test hook: the wiring check writes to `port` instead (nullptr restores the chosen one).
    void setPortOverride(PortWriter* port) { m_override = port; }
    void checkWiring();

   private:
    void rebuild();
    void addChoice(const QString& text, const PortChoice& choice);
    void searchProgrammers();
    void askGpioPins();

    Shell& m_shell;
    QMenu* m_menu;
    QLabel* m_status;
    PortServices m_services;
    PortChoice m_choice;
    std::unique_ptr<PortWriter> m_port;
    PortWriter* m_override = nullptr;
    std::vector<std::string> m_programmers;  // serial ports a search found a programmer on
    GpioPins m_gpioPins;
};

}  // namespace zqf
