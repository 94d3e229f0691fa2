// The program matrix, "Percentage Errors": the stored modes and codes as the chip's 16
// addresses. Built afresh each time it opens; it is closed whenever it is left.
#pragma once

#include "ui/work_screen.h"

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
    void backChosen() override { m_shell.open(Screen::Foq, this); }

   private:
    QListWidget* m_listfill = nullptr;
};

}  // namespace zqf
