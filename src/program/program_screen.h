// The "Parallel Port" programming screen: the six codes of Filter A and Filter B, Send, and
// the pin tables.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "port/port_writer.h"
#include "ui/work_screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zqf {

class ProgramScreen : public WorkScreen {
    Q_OBJECT
   public:
    explicit ProgramScreen(Shell& shell);
    ~ProgramScreen() override;

    // Test hook: Send writes to `port` instead of the machine's parallel port (nullptr
    // restores the machine's).
    void setPortWriter(PortWriter* port) { m_portOverride = port; }

   protected:
    void activated() override;
    void backChosen() override;

   private:
    void sendClicked();
    void fillFields();

    // The stored codes and their count of stores as the fields were last filled from them;
    // nothing before the first fill.
    std::optional<std::array<long, 7>> m_filledFrom;

    std::unique_ptr<PortWriter> m_systemPort;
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
