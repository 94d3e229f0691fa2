/*
 * Builds the programming screen inside a light-blue panel: six code fields for Filter A and Filter
 * B, Send, a pin-table button, an About menu and two status lines below the panel. The fields are
 * filled from the globals' stored codes only when those codes or their store count have changed
 * since the last fill, so typed text survives the screen becoming active again. Send passes the
 * six field texts, and either the test override or the Port menu's port, to sendProgram. Back
 * chooses the next screen from the globals' ScreenCode.
 */
#include "gui/program/program_screen.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "gui/files/file_menu_qt.h"
#include "gui/program/pin_table_window.h"
#include "gui/program/port_menu_qt.h"
#include "gui/ui/form_style_qt.h"
#include "num/decimal_text.h"
#include "program/send.h"
#include "state/globalvariables.h"

namespace zqf {
namespace {

// These labels get an empty object name; only their text, placement and font matter.
QLabel* centredLabel(QWidget* parent, const QString& text, QRect geometry, const QFont& font) {
    QLabel* label = makeLabel(parent, QString(), text, geometry, font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The caption is right-aligned in 2040 twips and the field starts at left + 2100, leaving a
// 60-twip gap. Caption, gap and field together span 3195 twips, the width of the Filter heading
// above them.
QLineEdit* codeField(QWidget* parent, const QString& name, const QString& caption, int left,
                     int top) {
    QLabel* label =
        makeLabel(parent, QString(), caption, twipsRect(left, top, 2040, 285), sansFont(12));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(twipsRect(left + 2100, top, 1095, 285));
    field->setFont(sansFont(9.75));
    selectOnFocus(field);
    return field;
}

std::string text(const QLineEdit* field) { return field->text().toStdString(); }

}  // namespace

ProgramScreen::ProgramScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("Formsend"), QStringLiteral("Parallel Port"), 10710, 8280) {
    addStandardMenus(
        {QStringLiteral("mnufile"), QStringLiteral("mnuexit"), QStringLiteral("&E&xit")});
    // The export reads the fields when it runs, so edits not yet sent are exported. With no part
    // chosen, ZQF317 is used.
    addExportEntry(*this, m_shell, [this] {
        return exportSourceOf(
            m_shell.globals().part.value_or(Part::ZQF317),
            {text(m_modeA), text(m_ratioA), text(m_qA), text(m_modeB), text(m_ratioB), text(m_qB)});
    });
    // "&About" stands before "&Help", as on the main menu; Help stays last on the bar.
    auto* about = new QMenu(QStringLiteral("&About"), menuBar());
    about->setObjectName(QStringLiteral("mnuaboutdll"));
    const auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("mnuhelp"));
    // If no Help menu is found, About is appended at the end of the bar.
    menuBar()->insertMenu(help ? help->menuAction() : nullptr, about);
    QAction* dll = about->addAction(QStringLiteral("&Port Access"));
    dll->setObjectName(QStringLiteral("mnudll"));
    dll->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    connect(dll, &QAction::triggered, this, [this] { m_shell.showAboutPort(this); });

    // The light-blue panel with its thick border holds everything else.
    auto* panel = new QFrame(canvas());
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(twipsRect(360, 180, 9840, 7020));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(3);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, kLightBlue);
    p.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);

    // The panel's width in twips, so that labels spanning 0 to panelWidth are centred on the
    // panel.
    const int panelWidth = 9840;
    centredLabel(panel, QStringLiteral("Program Chip Via Parallel Port"),
                 twipsRect(0, 240, panelWidth, 645), sansFont(24, true));
    centredLabel(panel, QStringLiteral("Enter programming codes in spaces below. "),
                 twipsRect(0, 1020, panelWidth, 420), sansFont(13.5));
    centredLabel(panel,
                 QStringLiteral("N values can be calculated here or found in table 2 and table "
                                "3 of datasheet."),
                 twipsRect(0, 1500, panelWidth, 330), sansFont(9.75));

    const int colA = 480, colB = 5280;
    centredLabel(panel, QStringLiteral("Filter A"), twipsRect(colA, 2160, 3195, 420),
                 sansFont(13.5, true));
    centredLabel(panel, QStringLiteral("Filter B"), twipsRect(colB, 2160, 3195, 420),
                 sansFont(13.5, true));
    m_modeA = codeField(panel, QStringLiteral("txtMODEA"), QStringLiteral("Mode A = "), colA, 2820);
    m_ratioA = codeField(panel, QStringLiteral("txtRATIOA"), QStringLiteral("Freq Ratio A = "),
                         colA, 3420);
    m_qA = codeField(panel, QStringLiteral("txtQA"), QStringLiteral("Q for A ="), colA, 4020);
    m_modeB = codeField(panel, QStringLiteral("txtMODEB"), QStringLiteral("Mode B= "), colB, 2820);
    m_ratioB = codeField(panel, QStringLiteral("txtRATIOB"), QStringLiteral("Freq Ratio B = "),
                         colB, 3420);
    m_qB = codeField(panel, QStringLiteral("txtQB"), QStringLiteral("Q for B ="), colB, 4020);

    auto* send = new QPushButton(QStringLiteral("Send"), panel);
    send->setObjectName(QStringLiteral("Command1"));
    send->setFont(sansFont(12, true));
    send->setGeometry(twipsRect((panelWidth - 1695) / 2, 4740, 1695, 495));
    connect(send, &QPushButton::clicked, this, &ProgramScreen::sendClicked);
    // Enter in any code field presses Send.
    for (QLineEdit* field : {m_modeA, m_ratioA, m_qA, m_modeB, m_ratioB, m_qB})
        pressOnEnter(field, send);

    centredLabel(
        panel,
        QStringLiteral("Note: Pin Connections have been modified from figure 2 of the datasheet."),
        twipsRect(0, 5520, panelWidth, 330), sansFont(9.75));

    auto* pins = new QPushButton(QStringLiteral("View Pin to Pin"), panel);
    pins->setObjectName(QStringLiteral("Command3"));
    pins->setFont(sansFont(8.25, true));
    pins->setGeometry(twipsRect(240, 6240, 1935, 495));
    connect(pins, &QPushButton::clicked, this,
            [this] { openPinTable(pinTableFor(m_shell.globals())); });

    QWidget* order[] = {m_modeA, m_ratioA, m_qA, m_modeB, m_ratioB, m_qB, send, pins};
    // Links each widget to the next: eight widgets, seven links, from Mode A through to View Pin
    // to Pin.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    m_modeA->setFocus();

    // Below the panel: where the codes come from, since a design may have stored nothing.
    m_codeSource = makeLabel(canvas(), QStringLiteral("lblCodeSource"), QString(),
                             twipsRect(360, 7260, 9840, 480));
    m_codeSource->setWordWrap(true);
    m_codeSource->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Below that: which path Send takes, chosen in the Port menu.
    QLabel* portPath = makeLabel(canvas(), QStringLiteral("lblPortPath"), QString(),
                                 twipsRect(360, 7770, 9840, 255), sansFont(8.25));
    // Created after the About menu exists, because PortMenu inserts Port in front of the menu
    // named mnuaboutdll.
    m_portMenu = new PortMenu(menuBar(), portPath, m_shell);
    // The stored codes are there from the start, also where the window system does not make
    // the new window active.
    showStoredCodes();
}

ProgramScreen::~ProgramScreen() = default;

// Send reads m_portOverride and the wiring check reads the menu's override, so both must be set.
void ProgramScreen::setPortWriter(PortWriter* port) {
    m_portOverride = port;
    m_portMenu->setPortOverride(port);
}

// The fields show the stored codes when the screen first shows and again only when codes have
// been stored since: what was typed and not sent survives a visit to a pin table or Help.
void ProgramScreen::activated() { showStoredCodes(); }

// The store count is part of the key, so storing the same six codes again still refills the
// fields. Example: equal codes with stores going from 3 to 4 differ in the last slot, and the
// fields refill. On the first call m_filledFrom is empty, so the fields always fill. The status
// line is updated on every call.
void ProgramScreen::showStoredCodes() {
    const Globalvariables& g = m_shell.globals();
    const std::array<long, 7> now = {g.ModeA,
                                     g.ModeB,
                                     g.NRatioA,
                                     g.NRatioB,
                                     g.NQA,
                                     g.NQB,
                                     static_cast<long>(g.codeSource.stores)};
    if (m_filledFrom != now) {
        m_filledFrom = now;
        fillFields();
    }
    m_codeSource->setText(qs(codeSourceText(g.codeSource)));
}

// Each stored code is written as the text formatInteger gives for it.
void ProgramScreen::fillFields() {
    const Globalvariables& g = m_shell.globals();
    m_modeA->setText(QString::fromStdString(formatInteger(g.ModeA)));
    m_modeB->setText(QString::fromStdString(formatInteger(g.ModeB)));
    m_ratioA->setText(QString::fromStdString(formatInteger(g.NRatioA)));
    m_ratioB->setText(QString::fromStdString(formatInteger(g.NRatioB)));
    m_qA->setText(QString::fromStdString(formatInteger(g.NQA)));
    m_qB->setText(QString::fromStdString(formatInteger(g.NQB)));
}

void ProgramScreen::sendClicked() {
    const ProgramFields fields{text(m_modeA), text(m_ratioA), text(m_qA),
                               text(m_modeB), text(m_ratioB), text(m_qB)};
    // The codes are sent as the fields show them, not as the globals hold them, so edits made
    // since the last fill are what is sent.
    sendProgram(fields, m_portOverride ? *m_portOverride : m_portMenu->port(), m_shell.dialogs());
}

// Back leads to the screen that became active last before this one.
void ProgramScreen::backChosen() {
    // Any screen code other than Design and Fo and Q leads to the main menu.
    switch (m_shell.globals().ScreenCode) {
        case kScreenDesign:
            m_shell.open(Screen::Design, this);
            break;
        case kScreenFoq:
            m_shell.open(Screen::Foq, this);
            break;
        default:
            m_shell.open(Screen::MainMenu, this);
            break;
    }
}

}  // namespace zqf
