#include "gui/design/filter_diagram_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <vector>

#include "gui/ui/form_style_qt.h"

namespace zqf {
namespace {

// Geometry of the sketch in pixels: gain downwards, frequency to the right, no axis values.
constexpr int kLeft = 12, kRight = 150;  // ends of the frequency axis
constexpr int kTop = 8, kAxis = 100;     // top of the gain axis, the frequency axis
constexpr int kZeroDb = 20;              // the 0 dB reference
constexpr int kRippleLevel = 34;         // lower edge of the pass band, R below 0 dB
constexpr int kStopLevel = 66;           // A below 0 dB

struct Band {
    bool pass;
    int from, to;
};
struct Edge {
    int x;
    const char* name;
};
struct Sketch {
    std::vector<Band> bands;  // left to right
    std::vector<Edge> edges;  // left to right
    bool marked;              // R and A are marked
};

Sketch sketchOf(FilterType type) {
    switch (type) {
        case FilterType::LowPass:
            return {{{true, kLeft, 62}, {false, 96, kRight}}, {{62, "Fp"}, {96, "Fs"}}, true};
        case FilterType::HighPass:
            return {{{false, kLeft, 62}, {true, 96, kRight}}, {{62, "Fs"}, {96, "Fp"}}, true};
        case FilterType::BandPass:
            return {{{false, kLeft, 40}, {true, 62, 100}, {false, 122, kRight}},
                    {{40, "Fs1"}, {62, "Fp1"}, {100, "Fp2"}, {122, "Fs2"}},
                    true};
        case FilterType::Notch:
            return {{{true, kLeft, 40}, {false, 62, 100}, {true, 122, kRight}},
                    {{40, "Fp1"}, {62, "Fs1"}, {100, "Fs2"}, {122, "Fp2"}},
                    true};
        case FilterType::AllPass:
        case FilterType::None:
            break;
    }
    return {{{true, kLeft, kRight}}, {}, false};
}

// Where an idealised response runs at x: inside the pass band with a little ripple, under the
// stop level with small lobes, and a smooth fall or rise between two bands.
double responseAt(const Sketch& s, double x, bool rippled) {
    const double passMid = (kZeroDb + kRippleLevel) / 2.0;
    const double passSwing = rippled ? (kRippleLevel - kZeroDb) / 2.0 - 2.0 : 0.0;
    auto levelIn = [&](const Band& b, double at) {
        const double t = (at - b.from) / std::max(1, b.to - b.from);
        if (b.pass) return passMid + passSwing * std::sin(t * 4.0 * M_PI);
        return kStopLevel + 8.0 + 6.0 * std::fabs(std::sin(t * 3.0 * M_PI));
    };
    for (std::size_t i = 0; i < s.bands.size(); ++i) {
        const Band& b = s.bands[i];
        if (x <= b.to || i + 1 == s.bands.size()) {
            if (x >= b.from || i == 0) return levelIn(b, std::max<double>(x, b.from));
            const Band& prev = s.bands[i - 1];
            const double t = (x - prev.to) / (b.from - prev.to);
            const double a = levelIn(prev, prev.to), c = levelIn(b, b.from);
            return a + (c - a) * (1.0 - std::cos(t * M_PI)) / 2.0;
        }
    }
    return passMid;
}

void arrowHead(QPainter& p, QPointF tip, double dy) {
    p.drawPolygon(QPolygonF{tip, tip + QPointF(-3, -dy * 5), tip + QPointF(3, -dy * 5)});
}

}  // namespace

FilterDiagramWidget::FilterDiagramWidget(FilterType type, QWidget* parent)
    : QWidget(parent), m_type(type) {
    setFixedSize(twips(2400), twips(1800));
}

QColor FilterDiagramWidget::passBandColour() { return {0, 170, 80}; }

void FilterDiagramWidget::paintEvent(QPaintEvent*) {
    const Sketch s = sketchOf(m_type);
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing);

    // Bands: the corridor the response must stay in.
    for (const Band& b : s.bands) {
        if (b.pass) {
            p.fillRect(QRect(b.from, kZeroDb, b.to - b.from, kRippleLevel - kZeroDb),
                       passBandColour());
        } else {
            p.fillRect(QRect(b.from, kStopLevel, b.to - b.from, kAxis - kStopLevel),
                       QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
            p.setPen(QPen(Qt::darkRed, 2));
            p.drawLine(b.from, kStopLevel, b.to, kStopLevel);
        }
    }

    // Axes with arrows, and the 0 dB reference.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawLine(kLeft, kAxis, kRight + 4, kAxis);
    p.drawLine(kLeft, kAxis, kLeft, kTop);
    p.drawPolygon(QPolygonF{QPointF(kRight + 8, kAxis), QPointF(kRight + 2, kAxis - 3),
                            QPointF(kRight + 2, kAxis + 3)});
    arrowHead(p, QPointF(kLeft, kTop - 4), -1);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(kLeft, kZeroDb, kRight, kZeroDb);

    // Band edges, named under the axis.
    p.setFont(sansFont(6.5));
    for (const Edge& e : s.edges) {
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        p.drawLine(e.x, kZeroDb, e.x, kAxis);
        p.setPen(Qt::black);
        p.drawText(QRect(e.x - 12, kAxis + 2, 24, 14), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromLatin1(e.name));
    }

    // The response.
    QPainterPath curve;
    curve.moveTo(kLeft, responseAt(s, kLeft, s.marked));
    for (int x = kLeft + 1; x <= kRight; ++x) curve.lineTo(x, responseAt(s, x, s.marked));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 160), 1.5));
    p.drawPath(curve);

    if (!s.marked) return;
    // R inside the first pass band, A from 0 dB down to the stop level of the first stop band.
    p.setFont(sansFont(7, true));
    for (const Band& b : s.bands) {
        if (!b.pass) continue;
        p.setPen(Qt::white);
        p.drawText(QRect(b.from, kZeroDb, 14, kRippleLevel - kZeroDb), Qt::AlignCenter,
                   QStringLiteral("R"));
        break;
    }
    for (const Band& b : s.bands) {
        if (b.pass) continue;
        const double x = (b.from + b.to) / 2.0;
        p.setPen(QPen(Qt::darkRed, 1));
        p.setBrush(Qt::darkRed);
        p.drawLine(QPointF(x, kZeroDb + 5), QPointF(x, kStopLevel - 5));
        arrowHead(p, QPointF(x, kZeroDb), -1);
        arrowHead(p, QPointF(x, kStopLevel), 1);
        p.drawText(QRectF(x + 2, (kZeroDb + kStopLevel) / 2.0 - 8, 12, 16), Qt::AlignCenter,
                   QStringLiteral("A"));
        break;
    }
}

}  // namespace zqf
