/*
 * Fixed-size notice window about mode 3A, with a word-wrapped label and a Close button.
 */
#include "design/mode3a_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/form_style_qt.h"

namespace zqf {

Mode3aWindow::Mode3aWindow() {
    setObjectName(QStringLiteral("Formmode3a"));
    setWindowTitle(QStringLiteral("Form1"));
    // The widget is deleted on close, so a caller must not use its pointer after the Close button
    // (wired to QWidget::close) is pressed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(520, 420);
    auto* label = makeLabel(this, QStringLiteral("Label1"),
                            QStringLiteral("ADDITIONAL CIRCUITRY REQUIRED- SEE DATASHEET FOR MORE "
                                           "INFORMATION.  MODE 3A NOT INCLUDED IN CALCULATIONS"),
                            QRect(20, 300, 480, 60), serifFont(12, true));
    label->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(200, 370, 120, 30);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace zqf
