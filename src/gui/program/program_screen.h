// The "Parallel Port" programming screen: the six codes of Filter A and Filter B, Send, and
// the pin tables.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "gui/ui/work_screen.h"
#include "port/port_writer.h"

class QLabel;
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
    void fillFields();
    // The fields from the stored codes if codes were stored since they were last filled, and
    // the status line.
    void showStoredCodes();

    // The stored codes and their count of stores as the fields were last filled from them;
    // nothing before the first fill.
    std::optional<std::array<long, 7>> m_filledFrom;

    PortMenu* m_portMenu;
    PortWriter* m_portOverride = nullptr;
    QLineEdit* m_modeA;
    QLineEdit* m_ratioA;
    QLineEdit* m_qA;
    QLineEdit* m_modeB;
    QLineEdit* m_ratioB;
    QLineEdit* m_qB;
    QLabel* m_codeSource;  // status line: where the stored codes come from
};

}  // namespace zqf
