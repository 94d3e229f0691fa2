// The "Parallel Port" programming screen: the six codes of Filter A and Filter B, Send, and
// the pin tables.
#pragma once

#include <memory>

#include "port/port_writer.h"
#include "ui/work_screen.h"

class QLineEdit;
class QPushButton;

namespace zqf {

class PortMenu;

class ProgramScreen : public WorkScreen {
    Q_OBJECT
   public:
    explicit ProgramScreen(Shell& shell);
    ~ProgramScreen() override;

    // Test hook: Send and the wiring check write to `port` instead of the chosen path
    // (nullptr restores it).
    void setPortWriter(PortWriter* port);
    PortMenu& portMenu() { return *m_portMenu; }

   protected:
    void activated() override;
    void backChosen() override;

   private:
    void sendClicked();

    // Whether the next activation is a return from another window of the program. Modal
    // boxes (messages, About) and other applications do not count.
    bool m_refillOnActivation = true;

    PortMenu* m_portMenu;
    PortWriter* m_portOverride = nullptr;
    QLineEdit* m_modeA;
    QLineEdit* m_ratioA;
    QLineEdit* m_qA;
    QLineEdit* m_modeB;
    QLineEdit* m_ratioB;
    QLineEdit* m_qB;
};

}  // namespace zqf
