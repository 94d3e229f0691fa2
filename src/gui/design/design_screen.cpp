/*
 * Builds and runs the filter design screen. The constructor lays out five groups on the canvas and
 * wires every entry, option and ripple change to refreshStale, which greys the results and shows a
 * warning line once the entries differ from those of the last Get Results. A type or response
 * click fills the entries from the shared preset rules. Get Results gathers inputs(), runs
 * getResults with a callback that shows partial results, records a designed result in the globals,
 * and updates the response link. Program Chip records staleness and asks the shell for the
 * programming screen.
 */
#include "gui/design/design_screen.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "design/get_results.h"
#include "design/presets.h"
#include "files/design_session.h"
#include "gui/analysis/response_window.h"
#include "gui/design/filter_diagram_widget.h"
#include "gui/files/file_menu_qt.h"
#include "gui/ui/form_style_qt.h"
#include "state/globalvariables.h"

namespace zqf {
namespace {

// Sets the order of the type options, their names and their diagrams. typeChosen also assumes
// these values run consecutively from LowPass, because it subtracts LowPass to find an option.
constexpr std::array<FilterType, 5> kTypes = {FilterType::LowPass, FilterType::HighPass,
                                              FilterType::BandPass, FilterType::Notch,
                                              FilterType::AllPass};

// Entries made here select their whole text on focus; the pole count uses PlainFocusField instead.
QLineEdit* makeField(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    selectOnFocus(field);
    return field;
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption,
                         QRect geometry) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setGeometry(geometry);
    return option;
}

// The pole count is read-only and keeps its caret where it was when it gets the focus; Qt
// would otherwise select the whole entry when it is reached with Tab.
class PlainFocusField : public QLineEdit {
   public:
    using QLineEdit::QLineEdit;

   protected:
    // Only the focus reason is replaced, so the event stays a focus-in and the focus still
    // arrives.
    void focusInEvent(QFocusEvent* e) override {
        QFocusEvent plain(e->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
    }
};

}  // namespace

// Layout in pixels of the 708 x 504 canvas: the type, response and amplitude groups on the
// left, the frequencies on the right, the results across the bottom.
DesignScreen::DesignScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("Formcalcdig"), QStringLiteral("Filter Parameters"), 10740,
                 8310) {
    addStandardMenus({});
    // Created before anything else so that every later call to refreshStale or followDesign finds
    // it.
    m_response = new ResponseLink(this);
    canvas()->setFont(sansFont(8.25));
    buildFilterType();
    buildResponse();
    buildFrequencies();
    buildAmplitudes();
    buildResults();
    // Runs after every build step, because the order lists widgets from all five groups.
    setFocusOrder();
    attachFileMenu();
    // Every change to an entry may leave the rows behind it.
    for (QLineEdit* field : {m_clockField, m_edge1Field, m_edge2Field, m_edge3Field, m_edge4Field,
                             m_attenuationField, m_modeField})
        connect(field, &QLineEdit::textChanged, this, &DesignScreen::refreshStale);
    // findChildren searches the groups as well, so this covers the type and response options and
    // both check boxes. Connecting after the build keeps the setChecked on Butterworth from
    // reaching refreshStale.
    for (QAbstractButton* b : canvas()->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::toggled, this, &DesignScreen::refreshStale);
    // Ripple selection counts too, because inputs() reads the selected ripple text.
    connect(m_rippleList, &QListWidget::itemSelectionChanged, this, &DesignScreen::refreshStale);
    // No type is selected when the screen opens; the first option only takes the focus.
    m_typeOptions[0]->setFocus();
}

void DesignScreen::buildFilterType() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame1"), QStringLiteral("Filter Type"),
                                 QRect(8, 6, 340, 152));
    const std::array<const char*, 5> names = {"OptLP", "OptHP", "OptBP", "OptN", "OptAP"};
    const std::array<const char*, 5> captions = {"Low-Pass", "High-Pass", "Band-Pass", "Notch",
                                                 "All-pass"};
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        // Options sit 24 pixels apart starting at 24, so the fifth, All-pass, is at 120.
        const int top = 24 + static_cast<int>(i) * 24;
        m_typeOptions[i] = makeOption(frame, QString::fromLatin1(names[i]),
                                      QString::fromLatin1(captions[i]), QRect(14, top, 120, 20));
        const FilterType type = kTypes[i];
        // A click on the option already chosen applies its preset again.
        connect(m_typeOptions[i], &QRadioButton::clicked, this, [this, type] { typeChosen(type); });

        // All five diagrams are stacked at one point and hidden; typeChosen shows the one whose
        // number, 1 to 5, equals the preset's image.
        m_images[i] = new FilterDiagramWidget(type, frame);
        m_images[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        m_images[i]->move(168, 22);
        m_images[i]->hide();  // each preset shows its own
    }
}

void DesignScreen::buildResponse() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame5"), QStringLiteral("Response"),
                                 QRect(8, 164, 340, 52));
    m_butterworthOption = makeOption(frame, QStringLiteral("OptButter"),
                                     QStringLiteral("Butterworth"), QRect(14, 24, 150, 20));
    // Butterworth starts checked, so inputs() reports Butterworth until a click or a preset
    // changes it.
    m_butterworthOption->setChecked(true);
    m_chebyshevOption = makeOption(frame, QStringLiteral("OptCheby"), QStringLiteral("Chebyshev"),
                                   QRect(180, 24, 140, 20));
    // clicked rather than toggled, so the response rules run only on a click; the option that the
    // group unchecks raises nothing here.
    connect(m_butterworthOption, &QRadioButton::clicked, this,
            [this] { responseChosen(Response::Butterworth); });
    connect(m_chebyshevOption, &QRadioButton::clicked, this,
            [this] { responseChosen(Response::Chebyshev); });
}

void DesignScreen::buildFrequencies() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame2"),
                                 QStringLiteral("Frequencies (Hz)"), QRect(356, 6, 344, 342));
    struct Row {
        QLabel** caption;
        const char* captionName;
        const char* captionText;
        QLineEdit** field;
        const char* fieldName;
        const char* fieldText;
        QLabel** unit;
        const char* unitName;
    };
    QLabel* label3 = nullptr;
    QLabel* label15 = nullptr;
    // Each row fills three members through pointers. The clock row's caption and unit go to locals
    // because nothing changes them later. Every unit label reads Hz, whatever its object name.
    const Row rows[] = {
        {&label3, "Label3", "Clock Frequency (Fclk)", &m_clockField, "txtFclk", "150000", &label15,
         "Label15"},
        {&m_edge1Label, "Label4", "Stop Frequency (Fs)", &m_edge1Field, "txtFs1", "1500",
         &m_edge1Unit, "Hz"},
        {&m_edge2Label, "Label5", "Pass Frequency  (Fp)", &m_edge2Field, "txtFp1", "2000",
         &m_edge2Unit, "Label16"},
        {&m_edge3Label, "Label6", "Pass Frequency2 (Fp2)", &m_edge3Field, "txtFp2", "2500",
         &m_edge3Unit, "Label13"},
        {&m_edge4Label, "Label7", "Stop Frequency2 (Fs2)", &m_edge4Field, "txtFs2", "3000",
         &m_edge4Unit, "Label17"},
    };
    // Rows start 30 pixels down and step by 40, so the fifth field is at 190, above the check
    // boxes at 238 and 274.
    int top = 30;
    for (const Row& r : rows) {
        *r.caption = makeLabel(frame, QString::fromLatin1(r.captionName),
                               QString::fromLatin1(r.captionText), QRect(12, top + 2, 184, 18));
        *r.field = makeField(frame, QString::fromLatin1(r.fieldName),
                             QString::fromLatin1(r.fieldText), QRect(200, top, 96, 22));
        *r.unit = makeLabel(frame, QString::fromLatin1(r.unitName), QStringLiteral("Hz"),
                            QRect(302, top + 2, 30, 18));
        top += 40;
    }
    m_fitPassBox = new QCheckBox(QStringLiteral("Fit to Fp exactly"), frame);
    m_fitPassBox->setObjectName(QStringLiteral("CheckFp"));
    m_fitPassBox->setGeometry(12, 238, 320, 22);
    m_askErrorsBox = new QCheckBox(QStringLiteral("Include Switching Capacitor Error"), frame);
    m_askErrorsBox->setObjectName(QStringLiteral("checkerror"));
    m_askErrorsBox->setGeometry(12, 274, 320, 22);
}

void DesignScreen::buildAmplitudes() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame3"),
                                 QStringLiteral("Amplitudes (dB)"), QRect(8, 222, 340, 126));
    m_attenuationLabel =
        makeLabel(frame, QStringLiteral("Label2"), QStringLiteral("Stopband Attenuation (A)"),
                  QRect(12, 26, 170, 18));
    m_attenuationField =
        makeField(frame, QStringLiteral("txtAtten"), QStringLiteral("15"), QRect(196, 24, 80, 22));
    m_rippleLabel = makeLabel(frame, QStringLiteral("Label1"),
                              QStringLiteral("Passband Ripple (R)"), QRect(12, 54, 170, 18));
    m_rippleList = new QListWidget(frame);
    m_rippleList->setObjectName(QStringLiteral("ListRipple"));
    m_rippleList->setGeometry(196, 52, 80, 40);
    for (std::string_view text : kRippleTexts) m_rippleList->addItem(qs(text));
    // A row change counts as the user's ripple choice unless selectRipple caused it. A press
    // counts even on the current row, where currentRowChanged stays silent.
    connect(m_rippleList, &QListWidget::currentRowChanged, this, [this] {
        if (!m_selectingRipple) m_rippleChosen = true;
    });
    connect(m_rippleList, &QListWidget::itemPressed, this, [this] { m_rippleChosen = true; });
    makeLabel(frame, QStringLiteral("Label14"), QStringLiteral("Mode"), QRect(12, 100, 170, 18));
    m_modeField =
        makeField(frame, QStringLiteral("txtMode"), QStringLiteral("1"), QRect(196, 98, 80, 22));
}

void DesignScreen::buildResults() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame6"), QStringLiteral("Results"),
                                 QRect(8, 354, 692, 144));
    m_getResultsButton = new QPushButton(QStringLiteral("Get Results"), frame);
    m_getResultsButton->setObjectName(QStringLiteral("Command1"));
    m_getResultsButton->setFont(sansFont(12, true));
    m_getResultsButton->setGeometry(10, 20, 146, 34);
    connect(m_getResultsButton, &QPushButton::clicked, this, [this] { getResultsClicked(); });
    // Enter in any entry presses Get Results, so this wiring needs the button to exist first.
    for (QLineEdit* field : {m_clockField, m_edge1Field, m_edge2Field, m_edge3Field, m_edge4Field,
                             m_attenuationField, m_modeField})
        pressOnEnter(field, m_getResultsButton);

    makeLabel(frame, QStringLiteral("Label8"), QStringLiteral("Number of Poles"),
              QRect(12, 62, 140, 18));
    m_poleCountField = new PlainFocusField(frame);
    m_poleCountField->setObjectName(QStringLiteral("list1"));
    m_poleCountField->setReadOnly(true);
    m_poleCountField->setGeometry(12, 80, 60, 22);

    m_programButton = new QPushButton(QStringLiteral("Program Chip"), frame);
    m_programButton->setObjectName(QStringLiteral("Command2"));
    m_programButton->setGeometry(10, 110, 146, 26);
    // Starts disabled; showResult only ever enables it, once a result is designed.
    m_programButton->setEnabled(false);
    connect(m_programButton, &QPushButton::clicked, this, &DesignScreen::programChipClicked);

    // The four lists sit 128 pixels apart from 176 and hold Fo's, N (Ratio), Q's and N (Q), in the
    // order showResult fills them; their object names run List2 to List5.
    const std::array<const char*, 4> headings = {"Label9", "Label11", "Label10", "Label12"};
    const std::array<const char*, 4> headingTexts = {"Fo's", "N (Ratio)", "Q's", "N (Q)"};
    for (std::size_t i = 0; i < m_codeLists.size(); ++i) {
        const int left = 176 + static_cast<int>(i) * 128;
        makeLabel(frame, QString::fromLatin1(headings[i]), QString::fromLatin1(headingTexts[i]),
                  QRect(left, 20, 120, 16));
        m_codeLists[i] = new QListWidget(frame);
        m_codeLists[i]->setObjectName(QStringLiteral("List%1").arg(i + 2));
        m_codeLists[i]->setGeometry(left, 38, 120, 98);
    }

    // Dark red and hidden until refreshStale finds the results stale.
    m_staleLine = makeLabel(canvas(), QStringLiteral("lblStale"), qs(inputsChangedLine()),
                            QRect(8, 502, 692, 18), sansFont(8.25, true));
    QPalette p = m_staleLine->palette();
    p.setColor(QPalette::WindowText, QColor(150, 0, 0));
    m_staleLine->setPalette(p);
    m_staleLine->hide();

    m_warnings = new QPlainTextEdit(canvas());
    m_warnings->setObjectName(QStringLiteral("txtWarnings"));
    m_warnings->setReadOnly(true);
    m_warnings->setGeometry(8, 522, 692, 76);
    m_warnings->setPlaceholderText(
        QStringLiteral("The limit warnings of Get Results are said here."));
}

void DesignScreen::setFocusOrder() {
    // Tab goes through types, response, entries, ripple, mode, boxes, the two buttons and the four
    // lists, and ends at the pole count, although that field sits above Program Chip on screen.
    QList<QWidget*> order(m_typeOptions.begin(), m_typeOptions.end());
    order << m_butterworthOption << m_chebyshevOption << m_clockField << m_edge1Field
          << m_edge2Field << m_edge3Field << m_edge4Field << m_attenuationField << m_rippleList
          << m_modeField << m_fitPassBox << m_askErrorsBox << m_getResultsButton << m_programButton;
    for (QListWidget* list : m_codeLists) order << list;
    order << m_poleCountField;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Returns None when no option is checked, as when the screen has just opened.
FilterType DesignScreen::selectedType() const {
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (m_typeOptions[i]->isChecked()) return kTypes[i];
    return FilterType::None;
}

// Collects every entry as raw text, with an empty ripple when no row is selected; resultsStale
// compares two of these.
DesignInputs DesignScreen::inputs() const {
    DesignInputs in;
    in.type = selectedType();
    in.response = m_chebyshevOption->isChecked() ? Response::Chebyshev : Response::Butterworth;
    in.fclk = m_clockField->text().toStdString();
    in.fs1 = m_edge1Field->text().toStdString();
    in.fp1 = m_edge2Field->text().toStdString();
    in.fp2 = m_edge3Field->text().toStdString();
    in.fs2 = m_edge4Field->text().toStdString();
    in.atten = m_attenuationField->text().toStdString();
    in.mode = m_modeField->text().toStdString();
    const QList<QListWidgetItem*> ripple = m_rippleList->selectedItems();
    in.ripple = ripple.isEmpty() ? std::string() : ripple.front()->text().toStdString();
    in.fitFp = m_fitPassBox->isChecked();
    in.askErrors = m_askErrorsBox->isChecked();
    return in;
}

void DesignScreen::typeChosen(FilterType type) {
    // With LowPass first, High-Pass gives index 1. A value outside the five, including one below
    // LowPass that wraps the unsigned subtraction, fails the bound and returns early.
    const auto index =
        static_cast<std::size_t>(type) - static_cast<std::size_t>(FilterType::LowPass);
    if (index >= m_typeOptions.size() || !m_typeOptions[index]->isChecked()) return;
    // Choosing a type counts as a ripple choice, so activated no longer resets the ripple.
    m_rippleChosen = true;

    // The texts (fields, forced response, ripple) come from the shared preset rules ...
    DesignInputs in = inputs();
    // applyType rewrites the copy in place. Only the edges, attenuation, mode, response and ripple
    // are copied back, and the response only when it becomes Butterworth.
    applyType(in, type);
    m_edge1Field->setText(qs(in.fs1));
    m_edge2Field->setText(qs(in.fp1));
    m_edge3Field->setText(qs(in.fp2));
    m_edge4Field->setText(qs(in.fs2));
    m_attenuationField->setText(qs(in.atten));
    m_modeField->setText(qs(in.mode));
    if (in.response == Response::Butterworth) m_butterworthOption->setChecked(true);
    // When rippleIndex finds no row, the selection is left as it was.
    if (const auto ripple = rippleIndex(in.ripple)) selectRipple(*ripple);

    // ... and the captions and what is shown from the same table.
    const Preset& p = presetFor(type);
    m_edge1Label->setText(qs(p.edge1Caption));
    m_edge2Label->setText(qs(p.edge2Caption));
    m_edge2Unit->setVisible(p.edge2UnitVisible);
    if (p.edge3Caption) m_edge3Label->setText(qs(*p.edge3Caption));
    if (p.edge4Caption) m_edge4Label->setText(qs(*p.edge4Caption));
    // Rows 4 and 5 are shown or hidden together, each with its caption, entry and unit.
    for (QWidget* w : {static_cast<QWidget*>(m_edge3Label), static_cast<QWidget*>(m_edge3Field),
                       static_cast<QWidget*>(m_edge3Unit), static_cast<QWidget*>(m_edge4Label),
                       static_cast<QWidget*>(m_edge4Field), static_cast<QWidget*>(m_edge4Unit)})
        w->setVisible(p.rows45Visible);
    for (QWidget* w :
         {static_cast<QWidget*>(m_attenuationLabel), static_cast<QWidget*>(m_attenuationField),
          static_cast<QWidget*>(m_rippleLabel), static_cast<QWidget*>(m_rippleList)})
        w->setVisible(p.amplitudesVisible);
    m_modeField->setEnabled(p.modeEnabled);
    m_fitPassBox->setVisible(p.fitFpVisible);
    m_butterworthOption->setText(qs(p.butterCaption));
    m_chebyshevOption->setVisible(p.chebyVisible);
    // Shows only the diagram whose 1-based number equals p.image, so an image of 0 hides all five.
    for (std::size_t i = 0; i < m_images.size(); ++i)
        m_images[i]->setVisible(static_cast<int>(i) + 1 == p.image);
}

void DesignScreen::responseChosen(Response response) {
    // Acts only for the option now checked. Of what applyResponse changes, only the ripple is
    // used; the rest of the copy is dropped.
    QRadioButton* own = response == Response::Butterworth ? m_butterworthOption : m_chebyshevOption;
    if (!own->isChecked()) return;
    m_rippleChosen = true;
    DesignInputs in = inputs();
    applyResponse(in, response);
    if (const auto ripple = rippleIndex(in.ripple)) selectRipple(*ripple);
}

// The flag brackets the row change so that currentRowChanged does not count it as the user's
// choice.
void DesignScreen::selectRipple(int index) {
    m_selectingRipple = true;
    m_rippleList->setCurrentRow(index);
    m_rippleList->scrollToItem(m_rippleList->item(index));
    m_selectingRipple = false;
}

void DesignScreen::getResultsClicked() {
    // Runs Get Results with a recorder wrapped around the shell's dialogs, then keeps the answers
    // it recorded.
    AnswerRecorder recorder(m_shell.dialogs());
    runGetResults(recorder);
    m_lastAnswers = recorder.answers();
}

DesignResult DesignScreen::runGetResults(Dialogs& dialogs) {
    // The results go at the start of the click, so no box it shows stands over the last ones.
    m_poleCountField->clear();
    for (QListWidget* list : m_codeLists) list->clear();
    // Saved before the run. The callback's showResult may check the errors box during the run,
    // which is why resultsStale swaps in the result's askErrors.
    m_lastRunInputs = inputs();
    // Keeps refreshStale idle while the callback repaints partial results, whose check-box change
    // would otherwise fire toggled.
    m_running = true;
    m_lastResult = zqf::getResults(inputs(), m_members, m_shell.globals(), dialogs,
                                   [this](const DesignResult& sofar) { showResult(sofar); });
    m_running = false;
    const DesignResult& r = m_lastResult;
    // Records only a result that is designed, under a name such as "Chebyshev Low-Pass" from
    // designName.
    if (designed(r))
        recordDesign(m_shell.globals().codeSource, r.published, designName().toStdString(),
                     r.poles);
    // Repaints the final result over any partial one and focuses a refused entry.
    showOutcome(r);
    m_response->followDesign(r);
    // Runs once now that m_running is off, because changes made during the run were ignored.
    refreshStale();
    return r;
}

bool DesignScreen::resultsStale() const {
    // Nothing is stale before the first run, or when the last run left no poles and no Fo rows, so
    // an empty result never greys anything.
    if (!m_lastRunInputs || (m_lastResult.poles.empty() && m_lastResult.fo.empty())) return false;
    DesignInputs ran = *m_lastRunInputs;
    // A box that the run itself ticked therefore does not count as the user's change.
    ran.askErrors = m_lastResult.askErrors;  // the box as the click left it
    return !(ran == inputs());
}

// While stale, greys the four lists, the pole count and the warnings; otherwise they take the
// screen's own text colour.
void DesignScreen::refreshStale() {
    if (m_running) return;
    const bool stale = resultsStale();
    m_staleLine->setVisible(stale);
    for (QWidget* w :
         {static_cast<QWidget*>(m_codeLists[0]), static_cast<QWidget*>(m_codeLists[1]),
          static_cast<QWidget*>(m_codeLists[2]), static_cast<QWidget*>(m_codeLists[3]),
          static_cast<QWidget*>(m_poleCountField), static_cast<QWidget*>(m_warnings)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Text, stale ? QColor(Qt::gray) : palette().color(QPalette::Text));
        w->setPalette(p);
    }
    m_response->setStale(stale);
}

void DesignScreen::programChipClicked() {
    // The programming screen says so when the codes' design has changed since its results.
    m_shell.globals().codeSource.inputsChanged = m_lastResult.published && resultsStale();
    m_shell.open(Screen::Program, this);
}

void DesignScreen::showOutcome(const DesignResult& r) {
    showResult(r);
    // The refused entry gets the focus with its text selected, ready to be typed over.
    if (r.refusedField) focusWithTextSelected(fieldOf(*r.refusedField));
}

QLineEdit* DesignScreen::fieldOf(DesignField field) const {
    switch (field) {
        case DesignField::Fclk:
            return m_clockField;
        case DesignField::Row2:
            return m_edge1Field;
        case DesignField::Row3:
            return m_edge2Field;
        case DesignField::Row4:
            return m_edge3Field;
        case DesignField::Row5:
            return m_edge4Field;
        case DesignField::Atten:
            return m_attenuationField;
        case DesignField::Mode:
            return m_modeField;
    }
    // Reached only for a value outside the seven cases, where it falls back to the clock field.
    return m_clockField;
}

QString DesignScreen::designName() const {
    QString type;
    // Takes the caption of the checked type. An All-pass design is named by that caption alone;
    // any other type is prefixed by the checked response's caption, for example "Butterworth
    // Low-Pass".
    for (QRadioButton* option : m_typeOptions)
        if (option->isChecked()) type = option->text();
    if (selectedType() == FilterType::AllPass) return type;
    return (m_chebyshevOption->isChecked() ? m_chebyshevOption : m_butterworthOption)->text() +
           u' ' + type;
}

void DesignScreen::showResult(const DesignResult& r) {
    // Each list is cleared and refilled, so a partial result shown earlier is replaced rather than
    // added to.
    m_poleCountField->setText(qs(r.poles));
    const std::array<const std::vector<std::string>*, 4> rows = {&r.fo, &r.nRatio, &r.q, &r.nQ};
    for (std::size_t i = 0; i < m_codeLists.size(); ++i) {
        m_codeLists[i]->clear();
        for (const std::string& row : *rows[i]) m_codeLists[i]->addItem(qs(row));
    }
    // The errors box mirrors the result's askErrors, whatever the user had set before the click.
    m_askErrorsBox->setChecked(r.askErrors);
    if (designed(r)) m_programButton->setEnabled(true);
    QStringList lines;
    for (const LimitWarning& w : r.warnings) lines << qs(w.text);
    m_warnings->setPlainText(lines.join(u'\n'));
}

bool DesignScreen::designed(const DesignResult& r) const {
    // With no filter type chosen the click computed nothing, so there is nothing to program.
    return r.programChipEnabled && selectedType() != FilterType::None;
}

void DesignScreen::activated() {
    // Until the user or a preset has chosen a ripple, each activation selects kRippleOnActivation;
    // after that, the choice is kept.
    if (!m_rippleChosen) selectRipple(kRippleOnActivation);
    m_shell.globals().ScreenCode = kScreenDesign;
    if (m_fileMenu) m_fileMenu->activated();
}

}  // namespace zqf
