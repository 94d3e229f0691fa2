// "Suggest clock…" on the Fo and Q screen: the search for one filter's clock, the preview of a
// candidate with both filters, and "Use this clock" typing it into that filter's clock field
// and pressing Get Results there, the other filter left as it was.
// With ZQF_SHOTS_DIR set, the windows are saved there as PNGs to look at.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "analysis/foq_tuning.h"
#include "gui/analysis/clock_suggestion_window.h"
#include "gui/analysis/response_window.h"
#include "gui/app/app_shell_qt.h"
#include "state/part_profiles.h"
#include "tests/gui/shell_fixture_qt.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;
using testing_qt::saveShot;

class FoqClockSuggestionTest : public QObject, private testing_qt::ShellFixture {
    Q_OBJECT

   private:
    QWidget* foq() const { return m_shell->window(Screen::Foq); }
    QString field(const char* name) const { return child<QLineEdit>(foq(), name)->text(); }
    QString listed(const char* name) const {
        auto* list = child<QListWidget>(foq(), name);
        return list->count() == 1 ? list->item(0)->text()
                                  : QStringLiteral("(%1 items)").arg(list->count());
    }
    // The screen's fields as Get Results reads them.
    FoqInputs inputs() const {
        FoqInputs in;
        std::string* const texts[] = {&in.modeA, &in.foA, &in.fclkA, &in.qA,
                                      &in.modeB, &in.foB, &in.fclkB, &in.qB};
        const char* names[] = {"txtMA", "txtFoa", "txtFclka", "txtQa",
                               "txtMB", "txtFob", "txtFclkb", "txtQb"};
        for (int i = 0; i < 8; ++i) *texts[i] = field(names[i]).toStdString();
        return in;
    }
    // Get Results pressed, the Response window open and its suggestion window searching
    // Filter B over the range it offers.
    ClockSuggestionWindow* searchedFilterB(ResponseWindow*& response, bool compensate) {
        child<QPushButton>(foq(), "Command3")->click();
        child<QAction>(foq(), "mnuresponse")->trigger();
        response = foq()->findChild<ResponseWindow*>();
        response->resize(1000, 820);
        auto* suggest = child<QPushButton>(response, "responseSuggestClock");
        if (!suggest->isEnabled()) qFatal("Suggest clock is disabled on the Fo and Q screen");
        suggest->click();
        ClockSuggestionWindow* s = response->findChild<ClockSuggestionWindow*>();
        auto* filter = child<QComboBox>(s, "suggestFilter");
        if (!filter->isVisibleTo(s)) qFatal("no filter choice");
        filter->setCurrentIndex(1);
        child<QCheckBox>(s, "suggestCompensate")->setChecked(compensate);
        child<QPushButton>(s, "suggestSearch")->click();
        return s;
    }
    // What the core finds for Filter B over the range the window offers.
    ClockSearch coreSearch(ClockSuggestionWindow* s, bool compensate) const {
        TuneOptions o;
        o.clockMin = child<QLineEdit>(s, "suggestFrom")->text().toDouble();
        o.clockMax = child<QLineEdit>(s, "suggestTo")->text().toDouble();
        o.compensate = compensate;
        o.top = 10;
        return searchFoqClock(inputs(), FoqFilter::B, Part::ZQF318, o);
    }

   private slots:
    void init() {
        newShell();
        selectPart(m_shell->globals(), Part::ZQF318);
        m_shell->open(Screen::Foq, nullptr);
    }
    void cleanup() { m_shell.reset(); }

    void suggestionForFilterBIsUsedInItsClockField() {
        ResponseWindow* response = nullptr;
        ClockSuggestionWindow* s = searchedFilterB(response, false);
        const QString listA[] = {listed("List1"), listed("List2")};
        // The whole range the ratio check and the part take for Filter B.
        const auto range = foqClockRange(inputs(), FoqFilter::B, Part::ZQF318);
        QVERIFY(range);
        QCOMPARE(child<QLineEdit>(s, "suggestFrom")->text(),
                 QString::fromStdString(clockText(static_cast<float>(range->first))));
        const ClockSearch& found = s->lastSearch();
        QVERIFY2(!found.candidates.empty(), found.problem.c_str());
        const ClockSearch core = coreSearch(s, false);
        QCOMPARE(found.candidates.size(), core.candidates.size());
        QCOMPARE(found.candidates[0].fclk, core.candidates[0].fclk);
        QTableWidget* table = s->table();
        QCOMPARE(table->item(0, 0)->text(), QString::fromStdString(core.candidates[0].fclkText));
        QVERIFY2(table->item(0, 4)->text().startsWith(QStringLiteral("chip: Fo ")),
                 qPrintable(table->item(0, 4)->text()));
        saveShot(s, QStringLiteral("foq-suggest-clock"));

        // The best candidate previewed: Filter B's row lists its codes, Filter A's stays.
        table->selectRow(0);
        const ClockCandidate best = core.candidates[0];
        QVERIFY(child<QLabel>(response, "responseTitle")
                    ->text()
                    .endsWith(QStringLiteral("(suggested, not yet used)")));
        auto* sections = child<QTableWidget>(response, "responseSections");
        QCOMPARE(sections->item(1, 5)->text(), QString::number(best.sections[0].nf));
        QCOMPARE(sections->item(0, 5)->text(), listA[0]);
        saveShot(response, QStringLiteral("foq-suggest-clock-preview"));

        child<QPushButton>(s, "suggestUse")->click();
        QCOMPARE(field("txtFclkb"), QString::fromStdString(best.fclkText));
        QCOMPARE(listed("List3"), QString::number(best.sections[0].nf));
        QCOMPARE(listed("List4"), QString::number(best.sections[0].nq));
        QCOMPARE(m_shell->globals().NRatioB, best.sections[0].nf);
        QCOMPARE(field("txtFclka"), QStringLiteral("400000"));
        QCOMPARE(listed("List1"), listA[0]);
        QCOMPARE(listed("List2"), listA[1]);
        QVERIFY(!child<QCheckBox>(foq(), "CheckError")->isChecked());
        QVERIFY(m_dialogs.prompts().empty());
        QCOMPARE(s->statusText(),
                 QStringLiteral("Get Results at %1 Hz listed the suggested codes for Filter B.")
                     .arg(QString::fromStdString(best.fclkText)));
        // The window follows the new Get Results: no preview any more.
        QVERIFY(!child<QLabel>(response, "responseTitle")->text().contains("suggested"));
    }

    // With compensation the correction box is ticked and the prompts come up in their boxes:
    // Filter B's take the compensation, Filter A's what they took before, so A keeps its codes.
    void compensatedUseKeepsTheOtherFiltersCorrections() {
        child<QCheckBox>(foq(), "CheckError")->setChecked(true);
        for (const char* answer : {"2", "1.5", "0", "0"}) m_dialogs.queueAnswer(answer);
        ResponseWindow* response = nullptr;
        ClockSuggestionWindow* s = searchedFilterB(response, true);
        QCOMPARE(m_dialogs.prompts().size(), std::size_t{4});
        const QString listA[] = {listed("List1"), listed("List2")};
        QVERIFY2(!s->lastSearch().candidates.empty(), s->lastSearch().problem.c_str());
        const ClockSearch core = coreSearch(s, true);
        const ClockCandidate best = core.candidates[0];
        QCOMPARE(s->lastSearch().candidates[0].fclk, best.fclk);
        QVERIFY2(s->statusText().contains(QStringLiteral("Filter B's prompts")),
                 qPrintable(s->statusText()));
        saveShot(s, QStringLiteral("foq-suggest-clock-compensated"));

        m_shell->setDialogs(nullptr);  // the real boxes, answered as they come up
        s->table()->selectRow(0);
        child<QPushButton>(s, "suggestUse")->click();
        QVERIFY(child<QCheckBox>(foq(), "CheckError")->isChecked());
        QCOMPARE(field("txtFclkb"), QString::fromStdString(best.fclkText));
        QCOMPARE(listed("List3"), QString::number(best.sections[0].nf));
        QCOMPARE(listed("List4"), QString::number(best.sections[0].nq));
        QCOMPARE(listed("List1"), listA[0]);
        QCOMPARE(listed("List2"), listA[1]);
        // Compensation moved B's codes away from the plain ones at that clock.
        const auto plain = evaluateSectionClock(
            *[&] {
                std::string problem;
                return foqSection(inputs(), FoqFilter::B, problem);
            }(),
            "B", TunePart{kPi, 0}, best.fclk, false);
        QVERIFY(plain);
        QVERIFY(plain->sections[0].nf != best.sections[0].nf ||
                plain->sections[0].nq != best.sections[0].nq);
        QVERIFY2(s->statusText().contains(QStringLiteral("listed the suggested codes")),
                 qPrintable(s->statusText()));
    }
};

QTEST_MAIN(FoqClockSuggestionTest)
#include "foq_clock_suggestion_qttest.moc"
