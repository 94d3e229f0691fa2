/*
 * Lowers a widget's font in quarter-point steps until the widest of the given texts fits the pixel
 * width, stopping at 6 points, and sets the font once at the end.
 */
#include "gui/foq/text_fit_qt.h"

#include <QFontMetrics>
#include <QWidget>

namespace zqf {

void shrinkFontToFit(QWidget* w, const QStringList& texts, int width) {
    QFont font = w->font();
    const auto widest = [&texts](const QFont& f) {
        const QFontMetrics metrics(f);
        int most = 0;
        for (const QString& t : texts) most = std::max(most, metrics.horizontalAdvance(t));
        return most;
    };
    while (widest(font) > width && font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    w->setFont(font);
}

}  // namespace zqf
