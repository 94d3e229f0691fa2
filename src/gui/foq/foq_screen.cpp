/*
 * Builds the "Fo and Q Solutions" screen from widgets placed in twips: an input frame with eight
 * fields and the error check box, and a Results frame with Get Results, four one-row code lists
 * and the buttons to the matrix and programming screens. Get Results reads the fields into
 * FoqInputs, runs getFoqResults on the shared globals with a dialogs object, then shows the codes
 * and either the run's warnings or a part-limit note. A click records the answers given to its
 * prompts; design files and the response view's clock suggestion reuse them, the latter by
 * refilling fields and replaying a click with scripted prompt answers.
 */
#include "gui/foq/foq_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "files/design_session.h"
#include "gui/analysis/prompt_answerer_qt.h"
#include "gui/analysis/response_window.h"
#include "gui/files/file_menu_qt.h"
#include "gui/foq/text_fit_qt.h"
#include "gui/ui/form_style_qt.h"
#include "state/globalvariables.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// Both filters' field rows: name, label, default text, whether "Hz" follows.
struct FieldRow {
    const char* name;
    const char* label;
    const char* text;
    bool hz;
};
// Rows are in field order: buildInputs puts kRowsA at m_fields 0 to 3 and kRowsB at 4 to 7, which
// inputs reads through kFoqTexts.
constexpr std::array<FieldRow, 4> kRowsA = {{{"txtMA", "Mode A = ", "1", false},
                                             {"txtFoa", "Center Freq A = ", "3000", true},
                                             {"txtFclka", "Clock Freq A =", "400000", true},
                                             {"txtQa", "Q for A =", "1.307", false}}};
constexpr std::array<FieldRow, 4> kRowsB = {{{"txtMB", "Mode B= ", "1", false},
                                             {"txtFob", "Center Freq  B = ", "3000", true},
                                             {"txtFclkb", "Clock Freq B =", "400000", true},
                                             {"txtQb", "Q for B =", "0.541", false}}};
// Row tops in twips, shared by both filters so their rows line up.
constexpr std::array<int, 4> kRowTops = {2040, 2400, 2760, 3120};

// A one-row list box holding at most one code.
QListWidget* makeCodeList(QWidget* parent, const QString& name, QRect geometry) {
    // Scroll bars are off because the box shows one row.
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(sansFont(12, true));
    button->setGeometry(geometry);
    // Leaves 10 pixels of the width for the button's edges.
    shrinkFontToFit(button, {caption}, geometry.width() - 10);
    return button;
}

}  // namespace

FoqScreen::FoqScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("FormsimpleN"), QStringLiteral("Fo and Q Solutions"), 10710,
                 8280) {
    // Builds the File menu (mnufile) with its exit entry that later entries go above.
    addStandardMenus(
        {QStringLiteral("mnufile"), QStringLiteral("mnexit"), QStringLiteral("E&xit")});
    m_response = new ResponseLink(this);
    // The frequency response view's "Use this clock" arrives here.
    m_response->useFoqClock = [this](FoqFilter filter, const ClockCandidate& c, bool compensate) {
        useSuggestedClock(filter, c, compensate);
    };
    canvas()->setFont(sansFont(8.25));
    buildInputs();
    buildResults();
    setFocusOrder();
    // Enter in any field presses Get Results; buildResults must already have made that button.
    for (QLineEdit* field : m_fields) pressOnEnter(field, m_getResultsButton);
    // Below the Results frame and its border.
    m_limits = makeLabel(canvas(), QStringLiteral("lblLimits"), QString(),
                         twipsRect(630, 7680, 9420, 480));
    m_limits->setWordWrap(true);
    m_limits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attachFileMenu();
    // Focus starts in txtMA.
    m_fields[0]->setFocus();
}

void FoqScreen::buildInputs() {
    const QRect frameRect = twipsRect(630, 600, 9420, 3735);
    QGroupBox* frame = makeFrame(canvas(), QStringLiteral("Frame1"), QString(), frameRect);
    addFrameBorder(frameRect);

    QLabel* title =
        makeLabel(frame, QStringLiteral("Label12"), QStringLiteral("Fo and Q Solutions"),
                  twipsRect(2400, 240, 4695, 615), sansFont(24, true));
    title->setAlignment(Qt::AlignCenter);
    // The font shrinks until the title fits the label's width.
    shrinkFontToFit(title, {title->text()}, title->width());
    QLabel* hint =
        makeLabel(frame, QStringLiteral("Label1"),
                  QStringLiteral("Enter desired parameters below.  All fields are required."),
                  twipsRect(1080, 840, 7215, 495), sansFont(13.5));
    shrinkFontToFit(hint, {hint->text()}, hint->width());
    m_askErrors = new QCheckBox(
        QStringLiteral("Calculate Error due to Switching Capacitors in Results."), frame);
    m_askErrors->setObjectName(QStringLiteral("CheckError"));
    m_askErrors->setGeometry(twipsRect(1080, 1200, 4575, 195));
    shrinkFontToFit(m_askErrors, {m_askErrors->text()}, m_askErrors->width() - 22);
    // The platform's check mark is taller than the 13 pixels the layout gives it; the box
    // grows downwards, into free space, so the mark is not cut off.
    m_askErrors->resize(m_askErrors->width(),
                        std::max(m_askErrors->height(), m_askErrors->sizeHint().height()));
    makeLabel(frame, QStringLiteral("Label2"), QStringLiteral("Filter A"),
              twipsRect(1800, 1560, 1455, 375), sansFont(13.5, true));
    makeLabel(frame, QStringLiteral("Label3"), QStringLiteral("Filter B"),
              twipsRect(5760, 1560, 1455, 375), sansFont(13.5, true));

    // Each label stands just left of its field; "Hz" follows the frequency fields. Their names
    // go on from Label4, past the title's Label12.
    int labelNumber = 4;
    const auto nextLabelName = [&labelNumber] {
        // Label12 is the title's name, so the counter steps over it.
        if (labelNumber == 12) ++labelNumber;
        return QStringLiteral("Label%1").arg(labelNumber++);
    };
    const auto addRows = [&](const std::array<FieldRow, 4>& rows, int fieldLeft,
                             std::size_t first) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const FieldRow& r = rows[i];
            const int top = kRowTops[i];
            // The label ends 60 twips left of its field and starts 30 twips lower, so its 255-twip
            // height ends level with the 285-twip field.
            QLabel* label = makeLabel(frame, nextLabelName(), QString::fromLatin1(r.label),
                                      twipsRect(fieldLeft - 2040, top + 30, 1980, 255));
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto* field = new QLineEdit(QString::fromLatin1(r.text), frame);
            field->setObjectName(QString::fromLatin1(r.name));
            field->setGeometry(twipsRect(fieldLeft, top, 855, 285));
            selectOnFocus(field);
            m_fields[first + i] = field;
            if (r.hz)
                makeLabel(frame, nextLabelName(), QStringLiteral("Hz"),
                          twipsRect(fieldLeft + 915, top + 30, 400, 255));
        }
    };
    addRows(kRowsA, 2520, 0);
    addRows(kRowsB, 6360, 4);
}

void FoqScreen::buildResults() {
    const QRect frameRect = twipsRect(630, 5160, 9420, 2415);
    QGroupBox* frame =
        makeFrame(canvas(), QStringLiteral("Frame2"), QStringLiteral("Results"), frameRect);
    addFrameBorder(frameRect);

    // Get Results sits at the frame's top-left corner.
    m_getResultsButton = makeButton(frame, QStringLiteral("Command3"),
                                    QStringLiteral("Get Results"), twipsRect(0, 0, 1695, 375));
    connect(m_getResultsButton, &QPushButton::clicked, this, [this] { getResultsClicked(); });

    // Columns 2520 and 6480 are filters A and B, rows 600 and 960 are the ratio N and the Q N,
    // giving the order A ratio, A Q, B ratio, B Q that m_codeLists and r.lists share.
    const std::array<std::pair<int, int>, 4> places = {
        {{2520, 600}, {2520, 960}, {6480, 600}, {6480, 960}}};
    for (std::size_t i = 0; i < m_codeLists.size(); ++i) {
        const auto [left, top] = places[i];
        m_codeLists[i] = makeCodeList(frame, QStringLiteral("List%1").arg(i + 1),
                                      twipsRect(left, top, 855, 255));
        // Even indexes are the ratio lists; the labels are Label20 to Label23.
        QLabel* label = makeLabel(
            frame, QStringLiteral("Label%1").arg(20 + i),
            i % 2 == 0 ? QStringLiteral("N for the Ratio =") : QStringLiteral("N for Q ="),
            twipsRect(left - 2040, top, 1980, 255));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    m_matrixButton =
        makeButton(frame, QStringLiteral("Command1"), QStringLiteral("View Program Matrix"),
                   twipsRect(1320, 1560, 2775, 375));
    m_programButton = makeButton(frame, QStringLiteral("Command2"), QStringLiteral("Program Chip"),
                                 twipsRect(5400, 1560, 2775, 375));
    // Both stay disabled until a run is solved.
    m_matrixButton->setEnabled(false);
    m_programButton->setEnabled(false);
    connect(m_matrixButton, &QPushButton::clicked, this,
            [this] { m_shell.open(Screen::Matrix, this); });
    connect(m_programButton, &QPushButton::clicked, this,
            [this] { m_shell.open(Screen::Program, this); });
}

// Lines 5 pixels wide in the button-face colour around a frame.
void FoqScreen::addFrameBorder(const QRect& f) {
    // Top and bottom bars are 2w wider than the frame, so they also cover the corners; the side
    // bars span only the frame's height, and bottom() + 1 is the first row below it.
    constexpr int w = 5;
    const std::array<QRect, 4> sides = {QRect(f.left() - w, f.top() - w, f.width() + 2 * w, w),
                                        QRect(f.left() - w, f.bottom() + 1, f.width() + 2 * w, w),
                                        QRect(f.left() - w, f.top(), w, f.height()),
                                        QRect(f.right() + 1, f.top(), w, f.height())};
    for (const QRect& side : sides) {
        auto* line = new QFrame(canvas());
        // The counter runs across both frames: Frame1 gets Line1 to Line4, Frame2 Line5 to Line8.
        line->setObjectName(QStringLiteral("Line%1").arg(++m_borderLineCount));
        line->setGeometry(side);
        QPalette p = line->palette();
        // The line's Window colour is set to the Button colour, and autofill paints it as a solid
        // bar.
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        line->setPalette(p);
        line->setAutoFillBackground(true);
    }
}

void FoqScreen::setFocusOrder() {
    // Tab order: the eight fields, the check box, the three buttons, then the four code lists.
    QList<QWidget*> order(m_fields.begin(), m_fields.end());
    order << m_askErrors << m_getResultsButton << m_matrixButton << m_programButton;
    for (QListWidget* list : m_codeLists) order << list;
    // Chains each widget to the next, pair by pair.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

FoqInputs FoqScreen::inputs() const {
    FoqInputs in;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        in.*kFoqTexts[i] = m_fields[i]->text().toStdString();
    in.askErrors = m_askErrors->isChecked();
    return in;
}

void FoqScreen::getResultsClicked() {
    // The recorder passes prompts on to the shell's dialogs and keeps the answers, which design
    // files and useSuggestedClock reuse.
    AnswerRecorder recorder(m_shell.dialogs());
    runGetResults(recorder);
    m_lastAnswers = recorder.answers();
}

FoqResult FoqScreen::runGetResults(Dialogs& dialogs) {
    Globalvariables& g = m_shell.globals();
    // The modes before the run let recordFoq learn whether getFoqResults changed ModeA or ModeB.
    const std::pair modesBefore{g.ModeA, g.ModeB};
    const FoqInputs in = inputs();
    const FoqResult r = getFoqResults(in, g, dialogs, [this] {
        // The code lists are cleared only when getFoqResults calls back.
        for (QListWidget* list : m_codeLists) list->clear();
    });
    recordFoq(g.codeSource, r.solved, std::pair{g.ModeA, g.ModeB} != modesBefore);
    m_response->followFoq(in, r, g.part);
    m_lastResult = r;
    m_lastRunInputs = in;
    showOutcome(r);
    return r;
}

void FoqScreen::showOutcome(const FoqResult& r) {
    // A refused field gets the focus whether or not the run was solved.
    if (r.refusedField) focusWithTextSelected(m_fields[static_cast<std::size_t>(*r.refusedField)]);
    if (!r.solved) {
        // An unsolved run clears the notes, and the lists are left as the callback left them.
        m_limits->clear();
        return;
    }
    for (std::size_t i = 0; i < m_codeLists.size(); ++i) m_codeLists[i]->addItem(qs(r.lists[i]));
    // They stay enabled while the screen exists, whatever later runs refuse.
    m_matrixButton->setEnabled(true);
    m_programButton->setEnabled(true);
    QStringList notes;
    for (const std::string& w : r.warnings) notes << qs(w);
    const Globalvariables& g = m_shell.globals();
    // The part note appears only when the run gave no warnings and a part is selected.
    if (notes.isEmpty() && g.part)
        notes << QStringLiteral("Both filters lie within the %1 clock and centre-frequency limits.")
                     .arg(qs(profileOf(*g.part).name));
    // Several warnings go on separate lines of the word-wrapped label.
    m_limits->setText(notes.join(u'\n'));
}

void FoqScreen::useSuggestedClock(FoqFilter filter, const ClockCandidate& candidate,
                                  bool compensate) {
    // foqClockUse decides the clock field, its text, the check box and the prompt answers,
    // starting from the answers of the last click.
    const FoqClockUse use = foqClockUse(filter, candidate, compensate, m_lastAnswers);
    m_fields[static_cast<std::size_t>(use.clockField)]->setText(qs(use.clockText));
    m_askErrors->setChecked(use.askErrors);
    // The prompt boxes still come up, each filled in with its answer and accepted.
    const PromptAnswerer answerer(
        [&use](const std::string& prompt) { return foqPromptAnswer(prompt, use.answers); });
    // The click goes through getResultsClicked, so the answers given now become m_lastAnswers.
    m_getResultsButton->click();
}

void FoqScreen::activated() {
    // The screen code is set before any pending file is opened.
    m_shell.globals().ScreenCode = kScreenFoq;
    if (m_fileMenu) m_fileMenu->activated();
}

}  // namespace zqf
