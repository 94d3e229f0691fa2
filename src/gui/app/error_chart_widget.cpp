/*
 * Paints one of two error charts into a fixed-size RGB image and shows that image in a fixed-size
 * window. renderErrorChart picks the bitmap size for the chart and hands a painter to drawChart.
 * drawChart takes the axis ranges, Q list, labels and notes from errorChartLayout, and the curve
 * segments for each Q from chartCurve. ErrorChartWindow sizes itself and a white label in twips,
 * then puts the rendered image into that label.
 */
#include "gui/app/error_chart_widget.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

#include "gui/ui/form_style_qt.h"
#include "num/decimal_text.h"

namespace zqf {
namespace {

// Uses sansFont only for its family and weight, then sets the size in pixels so the text fits the
// chart's fixed pixel layout.
QFont chartFont(int pixels, bool bold = false, bool italic = false) {
    QFont f = sansFont(8, bold);
    f.setPixelSize(pixels);
    f.setItalic(italic);
    return f;
}

// Curve i and legend row i both take colour i modulo 6, so a curve and its legend entry always
// match; a seventh Q would reuse the first colour.
const std::array<QColor, 6> kCurveColours{QColor(0, 0, 160),   QColor(200, 0, 0),
                                          QColor(0, 130, 0),   QColor(170, 0, 170),
                                          QColor(210, 110, 0), QColor(0, 130, 150)};

// Paints in a fixed order on a white ground: title, grid with tick labels, frame, curves, legend,
// notes. The legend is filled white after the curves, so it covers any curve that passes under it.
void drawChart(QPainter& p, ErrorChart chart, QSize size) {
    const ErrorChartLayout& layout = errorChartLayout(chart);
    const bool fo = chart == ErrorChart::Fo;
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);

    // Title, plot box, tick labels, axis title, then four lines of notes. The Q window is two
    // pixels narrower and lower than its picture, so the right margin leaves room for the
    // last ratio label and the last pixels below the notes stay empty.
    const QRect plot(26, 16, size.width() - 26 - 12, size.height() - 16 - 84);
    // Maps a ratio linearly across the plot width, from ratioMin at plot.left() to ratioMax at the
    // right edge. The Fo plot is 244 - 38 = 206 wide, so with a range of 0 to 200 a ratio of 100
    // lands at 26 + 103 = 129.
    const auto x = [&](double ratio) {
        return plot.left() +
               (ratio - layout.ratioMin) / (layout.ratioMax - layout.ratioMin) * plot.width();
    };
    // Flips the axis so that errorMin sits on plot.bottom() and larger errors rise. The plot is
    // 244 - 100 = 144 high, with its bottom at y 159, so an error halfway up the range lands at
    // 159 - 72 = 87.
    const auto y = [&](double error) {
        return plot.bottom() -
               (error - layout.errorMin) / (layout.errorMax - layout.errorMin) * plot.height();
    };

    p.setPen(Qt::black);
    p.setFont(chartFont(10, true));
    p.drawText(QRect(0, 1, size.width(), 13), Qt::AlignHCenter | Qt::AlignVCenter,
               QString::fromStdString(layout.title) + QStringLiteral(" vs Fclk/Fo"));

    // Grid and tick labels.
    p.setFont(chartFont(9));
    const QPen grid(QColor(205, 205, 205), 1);
    // Steps from errorMin by errorTick, so errorTick must be positive for the loop to end. The
    // 1e-9 slack keeps the line at errorMax when repeated floating-point additions overshoot it
    // slightly.
    for (double e = layout.errorMin; e <= layout.errorMax + 1e-9; e += layout.errorTick) {
        const int yy = qRound(y(e));
        p.setPen(grid);
        p.drawLine(plot.left(), yy, plot.right(), yy);
        p.setPen(Qt::black);
        // Each label is right-aligned to end 3 pixels before the box, and its 12-pixel rectangle
        // starting 6 above the line centres it on that line.
        p.drawText(QRect(0, yy - 6, plot.left() - 3, 12), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(formatNumber(e)));
    }
    // Ratio ticks fall every 40 from ratioMin, a step fixed here rather than taken from the
    // layout, with the same slack for the last one.
    for (double r = layout.ratioMin; r <= layout.ratioMax + 1e-9; r += 40) {
        const int xx = qRound(x(r));
        p.setPen(grid);
        p.drawLine(xx, plot.top(), xx, plot.bottom());
        p.setPen(Qt::black);
        // Each ratio label is centred in a 30-pixel box just under the plot, so the 12-pixel right
        // margin holds half of the last one.
        p.drawText(QRect(xx - 15, plot.bottom() + 2, 30, 11), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromStdString(formatNumber(r)));
    }
    // The frame is drawn after the grid, so its black edge covers the grey lines that end on it.
    p.drawRect(plot);
    p.drawText(QRect(plot.left(), plot.bottom() + 12, plot.width(), 11),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Ratio Fclk/Fo"));

    // Curves, clipped to the box by the model.
    p.setRenderHint(QPainter::Antialiasing, true);
    // One pen per Q, 1.4 pixels wide. A Q's curve may come back as several lines, and each becomes
    // its own path so the gaps between them are not bridged.
    for (std::size_t i = 0; i < layout.qs.size(); ++i) {
        p.setPen(QPen(kCurveColours[i % kCurveColours.size()], 1.4));
        for (const ChartLine& line : chartCurve(chart, layout.qs[i])) {
            QPainterPath path;
            // line.front() requires every ChartLine to hold at least one point.
            path.moveTo(x(line.front().ratio), y(line.front().error));
            for (const ChartPoint& pt : line) path.lineTo(x(pt.ratio), y(pt.error));
            p.drawPath(path);
        }
    }
    // Antialiasing goes off again so that the legend frame and text stay on whole pixels, like the
    // grid.
    p.setRenderHint(QPainter::Antialiasing, false);

    // Legend in the corner the curves leave empty, listed in the curves' top-to-bottom order:
    // the Fo errors of low Q lie highest, the Q errors of high Q lie nearest 0 (the top).
    const int rows = static_cast<int>(layout.qs.size());
    // One 10-pixel row per Q plus 4 pixels of padding; with four Qs the box is 44 pixels high.
    const QSize legend(68, rows * 10 + 4);
    // Fo puts the legend at the top right and Q at the bottom right, each 3 pixels inside the
    // frame.
    const QPoint corner =
        fo ? QPoint(plot.right() - legend.width() - 3, plot.top() + 3)
           : QPoint(plot.right() - legend.width() - 3, plot.bottom() - legend.height() - 3);
    p.fillRect(QRect(corner, legend), Qt::white);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(QRect(corner, legend));
    p.setFont(chartFont(9));
    for (int row = 0; row < rows; ++row) {
        // Fo lists index 0 first; Q reverses the order, so with four Qs row 0 shows index 3. The
        // colour and the label use the same index.
        const auto i = static_cast<std::size_t>(fo ? row : rows - 1 - row);
        const int yy = corner.y() + 2 + row * 10;
        p.setPen(QPen(kCurveColours[i % kCurveColours.size()], 2));
        p.drawLine(corner.x() + 4, yy + 5, corner.x() + 14, yy + 5);
        p.setPen(Qt::black);
        p.drawText(QRect(corner.x() + 17, yy, legend.width() - 18, 10),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(layout.qLabels[i]));
    }

    // Reading notes, then the statement that the curves are modelled.
    int top = plot.bottom() + 25;
    p.setFont(chartFont(9));
    // Each note takes an 11-pixel line starting 25 pixels below the plot. For Fo, the first note
    // starts at 159 + 25 = 184, and after four notes the italic model note falls at 229 to 239 of
    // the 244 rows.
    for (const std::string& note : layout.notes) {
        p.drawText(QRect(4, top, size.width() - 8, 11), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(note));
        top += 11;
    }
    p.setFont(chartFont(9, false, true));
    p.setPen(QColor(150, 0, 0));
    p.drawText(QRect(4, top + 1, size.width() - 8, 11), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(layout.modelNote));
}

}  // namespace

// Fo gets 244 x 244 pixels and Q gets 241 x 244. The plot's margins are fixed, so the Q plot is 3
// pixels narrower than the Fo plot.
QImage renderErrorChart(ErrorChart chart) {
    const QSize size = chart == ErrorChart::Fo ? QSize(244, 244) : QSize(241, 244);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    drawChart(p, chart, size);
    return image;
}

// Fixes the window and the label in twips through twips and twipsRect. The label's background is
// filled white so that any area the bitmap does not cover matches the chart's ground.
ErrorChartWindow::ErrorChartWindow(ErrorChart chart) {
    const bool fo = chart == ErrorChart::Fo;
    setObjectName(fo ? QStringLiteral("Foerror") : QStringLiteral("Qerror"));
    setWindowTitle(fo ? QStringLiteral("Fo Error") : QStringLiteral("Form1"));
    // Leaves only a title and a close button, and the fixed-size hint together with setFixedSize
    // keeps the window from being resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(fo ? QSize(twips(3735), twips(3735)) : QSize(twips(3585), twips(3630)));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(fo ? twipsRect(0, 0, 3735, 3735) : twipsRect(0, 0, 3615, 3615));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setAutoFillBackground(true);
    QPalette pal = picture->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picture->setPalette(pal);
    picture->setPixmap(QPixmap::fromImage(renderErrorChart(chart)));
}

}  // namespace zqf
