/*
 * Shows the last design or Fo and Q result as three log-frequency plots (magnitude, phase and
 * group delay), with a table of sections, verdict lines and a readout under the mouse. showDesign
 * and showFoq store their source and put an analysis in m_shown. redraw turns m_shown into series,
 * table, mask and fclk/2 markers. The plotted series and m_seriesValues point into m_shown, so it
 * must be redrawn or emptied whenever it changes. A ClockSuggestionWindow, made on first use,
 * previews candidates here and hands a chosen one back through useClock or useFoqClock;
 * ResponseLink adds the menu entry, keeps the last result for a window made later, and applies a
 * clock on the design screen.
 */
#include "gui/analysis/response_window.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analysis/response_export.h"
#include "files/replace_file.h"
#include "gui/analysis/clock_suggestion_window.h"
#include "gui/analysis/prompt_answerer_qt.h"
#include "num/decimal_text.h"
#include "state/code_source.h"

namespace zqf {

// One curve to plot: its legend name, its pen, and the curve itself, which points into the
// analysis held in m_shown and is valid only while that analysis stays there.
struct ResponseWindow::Series {
    QString name;
    const Curve* curve;
    QPen pen;
};

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Y-axis labels indexed by tab: 0 magnitude, 1 phase, 2 group delay. The same index picks the
// curve in quantity() and the factor in kPlotScale.
const char* const kQuantities[] = {"Magnitude (dB)", "Phase (degrees)", "Group delay (ms)"};
// The group delay is plotted in milliseconds.
constexpr double kPlotScale[] = {1, 1, 1e3};

// Colours and dash patterns that stay apart when printed in grey.
QPen seriesPen(int index) {
    // Six styles are cycled by index modulo 6. The sixth repeats the solid line, so it is drawn 3
    // wide instead of 2 to stay distinct. The Fo and Q view uses indices 0 to 5, one per part and
    // curve.
    static const QColor colours[] = {QColor(0, 70, 200),  QColor(220, 100, 0), QColor(0, 140, 60),
                                     QColor(150, 0, 150), QColor(200, 0, 0),   QColor(0, 0, 0)};
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine,       Qt::DashDotLine,
                                          Qt::DotLine,   Qt::DashDotDotLine, Qt::SolidLine};
    QPen pen(colours[index % 6], index == 5 ? 3.0 : 2.0, styles[index % 6]);
    return pen;
}

// Any tab other than 0 or 1 gives the group delay, still in seconds; plotting and readout do their
// own scaling.
const std::vector<double>& quantity(const Curve& c, int tab) {
    return tab == 0 ? c.db : tab == 1 ? c.phaseDeg : c.delayS;
}

// NaN points read as a dash. The delay is turned from seconds into milliseconds before formatting,
// e.g. 0.0025 s becomes 2.5 ms.
QString valueText(double v, int tab) {
    if (std::isnan(v)) return QStringLiteral("-");
    if (tab == 0) return qs(fixedText(v, 2)) + QStringLiteral(" dB");
    if (tab == 1) return qs(fixedText(v, 1)) + QStringLiteral("\u00b0");
    return qs(fixedText(v * 1e3, 4)) + QStringLiteral(" ms");
}

// FilterType::None gives an empty caption, which leaves only the response name at the start of the
// title.
const char* typeCaption(FilterType t) {
    switch (t) {
        case FilterType::LowPass:
            return "Low-pass";
        case FilterType::HighPass:
            return "High-pass";
        case FilterType::BandPass:
            return "Band-pass";
        case FilterType::Notch:
            return "Notch";
        case FilterType::AllPass:
            return "All-pass";
        case FilterType::None:
            break;
    }
    return "";
}

// Range of the finite values, widened to at least `minSpan` and padded by 5 %.
QCPRange valueRange(const std::vector<const std::vector<double>*>& values, double floor,
                    double minSpan) {
    // Only the low end is clamped to floor, so deep notches do not stretch the axis while peaks
    // still do. Example with floor -100 and minSpan 6: values from -200 to 0 give lo -100, hi 0,
    // pad 5, range -105 to 5. A flat 0 dB curve gives -3 to 3, padded to -3.3 to 3.3.
    double lo = INFINITY, hi = -INFINITY;
    for (const auto* v : values)
        for (const double x : *v)
            if (std::isfinite(x)) {
                lo = std::min(lo, std::max(x, floor));
                hi = std::max(hi, x);
            }
    // No finite value at all, because nothing is plotted or every point is NaN or infinite, gives
    // a fixed range of -1 to 1.
    if (!std::isfinite(lo)) return QCPRange(-1, 1);
    if (hi - lo < minSpan) {
        const double mid = (hi + lo) / 2;
        lo = mid - minSpan / 2;
        hi = mid + minSpan / 2;
    }
    const double pad = (hi - lo) * 0.05;
    return QCPRange(lo - pad, hi + pad);
}

// Table cells can be selected for copying but cannot be edited.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// Qt::Window makes this a separate top-level window even with a parent; the parent still owns it
// and deletes it.
ResponseWindow::ResponseWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormResponse"));
    setWindowTitle(QStringLiteral("Frequency Response"));
    resize(900, 760);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("responseTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    // Text from inputsChangedLine(), hidden until setStale(true) shows it.
    m_stale = new QLabel(qs(inputsChangedLine()), this);
    m_stale->setObjectName(QStringLiteral("responseStale"));
    m_stale->setStyleSheet(QStringLiteral("color: rgb(150, 0, 0); font-weight: bold"));
    m_stale->hide();
    layout->addWidget(m_stale);

    m_tabs = new QTabWidget(this);
    buildPlots();
    // A stretch of 3 against the table's 1 gives the plots most of the height.
    layout->addWidget(m_tabs, 3);

    auto* tools = new QHBoxLayout;
    m_cursor = new QLabel(QStringLiteral("Move the mouse over the plot to read the curves."), this);
    m_cursor->setObjectName(QStringLiteral("responseCursor"));
    tools->addWidget(m_cursor, 1);
    m_output = new QComboBox(this);
    m_output->setObjectName(QStringLiteral("responseOutput"));
    // The item order must match outputs[] in drawFoq, which maps the current index to a section
    // kind.
    m_output->addItems({QStringLiteral("Low-pass output"), QStringLiteral("Band-pass output"),
                        QStringLiteral("High-pass output"), QStringLiteral("Notch output"),
                        QStringLiteral("All-pass output")});
    // Only the Fo and Q view uses this selector: drawFoq shows it and showDesign hides it.
    m_output->setVisible(false);
    // Picking another output redraws from the stored Fo and Q source. While a design is shown,
    // m_foqSource is empty and nothing happens.
    connect(m_output, &QComboBox::currentIndexChanged, this, [this] {
        if (m_foqSource) drawFoq(m_foqSource->first, m_foqSource->second);
    });
    tools->addWidget(m_output);
    // Captures tools by reference, so it can only be used while the constructor runs.
    const auto button = [&](const QString& caption, const char* name, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
    };
    button(QStringLiteral("Reset View"), "responseReset", [this] { resetView(); });
    button(QStringLiteral("Export Plot..."), "responseExportPlot", [this] { exportPlotChosen(); });
    button(QStringLiteral("Export CSV..."), "responseExportCsv", [this] { exportCsvChosen(); });
    button(QStringLiteral("Suggest clock\u2026"), "responseSuggestClock",
           [this] { suggestClock(); });
    // The helper returns nothing, so the Suggest button is found again by its object name.
    m_suggest = findChild<QPushButton*>(QStringLiteral("responseSuggestClock"));
    // Stays disabled until showDesign gets a design or showFoq gets a solved result.
    m_suggest->setEnabled(false);
    layout->addLayout(tools);

    m_verdicts = new QLabel(this);
    m_verdicts->setObjectName(QStringLiteral("responseVerdicts"));
    m_verdicts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_verdicts);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("responseSections"));
    m_table->setColumnCount(12);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Slot"), QStringLiteral("Kind"), QStringLiteral("Fo (Hz)"),
         QStringLiteral("Q"), QStringLiteral("Mode"), QStringLiteral("N_F"), QStringLiteral("N_Q"),
         QStringLiteral("Coded Fo (Hz)"), QStringLiteral("Fo error"), QStringLiteral("Coded Q"),
         QStringLiteral("Q error"), QStringLiteral("Note")});
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("responseStatus"));
    layout->addWidget(m_status);
    setEmpty(QStringLiteral("Press Get Results to see the response."));
}

// Makes one QCustomPlot per tab and stores it in m_plots at the tab's index; drawSeries, resetView
// and readCursor rely on that index.
void ResponseWindow::buildPlots() {
    const char* names[] = {"Magnitude", "Phase", "Group Delay"};
    for (int tab = 0; tab < 3; ++tab) {
        auto* plot = new QCustomPlot(m_tabs);
        plot->setObjectName(QStringLiteral("responsePlot%1").arg(tab));
        // Frequencies go on a log axis, so plotted x values must be positive; drawMask keeps band
        // edges within a finite positive span.
        plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
        plot->xAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
        plot->xAxis->setNumberFormat(QStringLiteral("gb"));
        plot->xAxis->setLabel(QStringLiteral("Frequency (Hz)"));
        plot->yAxis->setLabel(QString::fromLatin1(kQuantities[tab]));
        plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
        plot->legend->setVisible(true);
        plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignLeft);
        // The mask layer sits just above the grid, so mask rectangles cover the grid while graphs
        // on the default main layer draw over them.
        plot->addLayer(QStringLiteral("mask"), plot->layer(QStringLiteral("grid")),
                       QCustomPlot::limAbove);
        // The readout follows the mouse: readCursor gets the pixel x and works out the tab from
        // the plot.
        connect(plot, &QCustomPlot::mouseMove, this,
                [this, plot](QMouseEvent* e) { readCursor(plot, e->position().x()); });
        m_plots[static_cast<std::size_t>(tab)] = plot;
        m_tabs->addTab(plot, QString::fromLatin1(names[tab]));
    }
}

// Drops the analysis and every pointer into it, so readCursor and resetView return early on the
// empty m_freqs. m_design and m_foqSource are kept, so the Suggest button keeps its state.
void ResponseWindow::setEmpty(const QString& why) {
    m_shown = std::monostate{};
    m_title->setText(why);
    m_verdicts->clear();
    m_table->setRowCount(0);
    for (QCustomPlot* plot : m_plots) {
        plot->clearGraphs();
        plot->clearItems();
        plot->replot();
    }
    m_freqs.clear();
    for (auto& v : m_seriesValues) v.clear();
    m_seriesNames.clear();
}

// Switches to design mode: the Fo and Q source and the output selector go away, and an open
// suggestion window is pointed at the new design.
void ResponseWindow::showDesign(const std::optional<DesignedFilter>& filter) {
    m_foqSource.reset();
    m_output->setVisible(false);
    m_design = filter;
    m_suggest->setEnabled(filter.has_value());
    if (m_suggestion && filter) m_suggestion->setDesign(*filter);
    // nullopt means Get Results stopped early. The window empties, and the Suggest button was
    // disabled just above.
    if (!filter) {
        setEmpty(QStringLiteral("The last Get Results stopped before it reached the sections."));
        return;
    }
    m_shown = analyseDesign(*filter);
    redraw();
}

// Creates the suggestion window on first use and seeds it from what is shown then; later sources
// reach it through showDesign and showFoq. A design wins over a Fo and Q source, and an unsolved
// Fo and Q result seeds nothing.
ClockSuggestionWindow* ResponseWindow::suggestClock() {
    if (!m_suggestion) {
        m_suggestion = new ClockSuggestionWindow(this);
        m_suggestion->previewed = [this](const ClockCandidate& c) { previewCandidate(c); };
        m_suggestion->chosen = [this](const ClockCandidate& c, bool compensate) {
            candidateChosen(c, compensate);
        };
        if (m_design)
            m_suggestion->setDesign(*m_design);
        else if (m_foqSource && m_foqSource->second.solved)
            m_suggestion->setFoq(m_foqSource->first, m_foqPart);
    }
    m_suggestion->show();
    m_suggestion->raise();
    return m_suggestion;
}

// foqFilter() tells which screen the suggestion window is searching for. reportUse runs after
// useClock returns, so it sees m_design as it stands after that call. Without the matching
// callback, nothing is applied and nothing is reported.
void ResponseWindow::candidateChosen(const ClockCandidate& c, bool compensate) {
    const std::optional<FoqFilter> filter = m_suggestion->foqFilter();
    if (!filter) {
        if (!useClock) return;
        useClock(c, compensate);
        m_suggestion->reportUse(c, m_design);
        return;
    }
    if (!useFoqClock) return;
    useFoqClock(*filter, c, compensate);
    if (m_foqSource) m_suggestion->reportFoqUse(c, m_foqSource->first, m_foqSource->second);
}

// Shows a candidate without applying it. For Fo and Q, foqWithCandidate rebuilds both filters with
// the searched one at the candidate's clock. Otherwise the candidate's own analysis replaces
// m_shown while m_design keeps the applied design. The title gets a note either way.
void ResponseWindow::previewCandidate(const ClockCandidate& candidate) {
    const std::optional<FoqFilter> filter =
        m_suggestion ? m_suggestion->foqFilter() : std::optional<FoqFilter>{};
    if (filter && m_foqSource) {
        // Both filters as the screen would list them, the one searched at the candidate's clock.
        const auto [inputs, result] =
            foqWithCandidate(m_foqSource->first, m_foqSource->second, *filter, candidate);
        drawFoq(inputs, result);
    } else {
        m_shown = candidate.analysis;
        redraw();
    }
    m_title->setText(m_title->text() + QStringLiteral(" (suggested, not yet used)"));
}

// Switches to Fo and Q mode. m_design is reset, so a suggestion window opened later is seeded from
// this source and not from an older design. The part is kept for that window too.
void ResponseWindow::showFoq(const FoqInputs& inputs, const FoqResult& result,
                             std::optional<Part> part) {
    m_foqSource = std::make_pair(inputs, result);
    m_foqPart = part;
    m_design.reset();
    m_suggest->setEnabled(result.solved);
    if (m_suggestion && result.solved) m_suggestion->setFoq(inputs, part);
    drawFoq(inputs, result);
}

void ResponseWindow::drawFoq(const FoqInputs& inputs, const FoqResult& result) {
    m_output->setVisible(true);
    constexpr SectionKind outputs[] = {SectionKind::LowPass, SectionKind::BandPass,
                                       SectionKind::HighPass, SectionKind::Notch,
                                       SectionKind::AllPass};
    // currentIndex() is -1 when nothing is selected; that case is read as the first output,
    // low-pass.
    const auto index = static_cast<std::size_t>(std::max(0, m_output->currentIndex()));
    std::optional<FoqAnalysis> a = analyseFoq(inputs, result, outputs[index]);
    // analyseFoq gives nullopt when the result has no codes to plot.
    if (!a) {
        setEmpty(QStringLiteral("The last Get Results gave no codes."));
        return;
    }
    m_shown = std::move(*a);
    redraw();
}

// Rebuilds everything from m_shown, which must hold a ResponseAnalysis or a FoqAnalysis, because
// std::get throws on the empty state. Order matters: drawSeries clears the plot items before
// drawMask and markClockHalves add theirs, and resetView needs m_freqs and m_seriesValues already
// filled.
void ResponseWindow::redraw() {
    std::vector<Series> series;
    std::vector<double> clocks;
    QStringList verdicts;
    const ResponseAnalysis* design = std::get_if<ResponseAnalysis>(&m_shown);
    if (design) {
        const ResponseAnalysis& r = *design;
        // One series per curve kind, with its pen chosen by the kind's enum value.
        for (const CurveKind kind : kCurveKinds)
            series.push_back({QString::fromLatin1(curveName(kind)), &r.curve(kind),
                              seriesPen(static_cast<int>(kind))});
        clocks.push_back(r.fclk);
        for (const std::string& line : r.verdicts()) verdicts << qs(line);
        // All-pass designs get no response word. Any response other than Chebyshev is captioned
        // Butterworth.
        const QString response =
            r.type == FilterType::AllPass
                ? QString()
                : (r.response == Response::Chebyshev ? QStringLiteral(" Chebyshev")
                                                     : QStringLiteral(" Butterworth"));
        m_title->setText(QStringLiteral("%1%2, order %3, %4 section(s), clock %5, gain constant "
                                        "K = %6 dB")
                             .arg(QString::fromLatin1(typeCaption(r.type)), response)
                             .arg(r.order)
                             .arg(r.sections.size())
                             .arg(qs(frequencyText(r.fclk)), qs(fixedText(r.gainDb(), 3))));
        fillTable(r.sections);
        m_freqs = r.freqs;
    } else {
        const FoqAnalysis& f = std::get<FoqAnalysis>(m_shown);
        // Three parts times two curve kinds give six series, with pens 0 to 5, and six verdict
        // lines, each prefixed with its part's name.
        const std::pair<const char*, const ResponseAnalysis*> parts[] = {
            {"A", &f.a}, {"B", &f.b}, {"A+B", &f.cascade}};
        int index = 0;
        for (const auto& [name, part] : parts)
            for (const CurveKind kind : {CurveKind::Coded, CurveKind::Chip}) {
                series.push_back({QStringLiteral("%1 %2").arg(QString::fromLatin1(name),
                                                              QString::fromLatin1(curveName(kind))),
                                  &part->curve(kind), seriesPen(index++)});
                // A part with no sections is judged as an all-pass output; otherwise its first
                // section's kind goes to outputVerdictLine.
                verdicts << QStringLiteral("%1 ").arg(QString::fromLatin1(name)) +
                                qs(outputVerdictLine(kind, part->curve(kind), part->freqs,
                                                     part->sections.empty()
                                                         ? SectionKind::AllPass
                                                         : part->sections.front().designed.kind));
            }
        // Two clocks; markClockHalves merges them when they are equal.
        clocks = {f.a.fclk, f.b.fclk};
        m_title->setText(QStringLiteral("Filter A, Filter B and the two in cascade (no mask)"));
        // The table and the frequency grid come from the cascade, and readCursor indexes every
        // series, A and B included, by positions in this grid.
        fillTable(f.cascade.sections);
        m_freqs = f.cascade.freqs;
    }
    m_verdicts->setText(verdicts.join(QLatin1Char('\n')));
    drawSeries(series, m_freqs);
    // Only a design with bands has a mask; the Fo and Q view never has one.
    if (design && design->bands) drawMask(*design);
    markClockHalves(clocks);
    resetView();
}

// Rebuilds the graphs of all three tabs and clears their items. m_seriesValues keeps pointers to
// the unscaled curve vectors, so the readout and resetView apply the milliseconds scale
// themselves.
void ResponseWindow::drawSeries(const std::vector<Series>& series, const std::vector<double>& f) {
    const QVector<double> keys(f.begin(), f.end());
    m_seriesNames.clear();
    for (int tab = 0; tab < 3; ++tab) {
        QCustomPlot* plot = m_plots[static_cast<std::size_t>(tab)];
        plot->clearGraphs();
        plot->clearItems();
        m_seriesValues[tab].clear();
        for (const Series& s : series) {
            QCPGraph* g = plot->addGraph();
            const std::vector<double>& v = quantity(*s.curve, tab);
            QVector<double> values(v.begin(), v.end());
            for (double& x : values) x *= kPlotScale[tab];
            // The third argument tells QCustomPlot that the keys are already sorted, which holds
            // only for an ascending frequency grid; readCursor's binary search needs the same
            // order.
            g->setData(keys, values, true);
            g->setPen(s.pen);
            // A curve with a non-empty missing text gets "(none)" in its legend entry; the cursor
            // readout keeps the plain name.
            g->setName(s.curve->missing.empty() ? s.name : s.name + QStringLiteral(" (none)"));
            m_seriesValues[tab].push_back(&v);
        }
    }
    for (const Series& s : series) m_seriesNames.push_back(s.name);
}

// The forbidden regions: below -R over each pass band, above -A over each stop band.
void ResponseWindow::drawMask(const ResponseAnalysis& r) {
    QCustomPlot* plot = m_plots[0];
    // Open band edges reach a hundred times past the grid, e.g. a 10 Hz to 100 kHz grid gives 0.1
    // Hz and 10 MHz, so the reset view never shows a rectangle's end. A band starting further
    // left, such as at 0 Hz, starts at the left bound instead.
    const double left = r.freqs.front() / 100, right = r.freqs.back() * 100;
    const auto region = [&](const Band& b, double top, double bottom) {
        for (const QBrush& brush :
             {QBrush(QColor(220, 40, 40, 35)), QBrush(QColor(170, 0, 0, 110), Qt::BDiagPattern)}) {
            auto* rect = new QCPItemRect(plot);
            rect->setLayer(QStringLiteral("mask"));
            rect->topLeft->setCoords(std::max(b.lo, left), top);
            rect->bottomRight->setCoords(std::isfinite(b.hi) ? b.hi : right, bottom);
            rect->setPen(QPen(QColor(170, 0, 0), 1));
            rect->setBrush(brush);
        }
    };
    // A pass band shades from -R down to -10000 dB, e.g. a ripple of 0.5 dB shades everything
    // below -0.5 dB. A stop band shades from +10000 dB down to -A.
    for (const Band& b : r.bands->pass) region(b, -r.bands->rippleDb, -1e4);
    for (const Band& b : r.bands->stop) region(b, 1e4, -r.bands->attenDb);
}

// Draws a dashed vertical line and a label at each distinct fclk/2 on all three tabs. Halves are
// compared exactly, so two equal clocks give one marker.
void ResponseWindow::markClockHalves(const std::vector<double>& clocks) {
    std::vector<double> halves;
    for (const double c : clocks)
        if (std::find(halves.begin(), halves.end(), c / 2) == halves.end()) halves.push_back(c / 2);
    for (QCustomPlot* plot : m_plots)
        for (std::size_t k = 0; k < halves.size(); ++k) {
            const double h = halves[k];
            auto* line = new QCPItemStraightLine(plot);
            // A straight-line item is unbounded, so two points at the same x make a full-height
            // vertical line whatever the y range.
            line->point1->setCoords(h, 0);
            line->point2->setCoords(h, 1);
            line->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
            auto* text = new QCPItemText(plot);
            text->position->setTypeX(QCPItemPosition::ptPlotCoords);
            text->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
            // Two clocks (the Fo and Q screen's filters) get a line each, one below the other.
            text->position->setCoords(h, 0.07 + 0.07 * static_cast<double>(k));
            text->setBrush(QBrush(QColor(255, 255, 255, 220)));  // readable over the curves
            // With top-right alignment, the label ends at its line and reads to the left of it.
            // Its y is a fraction of the axis rect from the top: 0.07 for the first clock and 0.14
            // for the second.
            text->setPositionAlignment(Qt::AlignTop | Qt::AlignRight);
            text->setText(QStringLiteral("fclk/2 = ") + qs(frequencyText(h)) +
                          QStringLiteral(" (inputs above it fold back) "));
            text->setColor(Qt::darkGray);
        }
}

// Fits x to the whole frequency grid and y to the plotted values; does nothing while the window is
// empty.
void ResponseWindow::resetView() {
    if (m_freqs.empty()) return;
    const ResponseAnalysis* design = std::get_if<ResponseAnalysis>(&m_shown);
    for (int tab = 0; tab < 3; ++tab) {
        QCustomPlot* plot = m_plots[static_cast<std::size_t>(tab)];
        plot->xAxis->setRange(m_freqs.front(), m_freqs.back());
        double floor = -INFINITY, span = 1e-9;
        if (tab == 0) {
            // The magnitude floor sits 40 dB below the stop-band attenuation but never above -80
            // dB: 60 gives -100 and 30 gives -80. Without bands, 60 is taken, so the floor is
            // -100.
            const int atten = design && design->bands ? design->bands->attenDb : 60;
            floor = -std::max(atten + 40, 80);
            // Magnitude spans at least 6 dB. The other tabs have no floor and only a tiny minimum
            // span, which keeps a flat curve from giving an empty range.
            span = 6;
        }
        // valueRange works on unscaled values, so the result is scaled here, e.g. a delay of 0.001
        // to 0.002 s becomes 0.95 to 2.05 ms.
        plot->yAxis->setRange(valueRange(m_seriesValues[tab], floor, span) * kPlotScale[tab]);
        plot->replot();
    }
}

// Writes one row per section into the twelve columns named in the constructor; cells[] must keep
// that order.
void ResponseWindow::fillTable(const std::vector<SectionAnalysis>& rows) {
    m_table->setRowCount(static_cast<int>(rows.size()));
    const auto optional = [](const std::optional<double>& v, int decimals) {
        return v ? qs(fixedText(*v, decimals)) : QStringLiteral("-");
    };
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SectionAnalysis& r = rows[static_cast<std::size_t>(i)];
        const Section& s = r.designed;
        // Pole sections have no Q or mode, so those cells show a dash. A missing coded Q reads as
        // infinite for any other kind.
        const bool pole = s.kind == SectionKind::Pole;
        const QString cells[] = {
            qs(r.slot),
            QString::fromLatin1(kindName(s.kind)),
            qs(fixedText(s.fo, 2)),
            pole ? QStringLiteral("-") : qs(fixedText(s.q, 4)),
            pole ? QStringLiteral("-") : QString::number(s.mode),
            optional(s.nf, 0),
            optional(s.nq, 0),
            optional(r.foCoded, 2),
            r.foErrorPct ? qs(fixedText(*r.foErrorPct, 2)) + QStringLiteral(" %")
                         : QStringLiteral("-"),
            r.qCoded ? qs(fixedText(*r.qCoded, 4))
                     : (pole ? QStringLiteral("-") : QStringLiteral("infinite")),
            r.qErrorPct ? qs(fixedText(*r.qErrorPct, 2)) + QStringLiteral(" %")
                        : QStringLiteral("-"),
            pole ? QStringLiteral("external first-order RC stage")
                 : qs(r.codedMissing.empty() ? r.chipMissing : r.codedMissing),
        };
        for (int c = 0; c < 12; ++c) m_table->setItem(i, c, cell(cells[c]));
        // Beyond 1 %: marked, not only coloured, so it shows in grey as well.
        const std::pair<int, std::optional<double>> errors[] = {{8, r.foErrorPct},
                                                                {10, r.qErrorPct}};
        // Columns 8 and 10 are Fo error and Q error. The limit applies to the magnitude, so -1.5 %
        // is marked and exactly 1 % is not.
        for (const auto& [column, e] : errors)
            if (e && std::fabs(*e) > 1) {
                QTableWidgetItem* item = m_table->item(i, column);
                item->setBackground(QColor(255, 190, 170));
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setText(item->text() + QStringLiteral(" !"));
            }
        // A non-pole section whose coded curve is missing gets its whole row in dark red, and its
        // note cell shows that reason.
        if (!pole && !r.codedMissing.empty())
            for (int c = 0; c < 12; ++c) m_table->item(i, c)->setForeground(QColor(150, 0, 0));
    }
    m_table->resizeColumnsToContents();
}

// Finds the grid point nearest the mouse on the log scale and lists every series' value there for
// the tab under the mouse.
void ResponseWindow::readCursor(QCustomPlot* plot, double x) {
    if (m_freqs.empty()) return;
    const int tab =
        static_cast<int>(std::find(m_plots.begin(), m_plots.end(), plot) - m_plots.begin());
    const double f = plot->xAxis->pixelToCoord(x);
    // lower_bound needs m_freqs ascending; past the end, the last point is used.
    auto it = std::lower_bound(m_freqs.begin(), m_freqs.end(), f);
    if (it == m_freqs.end()) it = std::prev(it);
    // Compares ratios, not differences, so the choice matches the log axis. With points at 100 and
    // 1000 Hz, 300 Hz gives 3 against 3.33 and picks 100, since the geometric midpoint is about
    // 316 Hz.
    if (it != m_freqs.begin() && f / *std::prev(it) < *it / f) it = std::prev(it);
    const auto i = static_cast<std::size_t>(it - m_freqs.begin());
    QString text = QStringLiteral("f = ") + qs(frequencyText(*it));
    for (std::size_t k = 0; k < m_seriesNames.size(); ++k)
        text += QStringLiteral("   %1 %2")
                    .arg(m_seriesNames[k], valueText((*m_seriesValues[tab][k])[i], tab));
    m_cursor->setText(text);
}

QString ResponseWindow::verdictText() const { return m_verdicts->text(); }

void ResponseWindow::setStale(bool stale) { m_stale->setVisible(stale); }

// Saves the plot on the current tab. A name ending in .pdf, in any case, gives a PDF; any other
// name gives a PNG.
bool ResponseWindow::exportPlot(const QString& fileName) {
    QCustomPlot* plot = m_plots[static_cast<std::size_t>(std::max(0, m_tabs->currentIndex()))];
    const bool ok = fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                        ? plot->savePdf(fileName)
                        : plot->savePng(fileName);
    m_status->setText(ok ? QStringLiteral("Plot written to ") + fileName
                         : QStringLiteral("Could not write ") + fileName);
    return ok;
}

bool ResponseWindow::exportCsv(const QString& fileName) {
    std::string text;
    if (const auto* r = std::get_if<ResponseAnalysis>(&m_shown))
        text = responseCsv(*r);
    else if (const auto* f = std::get_if<FoqAnalysis>(&m_shown))
        text = foqCsv(*f);
    // When nothing is shown, the text is empty and the export fails. A false result from
    // replaceFile is taken as success.
    const bool ok = !text.empty() && !replaceFile(fileName.toStdString(), text);
    m_status->setText(ok ? QStringLiteral("Points written to ") + fileName
                         : QStringLiteral("Could not write ") + fileName);
    return ok;
}

void ResponseWindow::exportPlotChosen() {
    const QString name = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Plot"), QStringLiteral("response.png"),
        QStringLiteral("PNG image (*.png);;PDF document (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (!name.isEmpty()) exportPlot(name);
}

void ResponseWindow::exportCsvChosen() {
    const QString name =
        QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"),
                                     QStringLiteral("response.csv"), QStringLiteral("CSV (*.csv)"));
    if (!name.isEmpty()) exportCsv(name);
}

// Parented to the screen, so it lives as long as the screen. Adds a View menu holding Frequency
// Response (Ctrl+R) before the Help menu, found by its object name; with no Help menu, the null
// before action appends View at the end.
ResponseLink::ResponseLink(QMainWindow* screen) : QObject(screen), m_screen(screen) {
    QMenuBar* bar = screen->menuBar();
    QAction* help = nullptr;
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QStringLiteral("mnuhelp")) help = a;
    auto* view = new QMenu(QStringLiteral("&View"), bar);
    view->setObjectName(QStringLiteral("mnuview"));
    bar->insertMenu(help, view);
    m_action = view->addAction(QStringLiteral("&Frequency Response"));
    m_action->setObjectName(QStringLiteral("mnuresponse"));
    m_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    // Creates the window on first use, then shows it and brings it forward.
    connect(m_action, &QAction::triggered, this, [this] {
        ResponseWindow* w = window();
        w->show();
        w->raise();
        w->activateWindow();
    });
}

// Creates the window on first use, wires its clock callbacks back to this link, and replays the
// last result and stale flag. A window opened after a Get Results therefore shows what was already
// computed.
ResponseWindow* ResponseLink::window() {
    if (!m_window) {
        m_window = new ResponseWindow(m_screen);
        m_window->useClock = [this](const ClockCandidate& c, bool compensate) {
            useClock(c, compensate);
        };
        if (const auto* d = std::get_if<std::optional<DesignedFilter>>(&m_last))
            m_window->showDesign(*d);
        else if (const auto* f = std::get_if<std::pair<FoqInputs, FoqResult>>(&m_last))
            m_window->showFoq(f->first, f->second, m_lastPart);
        // Forwarded only when the link's own useFoqClock is set at the time of the call, so that
        // callback can be set before or after the window exists.
        m_window->useFoqClock = [this](FoqFilter filter, const ClockCandidate& c, bool compensate) {
            if (useFoqClock) useFoqClock(filter, c, compensate);
        };
        m_window->setStale(m_stale);
    }
    return m_window;
}

// Applies a candidate on the design screen by typing its clock, setting the compensation box and
// pressing Get Results.
void ResponseLink::useClock(const ClockCandidate& candidate, bool compensate) {
    auto* clock = m_screen->findChild<QLineEdit*>(QStringLiteral("txtFclk"));
    auto* correct = m_screen->findChild<QCheckBox*>(QStringLiteral("checkerror"));
    auto* getResults = m_screen->findChild<QPushButton*>(QStringLiteral("Command1"));
    if (!clock || !correct || !getResults) return;  // not the design screen
    clock->setText(QString::fromStdString(candidate.fclkText));
    // The candidate's codes are those of the prompts answered by compensation, or of none.
    correct->setChecked(compensate);
    // The answerer lives only for this call. click() runs Get Results synchronously, and each
    // input box shown meanwhile is filled from the candidate's answers; prompts that come up after
    // click() returns are left to the user.
    const PromptAnswerer answerer(candidate.answers);
    getResults->click();
}

// Remembered so that a window created later starts with the same flag.
void ResponseLink::setStale(bool stale) {
    m_stale = stale;
    if (m_window) m_window->setStale(stale);
}

// Kept in m_last for a window not yet made; an existing window is updated at once.
void ResponseLink::followDesign(const DesignResult& result) {
    m_last = result.filter;
    if (m_window) m_window->showDesign(result.filter);
}

// Does the same for a Fo and Q result, keeping the part beside it.
void ResponseLink::followFoq(const FoqInputs& inputs, const FoqResult& result,
                             std::optional<Part> part) {
    m_last = std::make_pair(inputs, result);
    m_lastPart = part;
    if (m_window) m_window->showFoq(inputs, result, part);
}

}  // namespace zqf
