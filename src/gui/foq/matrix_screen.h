// The program matrix, "Percentage Errors": the stored modes and codes as the chip's 16
// addresses. Built afresh each time it opens; it is closed whenever it is left.
#pragma once

#include "gui/ui/work_screen.h"

class QListWidget;

namespace zqf {

class MatrixScreen : public WorkScreen {
    Q_OBJECT
   public:
    explicit MatrixScreen(Shell& shell);

    // Empties listfill and fills it with the 16 data-bit rows of the stored codes.
    void buildMatrix();

   protected:
    // Back (and OK) return to the hidden Fo and Q screen.
    void backChosen() override;
    void mainMenuChosen() override;
    // The close box does what OK does: the hidden Fo and Q screen comes back.
    void closeEvent(QCloseEvent* e) override;

   private:
    QListWidget* m_dataColumn = nullptr;
    bool m_leaving = false;  // Back, OK or MainMenu is closing the window
};

}  // namespace zqf
