/*
 * Builds the Qt design screen and connects it to the shared design routines. The constructor lays
 * out the groups on a fixed canvas, sets the tab order and focuses the first type option without
 * choosing it. Choosing a type or response reads the controls into a DesignInputs, lets applyType
 * or applyResponse rewrite it, and writes it back along with the preset's captions and visibility.
 * Get Results runs getResults with a callback that shows partial results, records a design that
 * reached publishing, then shows the outcome. m_rippleChosen and m_selectingRipple keep activation
 * from overriding a ripple already chosen.
 */
#include "design/design_screen.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/response_window.h"
#include "design/filter_diagram_widget.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "files/design_session.h"
#include "files/file_menu_qt.h"
#include "state/globalvariables.h"
#include "ui/form_style_qt.h"

namespace zqf {
namespace {

// Option i stands for kTypes[i]. selectedType reads through this table, and typeChosen maps a type
// back to its option by its distance from LowPass.
constexpr std::array<FilterType, 5> kTypes = {FilterType::LowPass, FilterType::HighPass,
                                              FilterType::BandPass, FilterType::Notch,
                                              FilterType::AllPass};

// The entry is created with parent as its Qt parent, so it is deleted along with the frame. Its
// object name lets it be found by name.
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
    // The base handler gets a copy of the event whose reason is OtherFocusReason, so the Tab
    // reason that triggers select-all never reaches it.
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
    // Created before the groups because runGetResults passes every result to followDesign.
    m_response = new ResponseLink(this);
    canvas()->setFont(sansFont(8.25));
    buildFilterType();
    buildResponse();
    buildFrequencies();
    buildAmplitudes();
    buildResults();
    // Must follow the builds: it reads every widget pointer they set, and if it ran earlier it
    // would chain null pointers.
    setFocusOrder();
    attachFileMenu();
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
        // Options sit 24 px apart from 24 (24, 48, 72, 96, 120), which fits the 152 px frame.
        const int top = 24 + static_cast<int>(i) * 24;
        m_typeOptions[i] = makeOption(frame, QString::fromLatin1(names[i]),
                                      QString::fromLatin1(captions[i]), QRect(14, top, 120, 20));
        const FilterType type = kTypes[i];
        // A click on the option already chosen applies its preset again.
        connect(m_typeOptions[i], &QRadioButton::clicked, this, [this, type] { typeChosen(type); });

        // All five diagrams share one position in the frame; typeChosen shows at most one of them.
        m_images[i] = new FilterDiagramWidget(type, frame);
        m_images[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        m_images[i]->move(168, 22);
        m_images[i]->hide();  // each preset shows its own
    }
}

void DesignScreen::buildResponse() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame5"), QStringLiteral("Response"),
                                 QRect(8, 164, 340, 52));
    m_optButter = makeOption(frame, QStringLiteral("OptButter"), QStringLiteral("Butterworth"),
                             QRect(14, 24, 150, 20));
    // This matches the Butterworth default of DesignInputs.response.
    m_optButter->setChecked(true);
    m_optCheby = makeOption(frame, QStringLiteral("OptCheby"), QStringLiteral("Chebyshev"),
                            QRect(180, 24, 140, 20));
    // clicked, unlike toggled, is not emitted by setChecked, so the forced Butterworth in
    // typeChosen does not re-enter responseChosen.
    connect(m_optButter, &QRadioButton::clicked, this,
            [this] { responseChosen(Response::Butterworth); });
    connect(m_optCheby, &QRadioButton::clicked, this,
            [this] { responseChosen(Response::Chebyshev); });
}

void DesignScreen::buildFrequencies() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame2"),
                                 QStringLiteral("Frequencies (Hz)"), QRect(356, 6, 344, 342));
    // Holds pointers to the member pointers, so one loop can both create each row's widgets and
    // store them where later code reads them.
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
    // The clock row's caption and unit are kept only locally, since nothing changes them later.
    QLabel* label3 = nullptr;
    QLabel* label15 = nullptr;
    const Row rows[] = {
        {&label3, "Label3", "Clock Frequency (Fclk)", &m_txtFclk, "txtFclk", "150000", &label15,
         "Label15"},
        {&m_label4, "Label4", "Stop Frequency (Fs)", &m_txtFs1, "txtFs1", "1500", &m_hz, "Hz"},
        {&m_label5, "Label5", "Pass Frequency  (Fp)", &m_txtFp1, "txtFp1", "2000", &m_label16,
         "Label16"},
        {&m_label6, "Label6", "Pass Frequency2 (Fp2)", &m_txtFp2, "txtFp2", "2500", &m_label13,
         "Label13"},
        {&m_label7, "Label7", "Stop Frequency2 (Fs2)", &m_txtFs2, "txtFs2", "3000", &m_label17,
         "Label17"},
    };
    // Rows are 40 px apart from 30 (30, 70, 110, 150, 190), which leaves room for the check boxes
    // at 238 and 274.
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
    m_checkFp = new QCheckBox(QStringLiteral("Fit to Fp exactly"), frame);
    m_checkFp->setObjectName(QStringLiteral("CheckFp"));
    m_checkFp->setGeometry(12, 238, 320, 22);
    m_checkerror = new QCheckBox(QStringLiteral("Include Switching Capacitor Error"), frame);
    m_checkerror->setObjectName(QStringLiteral("checkerror"));
    m_checkerror->setGeometry(12, 274, 320, 22);
}

void DesignScreen::buildAmplitudes() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame3"),
                                 QStringLiteral("Amplitudes (dB)"), QRect(8, 222, 340, 126));
    m_label2 = makeLabel(frame, QStringLiteral("Label2"),
                         QStringLiteral("Stopband Attenuation (A)"), QRect(12, 26, 170, 18));
    m_txtAtten =
        makeField(frame, QStringLiteral("txtAtten"), QStringLiteral("15"), QRect(196, 24, 80, 22));
    m_label1 = makeLabel(frame, QStringLiteral("Label1"), QStringLiteral("Passband Ripple (R)"),
                         QRect(12, 54, 170, 18));
    m_listRipple = new QListWidget(frame);
    m_listRipple->setObjectName(QStringLiteral("ListRipple"));
    m_listRipple->setGeometry(196, 52, 80, 40);
    // Row i holds kRippleTexts[i]; rippleIndex and selectRipple work with these same row numbers.
    for (std::string_view text : kRippleTexts) m_listRipple->addItem(qs(text));
    // currentRowChanged also fires for selectRipple's own setCurrentRow. The flag keeps that
    // programmatic change from counting as a user choice.
    connect(m_listRipple, &QListWidget::currentRowChanged, this, [this] {
        if (!m_selectingRipple) m_rippleChosen = true;
    });
    // Pressing the row that is already current changes no row, so a press is counted as a choice
    // too.
    connect(m_listRipple, &QListWidget::itemPressed, this, [this] { m_rippleChosen = true; });
    makeLabel(frame, QStringLiteral("Label14"), QStringLiteral("Mode"), QRect(12, 100, 170, 18));
    m_txtMode =
        makeField(frame, QStringLiteral("txtMode"), QStringLiteral("1"), QRect(196, 98, 80, 22));
}

void DesignScreen::buildResults() {
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame6"), QStringLiteral("Results"),
                                 QRect(8, 354, 692, 144));
    m_command1 = new QPushButton(QStringLiteral("Get Results"), frame);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setFont(sansFont(12, true));
    m_command1->setGeometry(10, 20, 146, 34);
    connect(m_command1, &QPushButton::clicked, this, [this] { command1Clicked(); });
    // Pressing Enter in any of these entries clicks Get Results.
    for (QLineEdit* field :
         {m_txtFclk, m_txtFs1, m_txtFp1, m_txtFp2, m_txtFs2, m_txtAtten, m_txtMode})
        pressOnEnter(field, m_command1);

    makeLabel(frame, QStringLiteral("Label8"), QStringLiteral("Number of Poles"),
              QRect(12, 62, 140, 18));
    m_list1 = new PlainFocusField(frame);
    m_list1->setObjectName(QStringLiteral("list1"));
    m_list1->setReadOnly(true);
    m_list1->setGeometry(12, 80, 60, 22);

    m_command2 = new QPushButton(QStringLiteral("Program Chip"), frame);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(10, 110, 146, 26);
    // In this file only showResult touches it, and only to enable it.
    m_command2->setEnabled(false);
    connect(m_command2, &QPushButton::clicked, this,
            [this] { m_shell.open(Screen::Program, this); });

    const std::array<const char*, 4> headings = {"Label9", "Label11", "Label10", "Label12"};
    const std::array<const char*, 4> headingTexts = {"Fo's", "N (Ratio)", "Q's", "N (Q)"};
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        // The columns start at 176, 304, 432 and 560, each 120 px wide, so the last ends at 680
        // inside the 692 px frame.
        const int left = 176 + static_cast<int>(i) * 128;
        makeLabel(frame, QString::fromLatin1(headings[i]), QString::fromLatin1(headingTexts[i]),
                  QRect(left, 20, 120, 16));
        m_lists[i] = new QListWidget(frame);
        // The names run List2 to List5, in the same order as the headings.
        m_lists[i]->setObjectName(QStringLiteral("List%1").arg(i + 2));
        m_lists[i]->setGeometry(left, 38, 120, 98);
    }
}

void DesignScreen::setFocusOrder() {
    QList<QWidget*> order(m_typeOptions.begin(), m_typeOptions.end());
    order << m_optButter << m_optCheby << m_txtFclk << m_txtFs1 << m_txtFp1 << m_txtFp2 << m_txtFs2
          << m_txtAtten << m_listRipple << m_txtMode << m_checkFp << m_checkerror << m_command1
          << m_command2;
    for (QListWidget* list : m_lists) order << list;
    order << m_list1;
    // Each widget is chained to the next, so Tab runs from the five type options through the
    // results and ends at the pole count.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

FilterType DesignScreen::selectedType() const {
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (m_typeOptions[i]->isChecked()) return kTypes[i];
    // This is the case when the screen opens, since no option is checked at first.
    return FilterType::None;
}

DesignInputs DesignScreen::inputs() const {
    DesignInputs in;
    in.type = selectedType();
    in.response = m_optCheby->isChecked() ? Response::Chebyshev : Response::Butterworth;
    in.fclk = m_txtFclk->text().toStdString();
    in.fs1 = m_txtFs1->text().toStdString();
    in.fp1 = m_txtFp1->text().toStdString();
    in.fp2 = m_txtFp2->text().toStdString();
    in.fs2 = m_txtFs2->text().toStdString();
    in.atten = m_txtAtten->text().toStdString();
    in.mode = m_txtMode->text().toStdString();
    const QList<QListWidgetItem*> ripple = m_listRipple->selectedItems();
    // Only the first selected item is used. No selection gives "", which DesignInputs treats as no
    // ripple.
    in.ripple = ripple.isEmpty() ? std::string() : ripple.front()->text().toStdString();
    in.fitFp = m_checkFp->isChecked();
    in.checkerror = m_checkerror->isChecked();
    return in;
}

void DesignScreen::typeChosen(FilterType type) {
    const auto index =
        static_cast<std::size_t>(type) - static_cast<std::size_t>(FilterType::LowPass);
    // Ignores a type outside the five options, and a click that left its option unchecked.
    if (index >= m_typeOptions.size() || !m_typeOptions[index]->isChecked()) return;
    // Set before selectRipple, so the preset's ripple is not replaced by the activation default
    // later.
    m_rippleChosen = true;

    // The texts (fields, forced response, ripple) come from the shared preset rules ...
    DesignInputs in = inputs();
    // Starting from the current controls lets applyType keep whatever its rules leave alone.
    applyType(in, type);
    m_txtFs1->setText(qs(in.fs1));
    m_txtFp1->setText(qs(in.fp1));
    m_txtFp2->setText(qs(in.fp2));
    m_txtFs2->setText(qs(in.fs2));
    m_txtAtten->setText(qs(in.atten));
    m_txtMode->setText(qs(in.mode));
    // Only Butterworth is ever forced; a Chebyshev choice that the preset allows stays as it is.
    if (in.response == Response::Butterworth) m_optButter->setChecked(true);
    if (const auto ripple = rippleIndex(in.ripple)) selectRipple(*ripple);

    // ... and the captions and what is shown from the same table.
    const Preset& p = presetFor(type);
    m_label4->setText(qs(p.label4));
    m_label5->setText(qs(p.label5));
    m_label16->setVisible(p.label16Visible);
    if (p.label6) m_label6->setText(qs(*p.label6));
    if (p.label7) m_label7->setText(qs(*p.label7));
    for (QWidget* w : {static_cast<QWidget*>(m_label6), static_cast<QWidget*>(m_txtFp2),
                       static_cast<QWidget*>(m_label13), static_cast<QWidget*>(m_label7),
                       static_cast<QWidget*>(m_txtFs2), static_cast<QWidget*>(m_label17)})
        w->setVisible(p.rows45Visible);
    for (QWidget* w : {static_cast<QWidget*>(m_label2), static_cast<QWidget*>(m_txtAtten),
                       static_cast<QWidget*>(m_label1), static_cast<QWidget*>(m_listRipple)})
        w->setVisible(p.amplitudesVisible);
    m_txtMode->setEnabled(p.modeEnabled);
    m_checkFp->setVisible(p.fitFpVisible);
    m_optButter->setText(qs(p.butterCaption));
    m_optCheby->setVisible(p.chebyVisible);
    // p.image counts from 1, so an image of 3 shows m_images[2]; any value outside 1 to 5 hides
    // them all.
    for (std::size_t i = 0; i < m_images.size(); ++i)
        m_images[i]->setVisible(static_cast<int>(i) + 1 == p.image);
}

void DesignScreen::responseChosen(Response response) {
    QRadioButton* own = response == Response::Butterworth ? m_optButter : m_optCheby;
    // Reacts only to the option that is now checked.
    if (!own->isChecked()) return;
    m_rippleChosen = true;
    DesignInputs in = inputs();
    // Only the ripple from the rewritten inputs is applied back to the screen.
    applyResponse(in, response);
    if (const auto ripple = rippleIndex(in.ripple)) selectRipple(*ripple);
}

void DesignScreen::selectRipple(int index) {
    // The flag brackets the programmatic change, so the currentRowChanged handler ignores it.
    m_selectingRipple = true;
    m_listRipple->setCurrentRow(index);
    m_listRipple->scrollToItem(m_listRipple->item(index));
    m_selectingRipple = false;
}

void DesignScreen::command1Clicked() {
    // The recorder stands in for the shell's dialogs, so the answers given during this click are
    // kept in m_lastAnswers afterwards.
    AnswerRecorder recorder(m_shell.dialogs());
    runGetResults(recorder);
    m_lastAnswers = recorder.answers();
}

DesignResult DesignScreen::runGetResults(Dialogs& dialogs) {
    // The results go at the start of the click, so no box it shows stands over the last ones.
    m_list1->clear();
    for (QListWidget* list : m_lists) list->clear();
    // Remembers what this click ran with, next to m_lastResult.
    m_lastRunInputs = inputs();
    // The callback lets partial results appear while getResults still has boxes open.
    m_lastResult = zqf::getResults(inputs(), m_members, m_shell.globals(), dialogs,
                                   [this](const DesignResult& sofar) { showResult(sofar); });
    const DesignResult& r = m_lastResult;
    // A design is recorded only once the click reached publishing. r.published tells recordDesign
    // whether the cascade was stored.
    if (r.programChipEnabled)
        recordDesign(m_shell.globals().codeSource, r.published, designName().toStdString(),
                     r.poles);
    showOutcome(r);
    // The response link follows every result, including refused or stopped ones.
    m_response->followDesign(r);
    return r;
}

void DesignScreen::showOutcome(const DesignResult& r) {
    showResult(r);
    // Only a refusal names a field, so a stopped or completed design leaves the focus where it
    // was.
    if (r.refusedField) focusWithTextSelected(fieldOf(*r.refusedField));
}

QLineEdit* DesignScreen::fieldOf(DesignField field) const {
    switch (field) {
        case DesignField::Fclk:
            return m_txtFclk;
        case DesignField::Row2:
            return m_txtFs1;
        case DesignField::Row3:
            return m_txtFp1;
        case DesignField::Row4:
            return m_txtFp2;
        case DesignField::Row5:
            return m_txtFs2;
        case DesignField::Atten:
            return m_txtAtten;
        case DesignField::Mode:
            return m_txtMode;
    }
    // Reached only by a value outside the enumerators; it falls back to the clock field.
    return m_txtFclk;
}

QString DesignScreen::designName() const {
    QString type;
    for (QRadioButton* option : m_typeOptions)
        if (option->isChecked()) type = option->text();
    if (selectedType() == FilterType::AllPass) return type;
    // The name comes from the current captions, which the preset can change, e.g. "Chebyshev
    // Band-Pass". An all-pass design takes no response prefix.
    return (m_optCheby->isChecked() ? m_optCheby : m_optButter)->text() + u' ' + type;
}

void DesignScreen::showResult(const DesignResult& r) {
    m_list1->setText(qs(r.poles));
    const std::array<const std::vector<std::string>*, 4> rows = {&r.fo, &r.nRatio, &r.q, &r.nQ};
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        // Each list is cleared first, because showResult runs again for each partial result and
        // then for the final one.
        m_lists[i]->clear();
        for (const std::string& row : *rows[i]) m_lists[i]->addItem(qs(row));
    }
    m_checkerror->setChecked(r.checkerror);
    if (r.programChipEnabled) m_command2->setEnabled(true);
}

void DesignScreen::activated() {
    // The activation default applies only until the user or a preset has chosen a ripple.
    if (!m_rippleChosen) selectRipple(kRippleOnActivation);
    m_shell.globals().ScreenCode = kScreenDesign;
    // The file menu may be absent, so it is checked before use.
    if (m_fileMenu) m_fileMenu->activated();
}

}  // namespace zqf
