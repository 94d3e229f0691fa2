// The "Frequency Response" window: the ideal, coded and chip curves of the last Get Results of a
// screen against its tolerance mask, the verdict per curve and the sections' coded values.
// Opened from View > Frequency Response (Ctrl+R) of the design screen and of the Fo and Q
// screen; it follows each Get Results of the screen that opened it.
#pragma once

#include <QObject>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "analysis/foq_tuning.h"
#include "analysis/response_analysis.h"
#include "design/design_inputs.h"
#include "foq/foq_solutions.h"

class QAction;
class QComboBox;
class QPushButton;
class QCustomPlot;
class QLabel;
class QMainWindow;
class QTableWidget;
class QTabWidget;

namespace zqf {

class ClockSuggestionWindow;
struct ClockCandidate;

class ResponseWindow : public QWidget {
    Q_OBJECT
   public:
    explicit ResponseWindow(QWidget* parent = nullptr);

    // The design of a Get Results; nullopt when it stopped before its sections.
    void showDesign(const std::optional<DesignedFilter>& filter);
    // The Fo and Q screen's Get Results (not solved: nothing to show), with the part selected
    // there, whose limits bound the clock search.
    void showFoq(const FoqInputs& inputs, const FoqResult& result,
                 std::optional<Part> part = std::nullopt);

    // The exports, also reached through the buttons; false when the file could not be written.
    bool exportPlot(const QString& fileName);  // .png, or .pdf
    bool exportCsv(const QString& fileName);

    QTabWidget* tabs() const { return m_tabs; }
    // Says that the screen's entries have changed since the results shown.
    void setStale(bool stale);
    QString verdictText() const;

    // "Suggest clock…": the clock optimiser's window for the design shown (made on first use).
    ClockSuggestionWindow* suggestClock();
    // The curves of a suggested clock, until the next Get Results.
    void previewCandidate(const ClockCandidate& candidate);
    // "Use this clock" of the suggestion window: the candidate and whether it is compensated.
    std::function<void(const ClockCandidate&, bool compensate)> useClock;
    // The same on the Fo and Q screen, for the filter searched.
    std::function<void(FoqFilter, const ClockCandidate&, bool compensate)> useFoqClock;

   private:
    struct Series;
    void buildPlots();
    void redraw();
    void drawSeries(const std::vector<Series>& series, const std::vector<double>& freqs);
    void drawMask(const ResponseAnalysis& r);
    void markClockHalves(const std::vector<double>& clocks);
    void fillTable(const std::vector<SectionAnalysis>& rows);
    void resetView();
    void readCursor(QCustomPlot* plot, double x);
    void exportPlotChosen();
    void exportCsvChosen();
    void setEmpty(const QString& why);
    void drawFoq(const FoqInputs& inputs, const FoqResult& result);
    void candidateChosen(const ClockCandidate& candidate, bool compensate);

    // What the window shows: a design, or the Fo and Q screen's two sections.
    std::variant<std::monostate, ResponseAnalysis, FoqAnalysis> m_shown;
    std::optional<std::pair<FoqInputs, FoqResult>> m_foqSource;
    std::optional<Part> m_foqPart;
    std::optional<DesignedFilter> m_design;  // the last Get Results, for the clock optimiser
    QPushButton* m_suggest = nullptr;
    ClockSuggestionWindow* m_suggestion = nullptr;

    QLabel* m_title = nullptr;
    QLabel* m_stale = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::array<QCustomPlot*, 3> m_plots{};  // magnitude, phase, group delay
    QLabel* m_cursor = nullptr;
    QComboBox* m_output = nullptr;  // the Fo and Q screen's section output
    QLabel* m_verdicts = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_status = nullptr;
    std::vector<QString> m_seriesNames;
    std::vector<const std::vector<double>*> m_seriesValues[3];
    std::vector<double> m_freqs;
};

// The View menu entry of a screen and the window it opens.
class ResponseLink : public QObject {
    Q_OBJECT
   public:
    // Adds "&View" > "&Frequency Response" (Ctrl+R) before the screen's Help menu.
    explicit ResponseLink(QMainWindow* screen);

    void followDesign(const DesignResult& result);
    void setStale(bool stale);
    void followFoq(const FoqInputs& inputs, const FoqResult& result,
                   std::optional<Part> part = std::nullopt);

    // Set by the Fo and Q screen: types the clock into the filter's field and presses Get
    // Results there.
    std::function<void(FoqFilter, const ClockCandidate&, bool compensate)> useFoqClock;

    QAction* action() const { return m_action; }
    ResponseWindow* window();  // made on first use

   private:
    // Types the clock into the screen's clock field and presses Get Results there.
    void useClock(const ClockCandidate& candidate, bool compensate);

    QMainWindow* m_screen;
    QAction* m_action = nullptr;
    ResponseWindow* m_window = nullptr;
    std::variant<std::monostate, std::optional<DesignedFilter>, std::pair<FoqInputs, FoqResult>>
        m_last;
    std::optional<Part> m_lastPart;
    bool m_stale = false;
};

}  // namespace zqf
