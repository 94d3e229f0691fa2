/*
 * A window that searches a clock range for candidate clocks and lists each one's worst Fo and Q
 * errors, codes and verdict. It works from either a designed filter (setDesign) or the Fo and Q
 * screen's inputs (setFoq); each call clears the other, and search goes to searchClock or
 * searchFoqClock to match. Results are kept in m_search and shown by fillTable. Selecting a row
 * calls the previewed callback, and Use this clock passes a copy of the candidate to chosen. After
 * the caller's Get Results, reportUse or reportFoqUse says in the status line whether the
 * suggested codes were listed.
 */
#include "gui/analysis/clock_suggestion_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Four decimals and a percent sign: 0.01234 gives "0.0123 %".
QString percent(double v) { return QString::number(v, 'f', 4) + QStringLiteral(" %"); }

// The chip curve's verdict, the one the search ranks ties by.
QString chipVerdict(const ClockCandidate& c) {
    // Takes the third verdict line; with fewer than three lines the cell stays empty.
    const std::vector<std::string> lines = c.analysis.verdicts();
    return lines.size() > 2 ? qs(lines[2]) : QString();
}

// The text is trimmed before parsing; a refused value makes search ask for positive frequencies.
std::optional<double> fieldHz(const QLineEdit* field) {
    return parsePositiveHz(field->text().trimmed().toStdString());
}

}  // namespace

// Qt::Window makes this a top-level window even though it has a parent. The layout is one row of
// fields, then the candidate table, the status line and the Use button.
ClockSuggestionWindow::ClockSuggestionWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormSuggestClock"));
    setWindowTitle(QStringLiteral("Suggest Clock"));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QHBoxLayout;
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("suggestFilter"));
    m_filter->addItems({QStringLiteral("Filter A"), QStringLiteral("Filter B")});
    m_filter->setToolTip(QStringLiteral("The filter whose clock is searched"));
    // Hidden until setFoq: a designed filter offers no A/B choice.
    m_filter->setVisible(false);
    // Changing the filter recomputes the range and drops the previous results.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] { setFoqRange(); });
    fields->addWidget(m_filter);
    // Each field gets a caption label and an edit with the given object name and minimum width,
    // both in the same row.
    const auto field = [&](const QString& caption, const char* name, int width) {
        fields->addWidget(new QLabel(caption, this));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(width);
        fields->addWidget(edit);
        return edit;
    };
    m_from = field(QStringLiteral("From (Hz)"), "suggestFrom", 90);
    m_to = field(QStringLiteral("To (Hz)"), "suggestTo", 90);
    m_source = field(QStringLiteral("Clock source"), "suggestSource", 160);
    m_source->setText(QStringLiteral("any"));
    m_source->setToolTip(QStringLiteral("any, divider:F_OSC (F_OSC / k) or list:F1,F2,..."));
    m_compensate = new QCheckBox(QStringLiteral("Compensate switched-capacitor error"), this);
    m_compensate->setObjectName(QStringLiteral("suggestCompensate"));
    fields->addWidget(m_compensate);
    auto* searchButton = new QPushButton(QStringLiteral("Search"), this);
    searchButton->setObjectName(QStringLiteral("suggestSearch"));
    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    fields->addWidget(searchButton);
    layout->addLayout(fields);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("suggestCandidates"));
    // Five columns, one for each of the five cells fillTable writes per candidate.
    m_table->setColumnCount(5);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Clock (Hz)"), QStringLiteral("Worst Fo error"),
         QStringLiteral("Worst Q error"), QStringLiteral("N_F / N_Q"), QStringLiteral("Verdict")});
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Whole rows, one at a time, so currentRow picks exactly one candidate; cells are read-only.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every selection change goes to rowChosen, including the one fillTable makes when it selects
    // row 0.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    layout->addWidget(m_table, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("suggestStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_use = new QPushButton(QStringLiteral("Use this clock"), this);
    m_use->setObjectName(QStringLiteral("suggestUse"));
    // Stays disabled until rowChosen finds a selected candidate.
    m_use->setEnabled(false);
    connect(m_use, &QPushButton::clicked, this, [this] { useChosen(); });
    buttons->addWidget(m_use);
    layout->addLayout(buttons);
}

void ClockSuggestionWindow::setDesign(const DesignedFilter& design) {
    // Switching to a design clears the Fo and Q source, the old results and the table, so no stale
    // row can be used.
    m_foq.reset();
    m_filter->setVisible(false);
    m_design = design;
    m_search = {};
    m_table->setRowCount(0);
    m_use->setEnabled(false);
    // The default range is the design's clock plus and minus 10 %, rounded to whole hertz: 400000
    // Hz gives 360000 to 440000.
    m_from->setText(qs(formatNumber(std::round(design.fclk * 0.9))));
    m_to->setText(qs(formatNumber(std::round(design.fclk * 1.1))));
    m_status->setText(QStringLiteral("Press Search to look for the clocks of %1 to %2 Hz.")
                          .arg(m_from->text(), m_to->text()));
}

// The design is dropped; setFoqRange then fills From and To for the filter currently chosen.
void ClockSuggestionWindow::setFoq(const FoqInputs& inputs, std::optional<Part> part) {
    m_design.reset();
    m_foq = FoqSource{inputs, part};
    m_filter->setVisible(true);
    setFoqRange();
}

std::optional<FoqFilter> ClockSuggestionWindow::foqFilter() const {
    if (!m_foq) return std::nullopt;
    // Index 1 is Filter B; any other index counts as Filter A.
    return m_filter->currentIndex() == 1 ? FoqFilter::B : FoqFilter::A;
}

// The filter's whole range: its mode's ratio limits, up to the part's clock limit.
void ClockSuggestionWindow::setFoqRange() {
    // Does nothing when no Fo and Q inputs are loaded.
    const std::optional<FoqFilter> filter = foqFilter();
    if (!filter) return;
    m_search = {};
    m_table->setRowCount(0);
    m_use->setEnabled(false);
    const QString name = qs(filterName(*filter));
    const auto range = foqClockRange(m_foq->inputs, *filter, m_foq->part);
    // When the fields give no range, From and To are cleared and the status asks for Get Results.
    if (!range) {
        m_from->clear();
        m_to->clear();
        m_status->setText(
            QStringLiteral("Filter %1's fields give no clock range: press Get Results on the Fo "
                           "and Q screen first.")
                .arg(name));
        return;
    }
    // The range ends are written through clockText as Singles.
    m_from->setText(qs(clockText(static_cast<float>(range->first))));
    m_to->setText(qs(clockText(static_cast<float>(range->second))));
    m_status->setText(
        QStringLiteral("Press Search to look for Filter %1's clocks of %2 to %3 Hz "
                       "(its mode's ratio limits%4).")
            .arg(name, m_from->text(), m_to->text(),
                 m_foq->part ? QStringLiteral(" and the part's clock limit") : QString()));
}

// Returns false, with the reason in the status line, when there is nothing to search or an input
// is refused. Returns true once a search has run, even if it lists no candidate.
bool ClockSuggestionWindow::search() {
    if (!m_design && !m_foq) {
        m_status->setText(QStringLiteral("There is no design to tune: press Get Results first."));
        return false;
    }
    TuneOptions options;
    options.clockMin = fieldHz(m_from);
    options.clockMax = fieldHz(m_to);
    // Both ends must parse; this step does not compare them with each other.
    if (!options.clockMin || !options.clockMax) {
        m_status->setText(QStringLiteral("From and To need positive frequencies in Hz."));
        return false;
    }
    std::string error;
    // On failure the message left in error goes to the status line.
    const auto source = parseClockSource(m_source->text().trimmed().toStdString(), error);
    if (!source) {
        m_status->setText(qs(error));
        return false;
    }
    options.source = *source;
    options.compensate = m_compensate->isChecked();
    options.top = 10;

    // A wide range or a long list can take a moment: a progress box, shown only then.
    QProgressDialog progress(QStringLiteral("Searching the clocks..."), QStringLiteral("Stop"), 0,
                             1000, this);
    progress.setWindowModality(Qt::WindowModal);
    // The box appears only if the search runs longer than 400 ms.
    progress.setMinimumDuration(400);
    // Maps the fraction done, 0 to 1, onto 0 to 1000 (0.25 sets 250). It processes events so that
    // Stop can be clicked, and returns false once Stop was pressed.
    const auto report = [&progress](double fraction) {
        progress.setValue(static_cast<int>(fraction * 1000));
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    // foqFilter has a value only when m_foq is set, so the else branch runs with m_design set, as
    // the check at the start guarantees.
    if (const std::optional<FoqFilter> filter = foqFilter())
        m_search = searchFoqClock(m_foq->inputs, *filter, m_foq->part, options, report);
    else
        m_search = searchClock(*m_design, TunePart{kPi, 0}, options, report);
    // Closes the progress box before the table is filled.
    progress.reset();
    fillTable();
    return true;
}

void ClockSuggestionWindow::fillTable() {
    // The row count is set first; each cell then gets a new item, which the table takes over.
    m_table->setRowCount(static_cast<int>(m_search.candidates.size()));
    int row = 0;
    for (const ClockCandidate& c : m_search.candidates) {
        QString codes;
        // Each section's codes appear as N_F/N_Q, comma-separated: two sections give "10/52,
        // 12/60".
        for (const TunedSection& t : c.sections)
            codes += (codes.isEmpty() ? QString() : QStringLiteral(", ")) +
                     QStringLiteral("%1/%2").arg(t.nf).arg(t.nq);
        // The Fo and Q source takes foqChipVerdict; a design takes the third verdict line.
        const QString verdict = m_foq ? qs(foqChipVerdict(c)) : chipVerdict(c);
        const QString cells[] = {qs(c.fclkText), percent(c.worstFoErrorPct),
                                 percent(c.worstQErrorPct), codes, verdict};
        for (int col = 0; col < 5; ++col)
            m_table->setItem(row, col, new QTableWidgetItem(cells[col]));
        ++row;
    }
    m_table->resizeColumnsToContents();
    // A problem reported by the search replaces the summary. Otherwise the status names the
    // searched range, the source and the number of constant-code intervals.
    QString status =
        m_search.problem.empty()
            ? QStringLiteral("Searched %1 to %2 Hz, source %3: %4 ranges of constant codes.")
                  .arg(qs(formatNumber(m_search.clockMin)), qs(formatNumber(m_search.clockMax)),
                       qs(m_search.source))
                  .arg(m_search.intervals)
            : qs(m_search.problem);
    if (m_compensate->isChecked() && !m_search.candidates.empty())
        status += QStringLiteral(" Errors are the chip model's, after compensation.");
    if (!m_search.candidates.empty()) status += useNote();
    m_status->setText(status);
    // Selecting the first row fires rowChosen, which enables Use and previews the candidate.
    if (!m_search.candidates.empty()) m_table->selectRow(0);
}

const ClockCandidate* ClockSuggestionWindow::selected() const {
    const int row = m_table->currentRow();
    // Null when no row is current, or when the row lies beyond the current candidates, such as -1
    // after the table was emptied.
    if (row < 0 || row >= static_cast<int>(m_search.candidates.size())) return nullptr;
    return &m_search.candidates[static_cast<std::size_t>(row)];
}

void ClockSuggestionWindow::rowChosen() {
    const ClockCandidate* c = selected();
    m_use->setEnabled(c != nullptr);
    if (!c) return;
    // With compensation on, the status is replaced by the sections outside
    // kCompensationTolerancePct, or by one line saying every section is within it.
    if (m_compensate->isChecked()) {
        const std::vector<std::string> shortfalls = compensationShortfalls(*c);
        QString text =
            shortfalls.empty()
                ? QStringLiteral("Compensated: every section within %1 % of its targets.")
                      .arg(kCompensationTolerancePct)
                : QStringLiteral("Not within %1 %:").arg(kCompensationTolerancePct);
        for (const std::string& line : shortfalls) text += QStringLiteral("\n") + qs(line);
        m_status->setText(text + QStringLiteral("\n") + useNote().trimmed());
    }
    // The callback is optional; it runs for every selection, whether compensation is on or not.
    if (previewed) previewed(*c);
}

void ClockSuggestionWindow::useChosen() {
    // A copy: Get Results there brings a new design here, which clears the table.
    if (const ClockCandidate* c = selected(); c && chosen) {
        // c points into m_search.candidates, which a new design resets while chosen runs; the copy
        // keeps the argument valid.
        const ClockCandidate candidate = *c;
        chosen(candidate, m_compensate->isChecked());
    }
}

void ClockSuggestionWindow::reportUse(const ClockCandidate& used,
                                      const std::optional<DesignedFilter>& result) {
    // The same only when the listed design has as many sections as the candidate and every
    // section's fo, q, nf and nq match exactly.
    const auto same = [&] {
        if (!result || result->sections.size() != used.filter.sections.size()) return false;
        for (std::size_t i = 0; i < result->sections.size(); ++i) {
            const Section &a = result->sections[i], &b = used.filter.sections[i];
            if (a.fo != b.fo || a.q != b.q || a.nf != b.nf || a.nq != b.nq) return false;
        }
        return true;
    };
    const QString clock = qs(used.fclkText);
    m_status->setText(
        same() ? QStringLiteral("Get Results at %1 Hz listed the suggested codes.").arg(clock)
               : QStringLiteral("Get Results at %1 Hz did not list the suggested codes: the design "
                                "screen's fields no longer give the design searched. Search "
                                "again.")
                     .arg(clock));
}

// On the Fo and Q screen the compensation goes through the screen's own correction prompts.
QString ClockSuggestionWindow::useNote() const {
    // Empty when no Fo and Q inputs are loaded, so fillTable adds no note for a design.
    const std::optional<FoqFilter> filter = foqFilter();
    if (!filter) return {};
    const QString name = qs(filterName(*filter));
    if (m_compensate->isChecked())
        return QStringLiteral(
                   " Use this clock ticks the correction box and answers Filter %1's "
                   "prompts with the compensation; the other filter's take what they "
                   "took last time.")
            .arg(name);
    return QStringLiteral(
               " Use this clock answers Filter %1's correction prompts, if they come, "
               "with 0.")
        .arg(name);
}

// Ignored without Fo and Q inputs; otherwise foqListsCandidate chooses which of the two status
// texts is shown.
void ClockSuggestionWindow::reportFoqUse(const ClockCandidate& used, const FoqInputs& inputs,
                                         const FoqResult& result) {
    const std::optional<FoqFilter> filter = foqFilter();
    if (!filter) return;
    const QString clock = qs(used.fclkText), name = qs(filterName(*filter));
    m_status->setText(
        foqListsCandidate(inputs, result, *filter, used)
            ? QStringLiteral("Get Results at %1 Hz listed the suggested codes for Filter %2.")
                  .arg(clock, name)
            : QStringLiteral("Get Results at %1 Hz did not list the suggested codes for Filter "
                             "%2: the Fo and Q screen's fields no longer give the section "
                             "searched. Search again.")
                  .arg(clock, name));
}

QString ClockSuggestionWindow::statusText() const { return m_status->text(); }

}  // namespace zqf
