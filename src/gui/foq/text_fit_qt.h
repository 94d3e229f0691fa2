// The platform's sans-serif is wider than the fonts the layout was drawn for; a text that would
// be cut off in its box is drawn a little smaller instead, so every box keeps its place and size.
#pragma once

#include <QStringList>

class QWidget;

namespace zqf {

// Lowers the point size of `w`'s font until each of `texts` fits in `width` pixels.
void shrinkFontToFit(QWidget* w, const QStringList& texts, int width);

}  // namespace zqf
