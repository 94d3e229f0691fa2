/*
 * A fixed-size top-level window for one of the two error charts. The chart kind chooses its object
 * name, title and size, and painting fills the whole window white.
 */
#include "app/error_chart_widget.h"

#include <QPainter>

#include "ui/form_style_qt.h"

namespace zqf {

ErrorChartWindow::ErrorChartWindow(ErrorChart chart) : m_chart(chart) {
    const bool fo = chart == ErrorChart::Fo;
    setObjectName(fo ? QStringLiteral("Foerror") : QStringLiteral("Qerror"));
    setWindowTitle(fo ? QStringLiteral("Fo Error") : QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(fo ? QSize(twips(3735), twips(3735)) : QSize(twips(3585), twips(3630)));
}

void ErrorChartWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

}  // namespace zqf
