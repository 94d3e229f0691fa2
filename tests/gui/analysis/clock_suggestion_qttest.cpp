// "Suggest clock…" of the Response window: the search over the design's clock +/- 10 %, the
// curves of a chosen candidate, and "Use this clock" running Get Results on the design screen
// (with the compensation's answers typed into the prompt boxes when it is ticked).
// With ZQF_SHOTS_DIR set, the windows are saved there as PNGs to look at.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <cmath>
#include <string>

#include "design/design_messages.h"
#include "gui/analysis/clock_suggestion_window.h"
#include "gui/analysis/prompt_answerer_qt.h"
#include "gui/analysis/response_window.h"
#include "gui/app/app_shell_qt.h"
#include "gui/ui/dialogs_qt.h"
#include "state/part_profiles.h"
#include "tests/gui/shell_fixture_qt.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;
using testing_qt::saveShot;

class ClockSuggestionTest : public QObject, private testing_qt::ShellFixture {
    Q_OBJECT

   private:
    QWidget* design() const { return m_shell->window(Screen::Design); }
    QStringList listItems(const char* name) const { return items(Screen::Design, name); }
    // The low-pass preset designed, its Response window open and the suggestion searched.
    ClockSuggestionWindow* searchedLowPass(ResponseWindow*& response, bool compensate) {
        m_shell->open(Screen::Design, nullptr);
        child<QRadioButton>(design(), "OptLP")->click();
        child<QRadioButton>(design(), "OptButter")->click();
        child<QPushButton>(design(), "Command1")->click();
        child<QAction>(design(), "mnuresponse")->trigger();
        response = design()->findChild<ResponseWindow*>();
        response->resize(1000, 820);
        child<QPushButton>(response, "responseSuggestClock")->click();
        ClockSuggestionWindow* s = response->findChild<ClockSuggestionWindow*>();
        child<QCheckBox>(s, "suggestCompensate")->setChecked(compensate);
        child<QPushButton>(s, "suggestSearch")->click();
        return s;
    }

   private slots:
    void init() {
        newShell();
        selectPart(m_shell->globals(), Part::ZQF317);
    }
    void cleanup() { m_shell.reset(); }

    void tableListsTheBestClocksAndUseRunsGetResults() {
        ResponseWindow* response = nullptr;
        ClockSuggestionWindow* s = searchedLowPass(response, false);
        QCOMPARE(child<QLineEdit>(s, "suggestFrom")->text(), QStringLiteral("135000"));
        QCOMPARE(child<QLineEdit>(s, "suggestTo")->text(), QStringLiteral("165000"));
        const ClockSearch& found = s->lastSearch();
        QVERIFY(!found.candidates.empty());
        QTableWidget* table = s->table();
        QCOMPARE(table->rowCount(), static_cast<int>(found.candidates.size()));
        QCOMPARE(table->item(0, 0)->text(), QString::fromStdString(found.candidates[0].fclkText));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("0.0000 %"));
        QVERIFY(table->item(0, 4)->text().startsWith(QStringLiteral("chip: ")));
        saveShot(s, QStringLiteral("suggest-clock"));

        // Choosing the second row shows its curves, marked as not yet used.
        table->selectRow(1);
        const ClockCandidate second = found.candidates[1];  // Use clears the table
        auto* title = child<QLabel>(response, "responseTitle");
        QVERIFY2(title->text().endsWith(QStringLiteral("(suggested, not yet used)")),
                 qPrintable(title->text()));
        QCOMPARE(child<QTableWidget>(response, "responseSections")->item(0, 5)->text(),
                 QString::number(second.sections[0].nf));
        saveShot(response, QStringLiteral("suggest-clock-preview"));

        // Showing the windows activated the design screen, which keeps the chosen ripple, so
        // Get Results at that clock lists the suggested codes.
        child<QPushButton>(s, "suggestUse")->click();
        QVERIFY2(s->statusText().contains(QStringLiteral("listed the suggested codes")) &&
                     !s->statusText().contains(QStringLiteral("did not")),
                 qPrintable(s->statusText()));
        // Ripple .7 and Get Results bring the design back, now at that clock; search around it.
        child<QRadioButton>(design(), "OptButter")->click();
        child<QPushButton>(design(), "Command1")->click();
        QCOMPARE(child<QLineEdit>(s, "suggestFrom")->text(),
                 QString::number(std::round(std::stod(second.fclkText) * 0.9)));
        child<QPushButton>(s, "suggestSearch")->click();
        s->table()->selectRow(1);
        const ClockCandidate used = s->lastSearch().candidates[1];
        child<QPushButton>(s, "suggestUse")->click();
        QCOMPARE(s->statusText(), QStringLiteral("Get Results at %1 Hz listed the suggested codes.")
                                      .arg(QString::fromStdString(used.fclkText)));
        QCOMPARE(child<QLineEdit>(design(), "txtFclk")->text(),
                 QString::fromStdString(used.fclkText));
        QStringList codes;
        for (const TunedSection& t : used.sections) codes << QString::number(t.nf);
        QCOMPARE(listItems("List3"), codes);
        QVERIFY(!title->text().contains(QStringLiteral("suggested")));
        QCOMPARE(m_shell->globals().NRatioA, used.sections[0].nf);
        QCOMPARE(m_shell->globals().NQB, used.sections[1].nq);
    }

    // With compensation the prompts come up in their boxes and take the computed answers; the
    // codes Get Results publishes are the candidate's.
    void compensatedUseAnswersThePromptBoxes() {
        ResponseWindow* response = nullptr;
        ClockSuggestionWindow* s = searchedLowPass(response, true);
        QVERIFY(!s->lastSearch().candidates.empty());
        const ClockCandidate best = s->lastSearch().candidates[0];
        // The Butterworth low-pass Q codes step by about 0.8 %: the window says so.
        QVERIFY2(s->statusText().startsWith(QStringLiteral("Not within 0.05 %:")),
                 qPrintable(s->statusText()));
        saveShot(s, QStringLiteral("suggest-clock-compensated"));
        m_shell->setDialogs(nullptr);                         // the real boxes
        child<QRadioButton>(design(), "OptButter")->click();  // ripple .7 again, as searched
        child<QPushButton>(s, "suggestUse")->click();
        QCOMPARE(s->statusText(), QStringLiteral("Get Results at %1 Hz listed the suggested codes.")
                                      .arg(QString::fromStdString(best.fclkText)));
        QVERIFY(child<QCheckBox>(design(), "checkerror")->isChecked());
        QCOMPARE(m_shell->globals().NRatioA, best.sections[0].nf);
        QCOMPARE(m_shell->globals().NRatioB, best.sections[1].nf);
        QCOMPARE(m_shell->globals().NQA, best.sections[0].nq);
        QCOMPARE(m_shell->globals().NQB, best.sections[1].nq);
    }

    void answererFillsOnlyTheCorrectionPrompts() {
        QtDialogs dialogs([](Picture) { return nullptr; });
        PromptAnswerer answerer({{"1.25", "2.5"}, {"0.75"}});
        const std::string fo = std::string(kFoPromptStart) + "0.54 and the Ratio is 115";
        const std::string q = std::string(kQPromptStart) + "0.54 and the Ratio is 115";
        QCOMPARE(dialogs.input(q, kPromptTitle, kPromptDefault),
                 std::optional<std::string>("0.75"));
        QCOMPARE(dialogs.input(fo, kPromptTitle, kPromptDefault),
                 std::optional<std::string>("1.25"));
        QCOMPARE(dialogs.input(fo, kPromptTitle, kPromptDefault),
                 std::optional<std::string>("2.5"));
        QCOMPARE(answerer.answered(), 3);
    }
};

QTEST_MAIN(ClockSuggestionTest)
#include "clock_suggestion_qttest.moc"
