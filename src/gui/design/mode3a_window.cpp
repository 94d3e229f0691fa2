#include "gui/design/mode3a_window.h"

#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>

#include "gui/ui/form_style_qt.h"

namespace zqf {
namespace {

constexpr int kWidth = 640;
constexpr int kPictureHeight = 350;

// A horizontal resistor from x1 to x2 at height y, with its name above it.
void resistor(QPainter& p, int x1, int x2, int y, const QString& name) {
    QPolygonF zigzag;
    zigzag << QPointF(x1, y);
    const int peaks = 6;
    const double step = (x2 - x1) / double(peaks * 2);
    for (int i = 0; i < peaks * 2; ++i)
        zigzag << QPointF(x1 + step * (i + 0.5), y + (i % 2 == 0 ? -5 : 5));
    zigzag << QPointF(x2, y);
    p.drawPolyline(zigzag);
    p.drawText(QRect(x1, y - 22, x2 - x1, 14), Qt::AlignCenter, name);
}

// A box with a text in it, as the switched-capacitor networks and integrators are drawn.
void block(QPainter& p, QRect r, const QString& text, const QFont& font) {
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
    const QFont old = p.font();
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, text);
    p.setFont(old);
}

void dot(QPainter& p, int x, int y) {
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(x, y), 3, 3);
    p.setBrush(Qt::NoBrush);
}

// The mode 3A circuit: one section of the chip (input network, summing node, two integrators
// with their HP, BP and LP outputs and the two feedback networks) and the external op-amp that
// sums HP and LP through two resistors into the notch output.
class Mode3aPicture : public QWidget {
   public:
    explicit Mode3aPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Picture1"));
        setFixedSize(kWidth, kPictureHeight);
    }

   protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont text = sansFont(8.25);
        const QFont big = sansFont(14, true);
        p.setFont(big);
        p.drawText(QRect(0, 6, kWidth, 26), Qt::AlignCenter, QStringLiteral("MODE 3A"));
        p.setFont(text);

        // The chip's section.
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        p.drawRect(70, 40, 400, 200);
        p.drawText(QRect(76, 222, 200, 14), Qt::AlignLeft, QStringLiteral("ONE FILTER SECTION"));
        p.setPen(QPen(Qt::black, 1.5));

        // Input through a switched-capacitor network into the summing node.
        p.drawEllipse(QPoint(24, 150), 4, 4);
        p.drawText(QRect(6, 126, 40, 14), Qt::AlignCenter, QStringLiteral("IN"));
        p.drawLine(28, 150, 90, 150);
        block(p, QRect(90, 138, 50, 24), QStringLiteral("SCN"), text);
        p.drawLine(140, 150, 175, 150);
        p.drawEllipse(QPoint(190, 150), 15, 15);
        p.setFont(sansFont(12, true));
        p.drawText(QRect(175, 135, 30, 30), Qt::AlignCenter, QStringLiteral("\u03A3"));
        p.setFont(text);

        // Summing node, then two integrators: HP, BP and LP.
        const QFont integral = serifFont(16, true);
        p.drawLine(205, 150, 250, 150);
        block(p, QRect(250, 132, 50, 36), QStringLiteral("\u222B"), integral);
        p.drawLine(300, 150, 355, 150);
        block(p, QRect(355, 132, 50, 36), QStringLiteral("\u222B"), integral);
        p.drawLine(405, 150, 435, 150);
        dot(p, 225, 150);
        dot(p, 330, 150);
        dot(p, 435, 150);

        // Feedback of BP and LP through switched-capacitor networks to the summing node.
        p.drawLine(435, 150, 435, 60);
        p.drawLine(435, 60, 335, 60);
        block(p, QRect(285, 48, 50, 24), QStringLiteral("SCN"), text);
        p.drawLine(285, 60, 190, 60);
        p.drawLine(330, 150, 330, 100);
        p.drawLine(330, 100, 290, 100);
        block(p, QRect(240, 88, 50, 24), QStringLiteral("SCN"), text);
        p.drawLine(240, 100, 190, 100);
        dot(p, 190, 100);
        p.drawLine(190, 60, 190, 135);

        // The three outputs.
        p.drawLine(225, 150, 225, 310);
        p.drawLine(330, 150, 330, 255);
        p.drawEllipse(QPoint(330, 259), 4, 4);
        p.drawLine(435, 150, 435, 265);
        p.drawText(QRect(229, 168, 30, 14), Qt::AlignLeft, QStringLiteral("HP"));
        p.drawText(QRect(334, 168, 30, 14), Qt::AlignLeft, QStringLiteral("BP"));
        p.drawText(QRect(439, 168, 30, 14), Qt::AlignLeft, QStringLiteral("LP"));

        // HP and LP summed through two resistors into the external op-amp with its feedback
        // resistor; its output is the notch.
        p.drawLine(435, 265, 480, 265);
        resistor(p, 480, 520, 265, QStringLiteral("R2"));
        p.drawLine(520, 265, 560, 265);
        p.drawLine(225, 310, 480, 310);
        resistor(p, 480, 520, 310, QStringLiteral("R1"));
        p.drawLine(520, 310, 545, 310);
        p.drawLine(545, 310, 545, 265);
        dot(p, 545, 265);
        p.drawLine(545, 265, 545, 225);
        p.drawLine(545, 225, 565, 225);
        resistor(p, 565, 605, 225, QStringLiteral("Rf"));
        p.drawLine(605, 225, 615, 225);
        p.drawLine(615, 225, 615, 280);
        p.drawPolygon(QPolygonF{QPointF(560, 250), QPointF(560, 310), QPointF(610, 280)});
        p.drawText(QRect(562, 257, 12, 14), Qt::AlignCenter, QStringLiteral("\u2212"));
        p.drawText(QRect(562, 287, 12, 14), Qt::AlignCenter, QStringLiteral("+"));
        p.drawLine(610, 280, 630, 280);
        dot(p, 615, 280);
        p.drawEllipse(QPoint(633, 280), 3, 3);
        p.drawText(QRect(585, 314, 55, 14), Qt::AlignCenter, QStringLiteral("NOTCH"));
        // The op-amp's + input to ground.
        p.drawLine(560, 295, 554, 295);
        p.drawLine(554, 295, 554, 330);
        p.drawLine(546, 330, 562, 330);
        p.drawLine(549, 334, 559, 334);
        p.drawLine(552, 338, 556, 338);

        p.drawText(QRect(12, 326, 400, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("SCN = switched-capacitor network"));
    }
};

}  // namespace

Mode3aWindow::Mode3aWindow() {
    setObjectName(QStringLiteral("Formmode3a"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kWidth, 460);
    new Mode3aPicture(this);
    auto* label = makeLabel(this, QStringLiteral("Label1"),
                            QStringLiteral("ADDITIONAL CIRCUITRY REQUIRED- SEE DATASHEET FOR MORE "
                                           "INFORMATION.  MODE 3A NOT INCLUDED IN CALCULATIONS"),
                            QRect(20, kPictureHeight + 6, kWidth - 40, 56), serifFont(12, true));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry((kWidth - 100) / 2, 420, 100, 30);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace zqf
