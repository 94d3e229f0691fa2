// The Fo and Q screen's side of design files: the screen as a file, and a file put on the screen
// as a user would type it, then run through Get Results.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "files/design_session.h"
#include "gui/analysis/response_window.h"
#include "gui/files/file_menu_qt.h"
#include "gui/foq/foq_screen.h"
#include "gui/ui/form_style_qt.h"
#include "state/part_profiles.h"

namespace zqf {

// Gives the file menu two callbacks: one gathers the screen into a DesignFile for saving, the
// other loads a file into the screen. Both lambdas capture this and call straight back into the
// screen.
void FoqScreen::attachFileMenu() {
    m_fileMenu = new DesignFileMenu(
        *this, m_shell,
        {[this] { return fileContent(); },
         [this](const DesignFile& f, ScriptedDialogs& d) { return openFile(f, d); }});
}

// The fields are written as they stand now, but the answers and results are those of the last run,
// so the two can differ if fields were edited after Get Results. With no part chosen in the
// globals, ZQF317 is written.
DesignFile FoqScreen::fileContent() const {
    DesignFile f;
    f.part = m_shell.globals().part.value_or(Part::ZQF317);
    f.screen = FileScreen::Foq;
    f.foq = inputs();
    f.answers = m_lastAnswers;
    f.results = resultsOf(m_lastResult, m_shell.globals());
    return f;
}

// The file's part is selected first, so the run below works on that part. Then the fields and the
// error box are set as a user would type them, and Get Results runs through the given dialogs. The
// answers those dialogs recorded are kept, so that a later save writes them back.
StoredResults FoqScreen::openFile(const DesignFile& file, ScriptedDialogs& dialogs) {
    selectPart(m_shell.globals(), file.part);
    const FoqInputs& in = file.foq;
    // Field i takes the FoqInputs member that kFoqTexts[i] points to, so kFoqTexts needs one entry
    // per field, in the order of m_fields.
    for (std::size_t i = 0; i < m_fields.size(); ++i) m_fields[i]->setText(qs(in.*kFoqTexts[i]));
    m_askErrors->setChecked(in.askErrors);
    const FoqResult r = runGetResults(dialogs);
    m_lastAnswers = answersOf(dialogs);
    return resultsOf(r, m_shell.globals());
}

namespace {
// Holds all that restore needs to put the screen back: the fields, the last result, the inputs
// that produced it, the recorded answers, the code lists' rows, the buttons' state, the limits
// text and the file association.
struct KeptFoq : KeptScreen {
    FoqInputs inputs;
    FoqResult result;
    std::optional<FoqInputs> runInputs;
    std::vector<std::optional<std::string>> answers;
    std::array<QStringList, 4> lists;
    bool buttonsEnabled = false;
    QString limits;
    DesignFileMenu::Association file;
};
}  // namespace

std::shared_ptr<const KeptScreen> FoqScreen::keep() const {
    auto k = std::make_shared<KeptFoq>();
    k->inputs = inputs();
    k->result = m_lastResult;
    k->runInputs = m_lastRunInputs;
    k->answers = m_lastAnswers;
    for (std::size_t i = 0; i < m_codeLists.size(); ++i)
        for (int row = 0; row < m_codeLists[i]->count(); ++row)
            k->lists[i] << m_codeLists[i]->item(row)->text();
    // One flag serves both buttons on restore; it is read from the program button only.
    k->buttonsEnabled = m_programButton->isEnabled();
    k->limits = m_limits->text();
    if (m_fileMenu) k->file = m_fileMenu->association();
    return k;
}

// The screen as it was kept, without running Get Results again: the fields may have changed
// since it ran.
void FoqScreen::restore(const KeptScreen& kept) {
    // A snapshot kept by any other screen type is ignored.
    const auto* k = dynamic_cast<const KeptFoq*>(&kept);
    if (!k) return;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(qs(k->inputs.*kFoqTexts[i]));
    m_askErrors->setChecked(k->inputs.askErrors);
    m_lastResult = k->result;
    m_lastRunInputs = k->runInputs;
    m_lastAnswers = k->answers;
    for (std::size_t i = 0; i < m_codeLists.size(); ++i) m_codeLists[i]->addItems(k->lists[i]);
    m_matrixButton->setEnabled(k->buttonsEnabled);
    m_programButton->setEnabled(k->buttonsEnabled);
    m_limits->setText(k->limits);
    // The response window follows only when a run has happened; m_lastRunInputs is empty until
    // then.
    if (m_lastRunInputs)
        m_response->followFoq(*m_lastRunInputs, m_lastResult, m_shell.globals().part);
    if (m_fileMenu) m_fileMenu->restoreAssociation(k->file);
}

}  // namespace zqf
