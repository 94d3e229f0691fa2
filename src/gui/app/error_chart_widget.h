// The windows "Fo Error" (Foerror) and "Form1" (Qerror), each showing its error chart in one
// picture box, Picture1. The curves come from error_chart_model.h.
#pragma once

#include <QImage>
#include <QWidget>

#include "analysis/error_chart_model.h"

namespace zqf {

// The chart bitmap: 244 x 244 pixels for Fo, 241 x 244 for Q.
QImage renderErrorChart(ErrorChart chart);

class ErrorChartWindow : public QWidget {
    Q_OBJECT
   public:
    explicit ErrorChartWindow(ErrorChart chart);
};

}  // namespace zqf
