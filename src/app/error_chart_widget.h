// The windows "Fo Error" (Foerror) and "Form1" (Qerror), each showing its error chart.
#pragma once

#include <QWidget>

namespace zqf {

enum class ErrorChart { Fo, Q };

class ErrorChartWindow : public QWidget {
    Q_OBJECT
public:
    explicit ErrorChartWindow(ErrorChart chart);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErrorChart m_chart;
};

}  // namespace zqf
