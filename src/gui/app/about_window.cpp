/*
 * Builds and runs the program's two modal About boxes. Each public function hands runAboutBox an
 * object name, a caption, a size in twips and a lambda that places a picture label and text lines
 * on the dialog. runAboutBox fixes the size, runs the lambda, adds the default OK button, centres
 * the box on the primary screen and blocks in exec until it is closed. The pictures are painted
 * into pixmaps here, before being set on labels that lie under the text.
 */
#include "gui/app/about_window.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "gui/ui/form_style_qt.h"

namespace zqf {
namespace {

// Background of the program's About box: a pale gradient, a band-pass response sweeping across
// it and a two-section chip at the left.
QPixmap programBackground(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(214, 226, 255));
    gradient.setColorAt(1, QColor(250, 252, 255));
    p.fillRect(QRect(QPoint(0, 0), size), gradient);
    p.setRenderHint(QPainter::Antialiasing, true);

    // A second-order band-pass magnitude on a log-frequency axis, faint behind the text.
    QPainterPath response;
    const double q = 2.5;
    for (int px = 0; px <= size.width(); px += 2) {
        // Maps pixels to a logarithmic frequency: at px = 0.55 × width f is 1, the peak, and every
        // 0.28 × width pixels is one decade; with width 400, px 220 gives f = 1 and px 332 gives f
        // = 10.
        const double f = std::pow(10.0, (px - size.width() * 0.55) / (size.width() * 0.28));
        // Normalised band-pass magnitude: at f = 1 the real term is zero, so it is (1/q)/(1/q) =
        // 1, and it falls towards 0 on both sides.
        const double magnitude = (f / q) / std::sqrt((1 - f * f) * (1 - f * f) + (f / q) * (f / q));
        // Magnitude 1 lands 20 px below the top and magnitude 0 lands 10 px above the bottom, so
        // the curve never touches either edge.
        const double yy = size.height() - 10 - magnitude * (size.height() - 30);
        if (px == 0)
            response.moveTo(px, yy);
        else
            response.lineTo(px, yy);
    }
    p.setPen(QPen(QColor(128, 128, 255, 150), 3));
    p.drawPath(response);

    // The chip: a DIP package with its pins and a notch.
    const QRect body(16, 30, 46, 74);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    // Seven pins per side, 10 px apart from 6 px below the top; the last one, at top + 66, stays
    // inside the 74 px body.
    for (int pin = 0; pin < 7; ++pin) {
        const int yy = body.top() + 6 + pin * 10;
        p.fillRect(QRect(body.left() - 6, yy, 6, 4), QColor(190, 190, 190));
        p.fillRect(QRect(body.right() + 1, yy, 6, 4), QColor(190, 190, 190));
    }
    // The body is drawn after the pins so that it covers their inner ends.
    p.setBrush(QColor(40, 40, 48));
    p.drawRoundedRect(body, 3, 3);
    // The notch takes the gradient's starting colour and is centred on the top edge, so it reads
    // as a bite out of the body.
    p.setBrush(QColor(214, 226, 255));
    p.drawEllipse(QPoint(body.center().x(), body.top()), 5, 5);
    p.setPen(QColor(230, 230, 230));
    QFont f = sansFont(6, true);
    p.setFont(f);
    p.drawText(body.adjusted(0, 20, 0, -30), Qt::AlignCenter, QStringLiteral("ZQF\n317"));
    return pixmap;
}

// Icon of the port About box: the PC's 25-pin parallel-port connector.
QPixmap portIcon() {
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shell;  // the D-shaped shell, wider at the top
    shell.moveTo(2, 12);
    shell.lineTo(38, 12);
    shell.lineTo(34, 28);
    shell.lineTo(6, 28);
    shell.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 70), 1.5));
    p.setBrush(QColor(190, 195, 205));
    p.drawPath(shell);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    // 13 holes on the top row and 12 on the bottom row, offset by half a pitch, give the 25
    // contacts.
    for (int i = 0; i < 13; ++i) p.drawEllipse(QPointF(5.0 + i * 2.5, 17), 0.9, 0.9);
    for (int i = 0; i < 12; ++i) p.drawEllipse(QPointF(6.25 + i * 2.5, 23), 0.9, 0.9);
    p.setBrush(QColor(128, 128, 255));
    p.drawRect(QRectF(17, 30, 6, 8));  // the cable
    return pixmap;
}

QLabel* addLine(QDialog& box, const QString& name, const QString& text, QRect geometry,
                const QFont& font) {
    QLabel* label = makeLabel(&box, name, text, geometry, font);
    // Without a translucent background the label would hide the painted background picture beneath
    // it.
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// A modal box of the given size, centred on the screen, with "OK" (OnOK) at the top right as
// its default button; `fill` places the picture and the lines.
template <typename Fill>
void runAboutBox(QWidget* parent, const QString& name, const QString& caption, int wTwips,
                 int hTwips, Fill fill) {
    QDialog box(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setObjectName(name);
    box.setWindowTitle(caption);
    box.setModal(true);
    box.setFixedSize(twips(wTwips), twips(hTwips));
    // AppShell's end check only counts visible windows that keep this attribute, so an open About
    // box never holds the program alive.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    // The size is fixed before `fill` runs because the lambdas lay out from box.width() and
    // box.size(). The picture is created before the OK button, which therefore stacks above it.
    fill(box);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("OnOK"));
    ok->setDefault(true);
    // The button is twips(1100) wide and starts twips(1300) from the right edge, leaving a
    // twips(200) margin on the right.
    ok->setGeometry(box.width() - twips(1300), twips(120), twips(1100), twips(375));
    ok->setFocus();
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    // Left = (screen width - box width) / 2, top = (screen height - box height) / 2.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        box.move(g.left() + (g.width() - box.width()) / 2,
                 g.top() + (g.height() - box.height()) / 2);
    }
    // Blocks until the box is accepted or closed; the dialog lives on the stack, so it and its
    // child labels go when the function returns.
    box.exec();
}

}  // namespace

void showAboutProgram(QWidget* parent) {
    runAboutBox(parent, QStringLiteral("Aboutzqf"), QStringLiteral("About ZQF317 Software"), 5685,
                2010, [](QDialog& box) {
                    auto* picture = new QLabel(&box);
                    picture->setObjectName(QStringLiteral("Image1"));
                    picture->setGeometry(0, 0, box.width(), box.height());
                    picture->setPixmap(programBackground(box.size()));
                    // Text starts at x = 88 so that it clears the chip, whose right pins end at x
                    // = 67, and it keeps an 8 px margin at the right.
                    const int left = 88;
                    const int width = box.width() - left - 8;
                    addLine(box, QStringLiteral("lblTitle"),
                            QStringLiteral("ZQF317 Universal Filter version 1.0"),
                            QRect(left, 46, width, 20), sansFont(9.75, true));
                    addLine(box, QStringLiteral("lblMaker1"),
                            QStringLiteral("Filter design tool for the ZQF317 family"),
                            QRect(left, 72, width, 18), sansFont(8.25));
                    addLine(box, QStringLiteral("lblMaker2"),
                            QStringLiteral("Written with Qt 6 for Linux"),
                            QRect(left, 92, width, 18), sansFont(8.25));
                    addLine(box, QStringLiteral("lblLicence"),
                            QStringLiteral("Free software: GNU GPL version 3 or later"),
                            QRect(left, 112, width, 18), sansFont(8.25));
                });
}

void showAboutPort(QWidget* parent) {
    runAboutBox(parent, QStringLiteral("Aboutdll2"), QStringLiteral("About Port Access"), 5520,
                1890, [](QDialog& box) {
                    auto* icon = new QLabel(&box);
                    icon->setObjectName(QStringLiteral("Image1"));
                    icon->setGeometry(10, 8, 40, 40);
                    icon->setPixmap(portIcon());
                    // No port library: every path goes through the kernel's own interfaces.
                    addLine(box, QStringLiteral("lblTitle"),
                            QStringLiteral("How ZQF317 Software reaches the chip"),
                            QRect(58, 36, box.width() - 66, 18), sansFont(8.25, true));
                    const QStringList lines{
                        QStringLiteral("Send takes the path chosen in the Port menu: the parallel"
                                       " port"),
                        QStringLiteral("through ppdev (/dev/parport0) or direct I/O at port 888"
                                       " (root),"),
                        QStringLiteral("the serial programmer, or Linux GPIO lines.")};
                    // Each 16 px line sits 19 px below the one before, and the lines are named
                    // lblLine1, lblLine2 and so on in order.
                    int top = 60;
                    int n = 1;
                    for (const QString& line : lines) {
                        addLine(box, QStringLiteral("lblLine%1").arg(n++), line,
                                QRect(12, top, box.width() - 20, 16), sansFont(7.5));
                        top += 19;
                    }
                });
}

}  // namespace zqf
