/*
 * Builds the "Percentage Errors" window. A frame holds two fixed columns, the address bits and the
 * addresses 0 to 15, and a data column is filled from programMatrix of the shared globals. After
 * building, all three columns get one common font: the smallest that any of them needs to fit its
 * rows. Back, OK and MainMenu set m_leaving before asking the shell to open another screen. That
 * lets closeEvent tell whether it still has to bring the Fo and Q screen back.
 */
#include "gui/foq/matrix_screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "foq/program_matrix.h"
#include "gui/foq/text_fit_qt.h"
#include "gui/ui/form_style_qt.h"

namespace zqf {
namespace {

// The three columns share font and row height, so the 16 rows of one address line up.
constexpr int kRowHeight = 19;

// Columns have no scroll bars and never elide, so each row must fit by its fixed height and by
// font size alone. Uniform item sizes keep every row in a column the same height.
QListWidget* makeColumn(QWidget* parent, const QString& name, QRect geometry) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setFont(sansFont(12, true));
    list->setUniformItemSizes(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    return list;
}

void addRow(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    // A width of 0 in the size hint leaves the width to the list; only the fixed height counts, so
    // row n sits at the same offset in each column. Example: row 5 starts 5 * 19 = 95 pixels below
    // row 0.
    item->setSizeHint(QSize(0, kRowHeight));
}

}  // namespace

MatrixScreen::MatrixScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("Formpererr"), QStringLiteral("Percentage Errors"), 10710,
                 8280) {
    connect(addBarAction(QStringLiteral("mnumain"), QStringLiteral("&MainMenu")),
            &QAction::triggered, this, [this] { mainMenuChosen(); });
    connect(addBarAction(QStringLiteral("mnuback"), QStringLiteral("&Back")), &QAction::triggered,
            this, [this] { backChosen(); });

    QGroupBox* frame =
        makeFrame(canvas(), QStringLiteral("Frame1"), QStringLiteral("Digital Matrix"),
                  twipsRect(1080, 480, 8655, 7095));
    frame->setFont(sansFont(18));
    QLabel* heading = makeLabel(frame, QStringLiteral("Label1"),
                                QStringLiteral("Data Bit      Address      Location"),
                                twipsRect(2280, 480, 3975, 375), sansFont(12, true));
    // The heading is fitted to its own label width, apart from the common font the columns get
    // later.
    shrinkFontToFit(heading, {heading->text()}, heading->width());
    auto* line = new QFrame(frame);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    // The rule spans 6240 - 2280 = 3960 twips from the heading's left edge and is 2 pixels high.
    line->setGeometry(twips(2280), twips(840), twips(6240 - 2280), 2);
    for (QLabel* l :
         {makeLabel(frame, QStringLiteral("Label2"), QStringLiteral("Do   D1"),
                    twipsRect(2640, 960, 615, 255)),
          makeLabel(frame, QStringLiteral("Label3"), QStringLiteral("A3    A2     A1    A0"),
                    twipsRect(3600, 960, 1455, 255))})
        shrinkFontToFit(l, {l->text()}, l->width());

    QListWidget* addressBitsColumn =
        makeColumn(frame, QStringLiteral("List2"), twipsRect(3360, 1200, 1815, 4830));
    // The font-fitting loop further down reads items 0 to 15 back from this column, so
    // kMatrixAddressRows must give at least 16 rows.
    for (std::string_view row : kMatrixAddressRows) addRow(addressBitsColumn, qs(row));
    QListWidget* addressColumn =
        makeColumn(frame, QStringLiteral("List3"), twipsRect(5280, 1200, 615, 4830));
    for (int a = 0; a < 16; ++a) addRow(addressColumn, QString::number(a));

    auto* ok = new QPushButton(QStringLiteral("OK"), frame);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setFont(sansFont(9.75, true));
    ok->setGeometry(twipsRect(6960, 5640, 735, 375));
    connect(ok, &QPushButton::clicked, this, [this] { backChosen(); });

    // On the form, in front of the frame, level with the other two columns.
    m_dataColumn =
        makeColumn(canvas(), QStringLiteral("listfill"), twipsRect(3600, 1680, 735, 4830));
    // The data column is filled before the font is fitted, but the fit uses the sample texts below
    // rather than these rows.
    buildMatrix();

    // One font for the three columns, small enough that no row is cut off in any of them.
    QStringList address, location;
    for (int a = 0; a < 16; ++a) {
        address << addressBitsColumn->item(a)->text();
        location << addressColumn->item(a)->text();
    }
    // The data column is fitted to these two sample rows, not to what buildMatrix put in it.
    const QStringList dataBits = {QStringLiteral("  0  0"), QStringLiteral("  ?  ?")};
    constexpr int kTextMargin = 10;  // list frame and item padding
    // Starts from the data column's current size; each pass keeps the smallest size any column was
    // shrunk to. Example: columns fitted to 12, 11.5 and 11.75 points all end at 11.5.
    double points = m_dataColumn->font().pointSizeF();
    for (const auto& [list, texts] :
         {std::pair{m_dataColumn, dataBits}, std::pair{addressBitsColumn, address},
          std::pair{addressColumn, location}}) {
        shrinkFontToFit(list, texts, list->width() - kTextMargin);
        points = std::min(points, list->font().pointSizeF());
    }
    for (QListWidget* list : {m_dataColumn, addressBitsColumn, addressColumn}) {
        QFont f = list->font();
        f.setPointSizeF(points);
        list->setFont(f);
    }
    ok->setFocus();
}

void MatrixScreen::backChosen() {
    // Set before opening, so that when the shell closes this window, closeEvent sees the flag and
    // does not open the Fo and Q screen a second time.
    m_leaving = true;
    m_shell.open(Screen::Foq, this);
}

void MatrixScreen::mainMenuChosen() {
    m_leaving = true;
    m_shell.open(Screen::MainMenu, this);
}

void MatrixScreen::closeEvent(QCloseEvent* e) {
    // Only the close box arrives here with m_leaving still false.
    if (!m_leaving) {
        // As Back: the Fo and Q screen first, then this window closes.
        m_leaving = true;
        m_shell.open(Screen::Foq, nullptr);
    }
    // The base class handles the close itself once the screen switch has been asked for.
    WorkScreen::closeEvent(e);
}

void MatrixScreen::buildMatrix() {
    // Clearing first means a rebuild replaces the 16 rows instead of adding another 16.
    m_dataColumn->clear();
    for (const std::string& row : programMatrix(m_shell.globals())) addRow(m_dataColumn, qs(row));
}

}  // namespace zqf
