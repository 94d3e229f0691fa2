// The tolerance sketches beside the filter-type options (Image1 to Image5): where the pass band
// (coloured, ripple R) and the stop band (attenuation A) lie, with the band edges named.
#pragma once

#include <QWidget>

#include "design/design_inputs.h"

namespace zqf {

class FilterDiagramWidget : public QWidget {
    Q_OBJECT
   public:
    // `type` is one of the five filter types; the widget is 160 x 120 pixels.
    FilterDiagramWidget(FilterType type, QWidget* parent);

    FilterType type() const { return m_type; }

    // The colour of the pass band, so a look at the picture can find it.
    static QColor passBandColour();

   protected:
    void paintEvent(QPaintEvent* event) override;

   private:
    FilterType m_type;
};

}  // namespace zqf
