/*
 * Builds the main menu screen: three part options that load the chosen part's profile into the
 * shared globals, and three action buttons that ask the shell for the design, Fo and Q, or
 * programming screen. An action goes ahead only when requirePartSelected accepts the current part.
 * The choice of part lives only in the checked state of m_options; selectedPart reads it back, and
 * the constructor restores it from globals().part. The menus offer Exit, the About box and help.
 */
#include "gui/app/main_menu_screen.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "app/main_menu.h"
#include "gui/ui/form_style_qt.h"
#include "state/globalvariables.h"

namespace zqf {
namespace {

// A horizontal rule 30 twips high that underlines each heading.
void addRule(QWidget* parent, int leftTwips, int topTwips, int widthTwips) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(twipsRect(leftTwips, topTwips, widthTwips, 30));
}

}  // namespace

MainMenuScreen::MainMenuScreen(Shell& shell)
    : WorkScreen(shell, QStringLiteral("Formfront"), QStringLiteral("ZQF317/ZQF318/ZQF319"), 10710,
                 8280) {
    addMenus();
    QWidget* c = canvas();

    QLabel* title = makeLabel(c, QStringLiteral("Label1"), QStringLiteral("Main Menu"),
                              twipsRect(3600, 240, 3600, 600), sansFont(24, true));
    title->setAlignment(Qt::AlignCenter);
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    addRule(c, 1200, 900, 8160);

    makeLabel(c, QStringLiteral("Label2"), QStringLiteral("Select Part"),
              twipsRect(1200, 1320, 3000, 360), sansFont(12, true));
    addRule(c, 1200, 1700, 8160);
    // The options share one top and sit 2640 twips apart. Each is stored in m_options at its
    // Part's integer value, which the restore below and selectedPart both rely on.
    addPartOption(Part::ZQF317, 1800);
    addPartOption(Part::ZQF318, 4440);
    addPartOption(Part::ZQF319, 7080);

    makeLabel(c, QStringLiteral("Label3"), QStringLiteral("Select Action"),
              twipsRect(1200, 2880, 3000, 360), sansFont(12, true));
    addRule(c, 1200, 3260, 8160);
    addActionButton(QStringLiteral("calculate"), QStringLiteral("Graphical Filter Solutions"), 3720,
                    Screen::Design);
    addActionButton(QStringLiteral("Command3"), QStringLiteral("Fo and Q Parameter Solutions"),
                    4680, Screen::Foq);
    addActionButton(QStringLiteral("send"), QStringLiteral("Program Chip Via Parallel Port"), 5640,
                    Screen::Program);

    // The part chosen before stays chosen: its profile is still the one loaded.
    if (const std::optional<Part> part = m_shell.globals().part)
        m_options[static_cast<int>(*part)]->setChecked(true);
    // Focus order: the three options, then the three actions, as created.
    m_options[0]->setFocus();
}

// File holds Exit on Ctrl+X, which calls exitChosen; About opens the program's About box;
// addHelpMenu supplies the help menu.
void MainMenuScreen::addMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuexit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(exit, &QAction::triggered, this, [this] { exitChosen(); });

    QMenu* about = menuBar()->addMenu(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuabout"));
    QAction* zqf = about->addAction(QStringLiteral("&ZQF317 Software"));
    zqf->setObjectName(QStringLiteral("mnuzqf"));
    connect(zqf, &QAction::triggered, this, [this] { m_shell.showAboutProgram(this); });

    addHelpMenu(menuBar(), m_shell);
}

void MainMenuScreen::addPartOption(Part part, int leftTwips) {
    // The profile's name serves as both the caption and the object name suffix, giving an option
    // named Opt followed by that name.
    const QString name = QString::fromUtf8(profileOf(part).name.data(),
                                           static_cast<qsizetype>(profileOf(part).name.size()));
    auto* option = new QRadioButton(name, canvas());
    option->setObjectName(QStringLiteral("Opt") + name);
    option->setFont(sansFont(9.75, true));
    option->setGeometry(twipsRect(leftTwips, 2040, 1800, 480));
    // Loads the profile each time the option is chosen, also when it was chosen already.
    connect(option, &QRadioButton::clicked, this,
            [this, part] { selectPart(m_shell.globals(), part); });
    // toggled also fires when the constructor or the arrow keys check an option, so the profile
    // loads for those changes too, not only for clicks.
    connect(option, &QRadioButton::toggled, this, [this, part](bool on) {
        if (on) selectPart(m_shell.globals(), part);
    });
    // Assumes the three Part values convert to 0, 1 and 2, matching the three slots of m_options.
    m_options[static_cast<int>(part)] = option;
}

void MainMenuScreen::addActionButton(const QString& objectName, const QString& caption,
                                     int topTwips, Screen target) {
    auto* button = new QPushButton(caption, canvas());
    button->setObjectName(objectName);
    button->setFont(sansFont(13.5));
    button->setGeometry(twipsRect(2520, topTwips, 5535, 555));
    // Asks the shell to open the target with this screen as the current one, but only after
    // requirePartSelected accepts the checked part.
    connect(button, &QPushButton::clicked, this, [this, target] {
        if (requirePartSelected(selectedPart(), m_shell.dialogs())) m_shell.open(target, this);
    });
}

// Returns the first checked option in enum order, or nothing when no option is checked.
std::optional<Part> MainMenuScreen::selectedPart() const {
    for (Part p : {Part::ZQF317, Part::ZQF318, Part::ZQF319})
        if (m_options[static_cast<int>(p)]->isChecked()) return p;
    return std::nullopt;
}

// Marks the main menu as the current screen in the shared state each time it becomes active.
void MainMenuScreen::activated() { m_shell.globals().ScreenCode = kScreenMainMenu; }

}  // namespace zqf
