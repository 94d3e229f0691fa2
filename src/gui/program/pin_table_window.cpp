/*
 * Builds a fixed-size, top-level window that deletes itself when closed. It shows a grid of a
 * heading row and seven rows pairing DB25 pin numbers with the chip pins of one PinTable, with a
 * Close button under the grid's right edge. openPinTable keeps one static QPointer for the ZQF317
 * table and one for any other table. A window that is still open is brought forward instead of
 * being built again.
 */
#include "gui/program/pin_table_window.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "gui/ui/form_style_qt.h"

namespace zqf {

PinTableWindow::PinTableWindow(const PinTable& table)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(
        QString::fromUtf8(table.formName.data(), static_cast<qsizetype>(table.formName.size())));
    setWindowTitle(QStringLiteral("Pin Connection"));
    // Closing deletes the window, and the QPointer in openPinTable then reads null, so the next
    // open builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    useHighlightBackground(this);
    // 4680 x 3195 twips outside; the title bar and border take their share.
    setFixedSize(twips(4680) - 8, twips(3195) - 30);

    const int cellW = twips(1575), cellH = twips(255);
    // Centres the two-column grid. Example: for a 300-pixel window and 105-pixel cells, left =
    // (300 - 210) / 2 = 45.
    const int left = (width() - 2 * cellW) / 2, top = twips(120);
    const auto cell = [&](int row, int col, const QString& text) {
        auto* c = new QLabel(text, this);
        c->setObjectName(QStringLiteral("cell_%1_%2").arg(row).arg(col));
        c->setAlignment(Qt::AlignCenter);
        c->setFont(sansFont(8.25));
        c->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette p = c->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        c->setPalette(p);
        c->setAutoFillBackground(true);
        // Neighbouring cells share their border line.
        c->setGeometry(left + col * (cellW - 1), top + row * (cellH - 1), cellW, cellH);
    };
    cell(0, 0, QString::fromUtf8(kDb25Heading.data(), static_cast<qsizetype>(kDb25Heading.size())));
    cell(0, 1,
         QString::fromUtf8(table.chipHeading.data(),
                           static_cast<qsizetype>(table.chipHeading.size())));
    // Rows 1 to 7 under the heading, so kDb25Pins and chipPins must each hold at least seven pins.
    for (int r = 0; r < 7; ++r) {
        cell(r + 1, 0, QString::number(kDb25Pins[static_cast<std::size_t>(r)]));
        cell(r + 1, 1, QString::number(table.chipPins[static_cast<std::size_t>(r)]));
    }

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setFont(sansFont(12, true));
    // Because the cells overlap by one pixel, the grid is 2 * cellW - 1 wide, and its eight rows
    // take 8 * (cellH - 1) + 1 pixels. The button's right edge lines up with the grid's, 90 twips
    // below it.
    const int gridRight = left + 2 * cellW - 1, gridBottom = top + 8 * (cellH - 1) + 1;
    close->setGeometry(gridRight - twips(1215), gridBottom + twips(90), twips(1215), twips(375));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

PinTableWindow* openPinTable(const PinTable& table) {
    // One slot per table; QPointer forgets a window once it has been closed and deleted.
    static QPointer<PinTableWindow> zqf317, zqf318319;
    // Tables are told apart by address, so only the very object zqf317PinTable returns uses the
    // first slot; every other table shares the second.
    QPointer<PinTableWindow>& slot = &table == &zqf317PinTable() ? zqf317 : zqf318319;
    if (!slot) slot = new PinTableWindow(table);
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

}  // namespace zqf
