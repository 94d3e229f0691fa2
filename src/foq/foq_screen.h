// The "Fo and Q Solutions" screen: mode, centre frequency, clock and Q of both filters in, their
// codes out, and the way on to the program matrix and the programming screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foq/foq_solutions.h"
#include "ui/work_screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zqf {

class ResponseLink;
class DesignFileMenu;
class ScriptedDialogs;
struct DesignFile;
struct StoredResults;

class FoqScreen : public WorkScreen {
    Q_OBJECT
   public:
    explicit FoqScreen(Shell& shell);

    // What the fields and the check box hold, as Get Results reads them.
    FoqInputs inputs() const;

    // Design files (files/screen_files_qt.cpp): the screen as a file, and a file's inputs put
    // on the screen and run through Get Results with `dialogs`.
    DesignFile fileContent() const;
    StoredResults openFile(const DesignFile& file, ScriptedDialogs& dialogs);

   protected:
    void activated() override;
    void exitChosen() override { m_shell.endProgram(); }

   private:
    void buildInputs();
    void buildResults();
    void addFrameBorder(const QRect& frame);
    void setFocusOrder();
    void command3Clicked();  // Get Results
    FoqResult runGetResults(Dialogs& dialogs);
    void attachFileMenu();
    // What a click of Get Results ended with: the codes and the part-limit notes, and after a
    // refusal about a field the focus in that field with its text selected.
    void showOutcome(const FoqResult& result);

    // txtMA, txtFoa, txtFclka, txtQa, txtMB, txtFob, txtFclkb, txtQb
    std::array<QLineEdit*, 8> m_fields{};
    QCheckBox* m_checkError = nullptr;
    // List1 (N_F of A), List2 (N_Q of A), List3 (N_F of B), List4 (N_Q of B)
    std::array<QListWidget*, 4> m_lists{};
    QPushButton* m_command3 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QLabel* m_limits = nullptr;  // status line: the selected part's clock and centre limits
    int m_lineCount = 0;
    ResponseLink* m_response = nullptr;  // View > Frequency Response
    // The last Get Results and the answers its prompts were given, for design files.
    FoqResult m_lastResult;
    std::vector<std::optional<std::string>> m_lastAnswers;
    DesignFileMenu* m_fileMenu = nullptr;
};

}  // namespace zqf
