// The Response window's wiring: the View menu entry of both screens, following Get Results,
// and that the window shows what the analysis computed (verdicts, table, curves, exports).
// With ZQF_SHOTS_DIR set, each window shown is also saved there as a PNG to look at.
#include <qcustomplot.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/response_export.h"
#include "gui/analysis/response_window.h"
#include "gui/app/app_shell_qt.h"
#include "state/part_profiles.h"
#include "tests/analysis/analysis_fixtures.h"
#include "tests/gui/shell_fixture_qt.h"
#include "ui/scripted_dialogs.h"

using namespace zqf;
using namespace zqf::testing_analysis;

namespace {

// Saves every tab of the window when ZQF_SHOTS_DIR names a folder.
void saveShots(ResponseWindow* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ZQF_SHOTS_DIR");
    if (dir.isEmpty()) return;
    // Re-reading the variable on every call lets runs without it skip all grabbing. An empty or
    // unset value returns before any tab is touched.
    for (int tab = 0; tab < w->tabs()->count(); ++tab) {
        // Each tab is made current and pending events are processed before the grab, so the
        // picture shows that tab laid out. The file is the folder, the name and the tab index,
        // e.g. "lp-butterworth-0.png" for the first tab.
        w->tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        w->grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, name).arg(tab));
    }
    // Leaves the first tab current after the shots, so the window looks the same whether or not
    // shots were taken.
    w->tabs()->setCurrentIndex(0);
}

// Finds the plot by object name, e.g. "responsePlot0" for tab 0, not by which tab is current. It
// returns null when no child has that name, and the callers dereference it without checking.
QCustomPlot* plotOf(ResponseWindow* w, int tab) {
    return w->findChild<QCustomPlot*>(QStringLiteral("responsePlot%1").arg(tab));
}

}  // namespace

// Every test slot runs between init and cleanup, so each test gets a new shell from the fixture
// and never sees windows left by the test before.
class ResponseWindowTest : public QObject, private testing_qt::ShellFixture {
    Q_OBJECT

   private:
    QWidget* screen(Screen s) const { return window(s); }
    // Triggers the screen's "mnuresponse" action, then searches that screen's children for the
    // window. So the window must be created as a child of the screen it was opened from. The fixed
    // 1000 x 820 size gives the shots and plot coordinates a known size. The result is null if no
    // window was found.
    ResponseWindow* openResponse(Screen s) {
        QAction* entry = child<QAction>(screen(s), "mnuresponse");
        entry->trigger();
        auto* w = screen(s)->findChild<ResponseWindow*>();
        if (w) w->resize(1000, 820);
        return w;
    }

   private slots:
    void init() {
        // A part is selected in the new shell's globals before any screen is opened, so no test
        // here meets the part prompt.
        newShell();
        selectPart(m_shell->globals(), Part::ZQF317);
    }
    // Dropping the shell destroys it and its windows, so the next test's findChild cannot find a
    // leftover response window.
    void cleanup() { m_shell.reset(); }

    void bothScreensHaveTheMenuEntryBeforeHelp() {
        // Both screens are opened in the same shell and checked with the same steps: menu entry
        // text, shortcut, menu order, then opening the window.
        for (const Screen s : {Screen::Design, Screen::Foq}) {
            m_shell->open(s, nullptr);
            QMainWindow* w = qobject_cast<QMainWindow*>(screen(s));
            QVERIFY(w);
            QAction* entry = child<QAction>(w, "mnuresponse");
            QCOMPARE(entry->text(), QStringLiteral("&Frequency Response"));
            QCOMPARE(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
            QStringList menus;
            for (QAction* a : w->menuBar()->actions()) menus << a->text();
            // mid(size - 2) keeps only the last two menu titles. With five menus it compares items
            // 3 and 4, which must be View then Help.
            QCOMPARE(menus.mid(menus.size() - 2), QStringList({"&View", "&Help"}));
            ResponseWindow* response = openResponse(s);
            QVERIFY(response && response->isVisible());
            // Before any Get Results the window has no analysis, so its title holds only the
            // prompt.
            QCOMPARE(child<QLabel>(response, "responseTitle")->text(),
                     QStringLiteral("Press Get Results to see the response."));
        }
    }

    // Every preset of every type and response, and 2-, 6- and 8-pole designs, through the design
    // screen: the window follows each Get Results with the three curves, the mask and the table.
    void followsEachGetResultsOfTheDesignScreen() {
        m_shell->open(Screen::Design, nullptr);
        QWidget* design = screen(Screen::Design);
        // One window is opened once and serves every run below, so each Get Results must replace
        // the curves of the run before.
        ResponseWindow* w = openResponse(Screen::Design);
        const struct {
            const char* type;
            const char* response;
            // These fields are written only when not null. Otherwise the screen keeps whatever its
            // option clicks leave in them.
            const char* atten;  // nullptr: the preset's
            const char* row3;   // txtFp1, the Fs of a low-pass; nullptr: the preset's
            const char* shot;
        } runs[] = {
            {"OptLP", "OptButter", nullptr, nullptr, "lp-butterworth"},
            {"OptLP", "OptCheby", nullptr, nullptr, "lp-chebyshev"},
            {"OptHP", "OptButter", nullptr, nullptr, "hp-butterworth"},
            {"OptHP", "OptCheby", nullptr, nullptr, "hp-chebyshev"},
            {"OptBP", "OptButter", nullptr, nullptr, "bp-butterworth"},
            {"OptBP", "OptCheby", nullptr, nullptr, "bp-chebyshev"},
            {"OptN", "OptButter", nullptr, nullptr, "notch-butterworth"},
            {"OptN", "OptCheby", nullptr, nullptr, "notch-chebyshev"},
            {"OptAP", nullptr, nullptr, nullptr, "ap"},
            {"OptLP", "OptButter", "9", "4000", "lp-2pole"},
            {"OptLP", "OptButter", "25", nullptr, "lp-6pole"},
            {"OptLP", "OptButter", "35", nullptr, "lp-8pole"},
            {"OptHP", "OptCheby", "40", nullptr, "hp-cheby-high-order"},
        };
        for (const auto& run : runs) {
            const QString name = QString::fromLatin1(run.shot);
            // The all-pass run has no response button, so only its type button is clicked.
            child<QRadioButton>(design, run.type)->click();
            if (run.response) child<QRadioButton>(design, run.response)->click();
            if (run.atten)
                child<QLineEdit>(design, "txtAtten")->setText(QString::fromLatin1(run.atten));
            if (run.row3)
                child<QLineEdit>(design, "txtFp1")->setText(QString::fromLatin1(run.row3));
            // Command1 is clicked, and the title, plots and table are read right after with no
            // wait. So the window must update within the click.
            child<QPushButton>(design, "Command1")->click();
            const QString title = child<QLabel>(w, "responseTitle")->text();
            // The failure message joins the run's shot name and the title, so a failing run can be
            // identified.
            QVERIFY2(title.contains(QStringLiteral("gain constant")), qPrintable(name + title));
            QCustomPlot* magnitude = plotOf(w, 0);
            QCOMPARE(magnitude->graphCount(), 3);
            // A curve name ending in "(none)" marks an output a section does not have, as the mode
            // 1 high-pass test shows. No preset may produce one.
            for (int g = 0; g < 3; ++g)
                QVERIFY2(!magnitude->graph(g)->name().endsWith(QStringLiteral("(none)")),
                         qPrintable(name));
            // The all-pass run is recognised by its shot name.
            const bool allPass = name == QStringLiteral("ap");
            // fclk/2 line and label, plus two rectangles per band of the mask.
            QVERIFY2(allPass ? magnitude->itemCount() == 2 : magnitude->itemCount() >= 6,
                     qPrintable(name));
            // Two newlines mean exactly three verdict lines.
            QCOMPARE(w->verdictText().count(QLatin1Char('\n')), 2);
            QVERIFY(child<QTableWidget>(w, "responseSections")->rowCount() >= 1);
            saveShots(w, name);
        }
        // A design that stops on a refusal leaves the window saying so, with no curves.
        child<QLineEdit>(design, "txtFclk")->setText(QStringLiteral("abc"));
        child<QPushButton>(design, "Command1")->click();
        QCOMPARE(plotOf(w, 0)->graphCount(), 0);
        // The title must then start with "The last" instead of a gain constant line.
        QVERIFY(child<QLabel>(w, "responseTitle")->text().startsWith(QStringLiteral("The last")));
    }

    void foqScreenShowsBothFiltersAndTheirCascade() {
        m_shell->open(Screen::Foq, nullptr);
        ResponseWindow* w = openResponse(Screen::Foq);
        // Clicking Command3 on the Fo and Q screen with its default fields gives a solution for
        // both sections.
        child<QPushButton>(screen(Screen::Foq), "Command3")->click();  // the defaults solve
        QCustomPlot* magnitude = plotOf(w, 0);
        // Six curves: coded and chip for A, for B and for their cascade, in the order compared
        // below.
        QCOMPARE(magnitude->graphCount(), 6);
        QStringList names;
        for (int i = 0; i < 6; ++i) names << magnitude->graph(i)->name();
        QCOMPARE(names,
                 QStringList({"A coded", "A chip", "B coded", "B chip", "A+B coded", "A+B chip"}));
        auto* table = child<QTableWidget>(w, "responseSections");
        // One row per section, A then B.
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 5)->text(), QStringLiteral("21"));  // N_F of A
        QCOMPARE(table->item(1, 6)->text(), QStringLiteral("10"));  // N_Q of B
        // The 4-pole Butterworth pair at 3 kHz: the cascade is 3 dB down near 3 kHz.
        const double at3k = magnitude->graph(4)->data()->findBegin(3000)->value;
        QVERIFY2(std::fabs(at3k + 3) < 0.5, qPrintable(QString::number(at3k)));
        saveShots(w, QStringLiteral("foq-lowpass"));
        // Another output re-runs the analysis of the same codes.
        child<QComboBox>(w, "responseOutput")->setCurrentIndex(1);
        // At 3 kHz the cascade's band-pass output must read more than 2 dB above the low-pass
        // value read before.
        QVERIFY(magnitude->graph(4)->data()->findBegin(3000)->value > at3k + 2);
        saveShots(w, QStringLiteral("foq-bandpass"));
    }

    // Each output of the Fo and Q screen's sections gets the verdict that fits it; only the
    // all-pass output is judged by its group delay.
    void foqVerdictsFitTheOutputShown_data() {
        QTest::addColumn<int>("output");
        // Each row pairs a combo index with a mode whose sections have that output: 0 low-pass, 1
        // band-pass, 2 high-pass, 3 notch, 4 all-pass.
        QTest::addColumn<QString>("mode");  // one that has the output
        QTest::addColumn<QString>("says");
        QTest::newRow("low-pass") << 0 << "1"
                                  << "3 dB below its low-frequency gain at";
        QTest::newRow("band-pass") << 1 << "1"
                                   << "3 dB bandwidth";
        QTest::newRow("high-pass") << 2 << "3"
                                   << "3 dB below its high-frequency gain at";
        QTest::newRow("notch") << 3 << "1"
                               << "notch depth";
        QTest::newRow("all-pass") << 4 << "4"
                                  << "group delay ripple";
    }
    void foqVerdictsFitTheOutputShown() {
        QFETCH(int, output);
        QFETCH(QString, mode);
        QFETCH(QString, says);
        m_shell->open(Screen::Foq, nullptr);
        // Both sections get the same mode, so all six verdict lines describe the same kind of
        // output.
        for (const char* field : {"txtMA", "txtMB"})
            child<QLineEdit>(screen(Screen::Foq), field)->setText(mode);
        ResponseWindow* w = openResponse(Screen::Foq);
        child<QPushButton>(screen(Screen::Foq), "Command3")->click();
        // The output is chosen after the solve, so the verdicts must be recomputed for it.
        child<QComboBox>(w, "responseOutput")->setCurrentIndex(output);
        const QStringList lines = w->verdictText().split(QLatin1Char('\n'));
        // Six lines: coded and chip for A, for B and for the cascade. Every one must carry the
        // phrase of its output.
        QCOMPARE(lines.size(), 6);  // coded and chip of A, B and the cascade
        for (const QString& line : lines) {
            QVERIFY2(line.contains(says), qPrintable(line));
            // Only the all-pass row, index 4, may mention group delay.
            if (output != 4)
                QVERIFY2(!line.contains(QStringLiteral("group delay")), qPrintable(line));
        }
    }

    void windowShowsTheAnalysisOfADesign() {
        // The filter is built from the analysis fixtures without any shell, so this checks only
        // the window against analyseDesign of the same filter.
        const DesignedFilter f = lowPass(Response::Chebyshev, 5, chebyshev(5, 0.5, 1000, 150000),
                                         1000, 1800, 40, 0.5, 150000);
        const ResponseAnalysis r = analyseDesign(f);
        ResponseWindow w;
        w.resize(1000, 820);
        w.show();
        w.showDesign(f);
        QStringList verdicts;
        for (const std::string& line : r.verdicts()) verdicts << QString::fromStdString(line);
        // The verdict text must equal the analysis verdicts joined by newlines, with nothing added
        // or dropped.
        QCOMPARE(w.verdictText(), verdicts.join(QLatin1Char('\n')));
        // All three tabs plot the same three curves.
        for (int tab = 0; tab < 3; ++tab) QCOMPARE(plotOf(&w, tab)->graphCount(), 3);
        // Mask: two rectangles (shade and hatching) per band; fclk/2 line and label per plot.
        QCOMPARE(plotOf(&w, 0)->itemCount(), 2 * 2 + 2);
        QCOMPARE(plotOf(&w, 1)->itemCount(), 2);
        auto* table = child<QTableWidget>(&w, "responseSections");
        // Rows 0 and 1 are the sections checked against r.sections below. Row 2 is the external RC
        // stage, marked in columns 0 and 11.
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(2, 0)->text(), QStringLiteral("external"));
        QCOMPARE(table->item(2, 11)->text(), QStringLiteral("external first-order RC stage"));
        // Columns 8 and 10 show the Fo and Q errors. A cell ends with " !" exactly when the
        // error's magnitude exceeds 1 percent: 1.4 is flagged, -0.6 and 1.0 are not.
        for (int row = 0; row < 2; ++row)
            for (const int column : {8, 10}) {
                const double e = row == 0 ? 0 : 0;
                Q_UNUSED(e);
                const auto& s = r.sections[static_cast<std::size_t>(row)];
                // Both error values are dereferenced, so each of the two sections must have them
                // set.
                const double pct = column == 8 ? *s.foErrorPct : *s.qErrorPct;
                QCOMPARE(table->item(row, column)->text().endsWith(QStringLiteral(" !")),
                         std::fabs(pct) > 1);
            }
        saveShots(&w, QStringLiteral("chebyshev5"));

        // The temporary folder and every file written into it are removed when the test returns.
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("points.csv"));
        QVERIFY(w.exportCsv(csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The CSV file must hold exactly the bytes responseCsv gives for the same analysis.
        QCOMPARE(file.readAll().toStdString(), responseCsv(r));
        QVERIFY(w.exportPlot(dir.filePath(QStringLiteral("plot.png"))));
        // The PNG and PDF checks are loose: the file exists, decodes or has some bulk, and holds
        // more than an empty page.
        QVERIFY(QImage(dir.filePath(QStringLiteral("plot.png"))).width() > 100);
        QVERIFY(w.exportPlot(dir.filePath(QStringLiteral("plot.pdf"))));
        QVERIFY(QFile(dir.filePath(QStringLiteral("plot.pdf"))).size() > 1000);
        // The subfolder does not exist and is not created, so the export returns false and the
        // status label reports it.
        QVERIFY(!w.exportCsv(dir.filePath(QStringLiteral("missing/points.csv"))));
        QVERIFY(child<QLabel>(&w, "responseStatus")->text().startsWith("Could not write"));
    }

    void sectionWithoutItsOutputIsShownAsSuch() {
        // A low-pass template is turned into a high-pass with one coded section that the table
        // reports as mode 1 without a high-pass output. The coded curve, graph 1, must carry the
        // "(none)" suffix, and the verdict must explain the missing curve.
        DesignedFilter f = lowPass(Response::Butterworth, 2, {}, 1000, 3000, 20, 1, 150000);
        f.type = FilterType::HighPass;
        f.sections = {coded(SectionKind::HighPass, 1000, 0.7071, 150000, 1)};
        ResponseWindow w;
        w.show();
        w.showDesign(f);
        QCOMPARE(plotOf(&w, 0)->graph(1)->name(), QStringLiteral("coded (none)"));
        auto* table = child<QTableWidget>(&w, "responseSections");
        QVERIFY(table->item(0, 11)->text().contains(QStringLiteral("mode 1 has no high-pass")));
        QVERIFY(w.verdictText().contains(QStringLiteral("coded: no curve (section 1A: mode 1")));
        saveShots(&w, QStringLiteral("hp-mode1"));
    }

    void cursorReadsTheNearestPoint() {
        const DesignedFilter f = lowPass(Response::Butterworth, 4, butterworth(4, 1000, 150000),
                                         1000, 3000, 20, 3.02, 150000);
        ResponseWindow w;
        w.resize(1000, 820);
        w.show();
        w.showDesign(f);
        // Waiting for exposure gives the plot its final geometry. Otherwise coordToPixel would map
        // 1000 Hz and -3 dB through a layout not yet set.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCustomPlot* plot = plotOf(&w, 0);
        const int x = static_cast<int>(plot->xAxis->coordToPixel(1000));
        const int y = static_cast<int>(plot->yAxis->coordToPixel(-3));
        // A plain move with no button pressed, sent at the pixel of 1000 Hz and -3 dB.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), plot->mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move at once, so the cursor label can be read on the next line.
        QCoreApplication::sendEvent(plot, &move);
        const QString text = child<QLabel>(&w, "responseCursor")->text();
        QVERIFY2(text.startsWith(QStringLiteral("f = 1.00 kHz   ideal -3.01 dB")),
                 qPrintable(text));
        // Zoom, then Reset View brings back the whole grid.
        plot->xAxis->setRange(500, 2000);
        child<QPushButton>(&w, "responseReset")->click();
        // After Reset View the upper bound is 75000, half of the 150000 passed last to lowPass
        // above.
        QCOMPARE(plot->xAxis->range().upper, 75000.0);
    }
};

// Generates main with an application object. The moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_MAIN(ResponseWindowTest)
#include "response_window_qttest.moc"
