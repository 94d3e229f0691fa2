// The "Fo and Q Solutions" screen: mode, centre frequency, clock and Q of both filters in, their
// codes out, and the way on to the program matrix and the programming screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foq/foq_solutions.h"
#include "gui/ui/work_screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zqf {

class ResponseLink;
struct ClockCandidate;
enum class FoqFilter;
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

    std::shared_ptr<const KeptScreen> keep() const override;
    void restore(const KeptScreen& kept) override;

   protected:
    void activated() override;
    void exitChosen() override { m_shell.endProgram(); }

   private:
    void buildInputs();
    void buildResults();
    void addFrameBorder(const QRect& frame);
    void setFocusOrder();
    void getResultsClicked();
    FoqResult runGetResults(Dialogs& dialogs);
    void attachFileMenu();
    // What a click of Get Results ended with: the codes and the part-limit notes, and after a
    // refusal about a field the focus in that field with its text selected.
    void showOutcome(const FoqResult& result);
    // "Use this clock" of the clock suggestion: the clock into the filter's field, the
    // correction box and prompts as the rule of use says, and Get Results.
    void useSuggestedClock(FoqFilter filter, const ClockCandidate& candidate, bool compensate);

    // txtMA, txtFoa, txtFclka, txtQa, txtMB, txtFob, txtFclkb, txtQb
    std::array<QLineEdit*, 8> m_fields{};
    QCheckBox* m_askErrors = nullptr;  // whether Get Results asks for the correction percentages
    // N_F of A, N_Q of A, N_F of B, N_Q of B (List1 to List4)
    std::array<QListWidget*, 4> m_codeLists{};
    QPushButton* m_getResultsButton = nullptr;  // Command3
    QPushButton* m_matrixButton = nullptr;      // Command1: View Program Matrix
    QPushButton* m_programButton = nullptr;     // Command2: Program Chip
    QLabel* m_limits = nullptr;          // status line: the selected part's clock and centre limits
    int m_borderLineCount = 0;           // names the border lines Line1, Line2, ...
    ResponseLink* m_response = nullptr;  // View > Frequency Response
    // The last Get Results and the answers its prompts were given, for design files.
    FoqResult m_lastResult;
    std::optional<FoqInputs> m_lastRunInputs;  // what that Get Results read
    std::vector<std::optional<std::string>> m_lastAnswers;
    DesignFileMenu* m_fileMenu = nullptr;
};

}  // namespace zqf
