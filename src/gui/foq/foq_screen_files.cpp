// The Fo and Q screen's side of design files: the screen as a file, and a file put on the screen
// as a user would type it, then run through Get Results.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "files/design_session.h"
#include "gui/files/file_menu_qt.h"
#include "gui/foq/foq_screen.h"
#include "gui/ui/form_style_qt.h"
#include "state/part_profiles.h"

namespace zqf {

void FoqScreen::attachFileMenu() {
    m_fileMenu = new DesignFileMenu(
        *this, m_shell,
        {[this] { return fileContent(); },
         [this](const DesignFile& f, ScriptedDialogs& d) { return openFile(f, d); }});
}

DesignFile FoqScreen::fileContent() const {
    DesignFile f;
    f.part = m_shell.globals().part.value_or(Part::ZQF317);
    f.screen = FileScreen::Foq;
    f.foq = inputs();
    f.answers = m_lastAnswers;
    f.results = resultsOf(m_lastResult, m_shell.globals());
    return f;
}

StoredResults FoqScreen::openFile(const DesignFile& file, ScriptedDialogs& dialogs) {
    selectPart(m_shell.globals(), file.part);
    const FoqInputs& in = file.foq;
    for (std::size_t i = 0; i < m_fields.size(); ++i) m_fields[i]->setText(qs(in.*kFoqTexts[i]));
    m_askErrors->setChecked(in.askErrors);
    const FoqResult r = runGetResults(dialogs);
    m_lastAnswers = answersOf(dialogs);
    return resultsOf(r, m_shell.globals());
}

}  // namespace zqf
