// The design screen's side of design files: the screen as a file, and a file put on the screen
// as a user would choose and type it, then run through Get Results.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "design/presets.h"
#include "files/design_session.h"
#include "gui/analysis/response_window.h"
#include "gui/design/design_screen.h"
#include "gui/files/file_menu_qt.h"
#include "gui/ui/form_style_qt.h"
#include "state/part_profiles.h"

namespace zqf {

void DesignScreen::attachFileMenu() {
    m_fileMenu = new DesignFileMenu(
        *this, m_shell,
        {[this] { return fileContent(); },
         [this](const DesignFile& f, ScriptedDialogs& d) { return openFile(f, d); }});
}

DesignFile DesignScreen::fileContent() const {
    DesignFile f;
    f.part = m_shell.globals().part.value_or(Part::ZQF317);
    f.screen = FileScreen::Design;
    f.design = inputs();
    // Get Results may untick the error box; while the box is as the run left it, the file keeps
    // the tick the run read, so that opening runs the same prompts and leaves the same screen.
    if (m_lastRunInputs && f.design.askErrors == m_lastResult.askErrors)
        f.design.askErrors = m_lastRunInputs->askErrors;
    f.answers = m_lastAnswers;
    f.results = resultsOf(m_lastResult, m_shell.globals());
    return f;
}

StoredResults DesignScreen::openFile(const DesignFile& file, ScriptedDialogs& dialogs) {
    selectPart(m_shell.globals(), file.part);
    putInputs(file.design);
    m_rippleChosen = true;  // activation keeps the file's ripple item

    m_members = {};  // as on a freshly opened screen
    const DesignResult r = runGetResults(dialogs);
    m_lastAnswers = answersOf(dialogs);
    return resultsOf(r, m_shell.globals());
}

namespace {
struct KeptDesign : KeptScreen {
    DesignInputs inputs;
    bool rippleChosen = false;
    DesignMembers members;
    DesignResult result;
    std::optional<DesignInputs> runInputs;
    std::vector<std::optional<std::string>> answers;
    bool programEnabled = false;
    DesignFileMenu::Association file;
};
}  // namespace

std::shared_ptr<const KeptScreen> DesignScreen::keep() const {
    auto k = std::make_shared<KeptDesign>();
    k->inputs = inputs();
    k->rippleChosen = m_rippleChosen;
    k->members = m_members;
    k->result = m_lastResult;
    k->runInputs = m_lastRunInputs;
    k->answers = m_lastAnswers;
    k->programEnabled = m_programButton->isEnabled();
    if (m_fileMenu) k->file = m_fileMenu->association();
    return k;
}

// The screen as it was kept, results as they were, without running Get Results again: the
// entries may have changed since it ran.
void DesignScreen::restore(const KeptScreen& kept) {
    const auto* k = dynamic_cast<const KeptDesign*>(&kept);
    if (!k) return;
    putInputs(k->inputs);
    m_rippleChosen = k->rippleChosen;
    m_members = k->members;
    m_lastResult = k->result;
    m_lastRunInputs = k->runInputs;
    m_lastAnswers = k->answers;
    showResult(m_lastResult);
    m_askErrorsBox->setChecked(k->inputs.askErrors);
    m_programButton->setEnabled(k->programEnabled);
    m_response->followDesign(m_lastResult);
    refreshStale();
    if (m_fileMenu) m_fileMenu->restoreAssociation(k->file);
}

void DesignScreen::putInputs(const DesignInputs& in) {
    // The type first (its preset fills the fields), then the response, then the texts.
    for (std::size_t i = 0; i < m_typeOptions.size(); ++i) {
        const bool chosen = static_cast<std::size_t>(in.type) == i + 1;
        m_typeOptions[i]->setAutoExclusive(false);  // no type at all is a state too
        m_typeOptions[i]->setChecked(chosen);
        m_typeOptions[i]->setAutoExclusive(true);
    }
    if (in.type != FilterType::None) typeChosen(in.type);
    (in.response == Response::Chebyshev ? m_chebyshevOption : m_butterworthOption)
        ->setChecked(true);
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {m_clockField, &in.fclk}, {m_edge1Field, &in.fs1}, {m_edge2Field, &in.fp1},
        {m_edge3Field, &in.fp2},  {m_edge4Field, &in.fs2}, {m_attenuationField, &in.atten},
        {m_modeField, &in.mode}};
    for (const auto& [field, text] : texts) field->setText(qs(*text));
    if (const auto ripple = rippleIndex(in.ripple))
        selectRipple(*ripple);
    else
        m_rippleList->clearSelection();
    m_fitPassBox->setChecked(in.fitFp);
    m_askErrorsBox->setChecked(in.askErrors);
}

}  // namespace zqf
