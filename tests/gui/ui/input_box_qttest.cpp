// The real input box of the percentage-error prompts: where it stands, how its prompt wraps,
// and what it answers.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QtTest>
#include <functional>

#include "foq/foq_texts.h"
#include "gui/ui/dialogs_qt.h"
#include "gui/ui/form_style_qt.h"

namespace {

// What whileUp takes from the box while it is up: its position, its width, and the text of the
// first QLabel found in it.
struct SeenBox {
    QPoint pos;
    int width = 0;
    QString label;
};

// Runs `input` with a box that `act` handles once it is up; returns what the box looked like.
SeenBox whileUp(const std::function<void(QInputDialog*)>& act, const std::function<void()>& input) {
    SeenBox seen;
    // The zero-time shot only fires once input() is blocking in the box's own event loop. The
    // captures by reference stay valid because input() has not yet returned. With no active
    // QInputDialog, seen keeps its defaults and act is not called.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.pos = box->pos();
        seen.width = box->width();
        if (auto* label = box->findChild<QLabel*>()) seen.label = label->text();
        act(box);
    });
    input();
    return seen;
}

}  // namespace

class InputBoxTest : public QObject {
    Q_OBJECT

   private slots:
    // The first prompt comes from qPrompt and the second is plain text. lastLine is what must
    // follow the label's last newline. In the second row it is the whole prompt, so that row
    // passes only if no line break was put into the label text.
    void promptWrapsInABoxAtItsCorner_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("run of spaces")
            << QString::fromStdString(zqf::foq_text::qPrompt("A", "1.31", "133.33"))
            << "Q is 1.31 and the Ratio is 133.33";
        QTest::newRow("single spaces")
            << "Please enter percentage error for Q due to switching capacitors. Q is 2.18 and the "
               "Ratio is 130.06"
            << "Please enter percentage error for Q due to switching capacitors. Q is 2.18 and the "
               "Ratio is 130.06";
    }
    void promptWrapsInABoxAtItsCorner() {
        QFETCH(QString, prompt);
        QFETCH(QString, lastLine);
        // The picture factory returns nullptr for every Picture.
        zqf::QtDialogs dialogs([](zqf::Picture) { return nullptr; });
        std::optional<std::string> answer;
        const SeenBox seen =
            whileUp([](QInputDialog* box) { box->reject(); },
                    [&] { answer = dialogs.input(prompt.toStdString(), "Error Correction", "0"); });
        // A rejected box gives an empty optional, not the default "0".
        QVERIFY(!answer);
        const QPoint screen = QGuiApplication::primaryScreen()->geometry().topLeft();
        // The box stands twips(5000) right and down from the primary screen's top-left corner,
        // whatever the prompt's length.
        QCOMPARE(seen.pos, screen + QPoint(zqf::twips(5000), zqf::twips(5000)));
        // The box does not stretch to hold the prompt on one line.
        QVERIFY2(seen.width <= zqf::twips(6600), qPrintable(QString::number(seen.width)));
        // section with index -1 takes the text after the last '\n', or the whole text if it has
        // none.
        QCOMPARE(seen.label.section(QLatin1Char('\n'), -1), lastLine);
    }

    void okReturnsWhatWasTyped() {
        zqf::QtDialogs dialogs([](zqf::Picture) { return nullptr; });
        std::optional<std::string> answer;
        whileUp(
            [](QInputDialog* box) {
                // The typed value is set on the box before accept, so input() returns the box's
                // text and not its default "0".
                box->setTextValue(QStringLiteral("7.5"));
                box->accept();
            },
            [&] { answer = dialogs.input("Q?", "Error Correction", "0"); });
        QCOMPARE(answer, std::optional<std::string>("7.5"));
    }
};

QTEST_MAIN(InputBoxTest)
#include "input_box_qttest.moc"
