// "Suggest Clock": the clock optimiser for the design the Response window shows. A table of the
// best clocks (clock, worst Fo and Q error, the chip curve's verdict); choosing a row shows its
// curves in the Response window, and "Use this clock" hands it to the design screen. For the
// Fo and Q screen it searches the clock of one filter, chosen in the window.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "analysis/clock_optimiser.h"
#include "analysis/foq_tuning.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zqf {

class ClockSuggestionWindow : public QWidget {
    Q_OBJECT
   public:
    explicit ClockSuggestionWindow(QWidget* parent = nullptr);

    // The design to tune; the range fields start at its clock +/- 10 %.
    void setDesign(const DesignedFilter& design);
    // The Fo and Q screen's last solved fields: the search is for the filter chosen, over the
    // range its mode and the part allow.
    void setFoq(const FoqInputs& inputs, std::optional<Part> part);
    // The filter searched; nullopt for a design.
    std::optional<FoqFilter> foqFilter() const;

    // Runs the search with the fields as they stand; false when a field was refused.
    bool search();

    // A candidate was chosen in the table (its curves are to be shown).
    std::function<void(const ClockCandidate&)> previewed;
    // "Use this clock": the candidate, and whether compensation is ticked.
    std::function<void(const ClockCandidate&, bool compensate)> chosen;

    // After "Use this clock": whether Get Results there listed the candidate's codes.
    void reportUse(const ClockCandidate& used, const std::optional<DesignedFilter>& result);
    void reportFoqUse(const ClockCandidate& used, const FoqInputs& inputs, const FoqResult& result);

    QTableWidget* table() const { return m_table; }
    QString statusText() const;
    const ClockSearch& lastSearch() const { return m_search; }

   private:
    void fillTable();
    void rowChosen();
    void useChosen();
    const ClockCandidate* selected() const;
    void setFoqRange();
    QString useNote() const;

    std::optional<DesignedFilter> m_design;
    struct FoqSource {
        FoqInputs inputs;
        std::optional<Part> part;
    };
    std::optional<FoqSource> m_foq;
    QComboBox* m_filter = nullptr;  // Filter A or B, shown for the Fo and Q screen
    ClockSearch m_search;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_source = nullptr;
    QCheckBox* m_compensate = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_use = nullptr;
};

}  // namespace zqf
