// The "Filter Parameters" screen: filter type and response, frequencies, amplitudes and mode,
// and the results of Get Results.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "design/design_inputs.h"
#include "design/get_results.h"
#include "gui/ui/work_screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zqf {

class DesignFileMenu;
class FilterDiagramWidget;
class ResponseLink;
class ScriptedDialogs;
struct DesignFile;
struct StoredResults;

class DesignScreen : public WorkScreen {
    Q_OBJECT
   public:
    explicit DesignScreen(Shell& shell);

    // What the controls hold, as Get Results reads them.
    DesignInputs inputs() const;

    // Design files (files/screen_files_qt.cpp): the screen as a file, and a file's inputs put
    // on the screen and run through Get Results with `dialogs`.
    DesignFile fileContent() const;
    StoredResults openFile(const DesignFile& file, ScriptedDialogs& dialogs);

    std::shared_ptr<const KeptScreen> keep() const override;
    void restore(const KeptScreen& kept) override;

    // Shows what a click of Get Results ended with: the results area, and after a refusal
    // about a field the focus in that field with its text selected.
    void showOutcome(const DesignResult& result);

   protected:
    void activated() override;

   private:
    void buildFilterType();
    void buildResponse();
    void buildFrequencies();
    void buildAmplitudes();
    void buildResults();
    void setFocusOrder();

    // Puts the type's preset on the screen; nothing unless its option is selected.
    void typeChosen(FilterType type);
    void responseChosen(Response response);
    void selectRipple(int index);
    void getResultsClicked();  // Get Results
    DesignResult runGetResults(Dialogs& dialogs);
    void attachFileMenu();
    // The entries as a user would choose and type them: the type (its preset), the response,
    // the texts, the ripple item and the check boxes.
    void putInputs(const DesignInputs& in);
    void showResult(const DesignResult& result);

    FilterType selectedType() const;
    // Whether the click reached publishing with a filter type chosen: it enables Program Chip.
    bool designed(const DesignResult& result) const;
    // Whether rows are shown that the entries as they stand now did not give.
    bool resultsStale() const;
    // Greys the rows and says so while they are stale.
    void refreshStale();
    void programChipClicked();
    // "Chebyshev Low-Pass", "All-pass": the design as the chosen options name it.
    QString designName() const;
    QLineEdit* fieldOf(DesignField field) const;

    DesignMembers m_members;  // clock, centre, q, mode: kept from one Get Results to the next
    // The last Get Results and the answers its prompts were given, for design files.
    DesignResult m_lastResult;
    std::optional<DesignInputs> m_lastRunInputs;  // what that Get Results read
    std::vector<std::optional<std::string>> m_lastAnswers;
    DesignFileMenu* m_fileMenu = nullptr;

    // Activation selects ".05" only until the user has chosen a type, a response or a ripple.
    bool m_rippleChosen = false;
    bool m_selectingRipple = false;  // the screen itself, not the user, moves the selection
    bool m_running = false;          // inside Get Results: the entries are the ones it reads

    std::array<QRadioButton*, 5> m_typeOptions{};    // OptLP, OptHP, OptBP, OptN, OptAP
    std::array<FilterDiagramWidget*, 5> m_images{};  // Image1 .. Image5
    QRadioButton* m_butterworthOption = nullptr;
    QRadioButton* m_chebyshevOption = nullptr;

    QLineEdit* m_clockField = nullptr;
    // The four edge rows, top to bottom; the type's preset says which edge each one holds.
    QLabel* m_edge1Label = nullptr;
    QLineEdit* m_edge1Field = nullptr;
    QLabel* m_edge1Unit = nullptr;
    QLabel* m_edge2Label = nullptr;
    QLineEdit* m_edge2Field = nullptr;
    QLabel* m_edge2Unit = nullptr;
    QLabel* m_edge3Label = nullptr;
    QLineEdit* m_edge3Field = nullptr;
    QLabel* m_edge3Unit = nullptr;
    QLabel* m_edge4Label = nullptr;
    QLineEdit* m_edge4Field = nullptr;
    QLabel* m_edge4Unit = nullptr;
    QCheckBox* m_fitPassBox = nullptr;
    QCheckBox* m_askErrorsBox = nullptr;

    QLabel* m_attenuationLabel = nullptr;
    QLineEdit* m_attenuationField = nullptr;
    QLabel* m_rippleLabel = nullptr;
    QListWidget* m_rippleList = nullptr;
    QLineEdit* m_modeField = nullptr;

    QPushButton* m_getResultsButton = nullptr;
    QLineEdit* m_poleCountField = nullptr;
    std::array<QListWidget*, 4> m_codeLists{};  // List2 .. List5
    QPushButton* m_programButton = nullptr;
    QLabel* m_staleLine = nullptr;  // under the results while they are older than the entries
    QPlainTextEdit* m_warnings = nullptr;  // what each limit box was about, a line each
    ResponseLink* m_response = nullptr;    // View > Frequency Response
};

}  // namespace zqf
