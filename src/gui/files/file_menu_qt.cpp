/*
 * Adds the design-file entries to a screen's File menu and keeps the window title in step with
 * whether the screen still matches its file. DesignFileMenu decides "modified" by rebuilding the
 * file text from Hooks::content and comparing it with m_savedText, the text as last opened or
 * saved; an empty m_path means no file, never modified, and no title change. Open loads, checks
 * the screen kind, replays the stored prompt answers through Hooks::open and records the path in
 * the recent list kept in QSettings; every write goes through QSaveFile. An event filter on the
 * window asks about unsaved changes before it closes, and exportCodesTo with addExportEntry serve
 * export on screens without a design file.
 */
#include "gui/files/file_menu_qt.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>

#include "files/design_session.h"
#include "gui/app/shell.h"
#include "gui/ui/form_style_qt.h"

namespace zqf {
namespace {

// Caps the recent list both when it is read and when it is written back.
constexpr int kRecentCount = 8;
const QString kRecentKey = QStringLiteral("files/recent");
const QString kDesignFilter = QStringLiteral("Design files (*.zqf);;All files (*)");
const QString kExportFilter = QStringLiteral(
    "JSON (*.json);;CSV (*.csv);;C header (*.h);;Arduino sketch (*.ino);;"
    "SPICE netlist (*.cir)");

// Each call builds a fresh QSettings on the same organisation and application names, so
// recentFiles and remember read and write one store.
QSettings settings() { return QSettings(QStringLiteral("zqf317"), QStringLiteral("zqf317")); }

// The ending is compared in lower case, so "OUT.JSON" gives Json; no ending or an unknown one
// gives nullopt, which exportCodesTo reports.
std::optional<ExportFormat> formatOfName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("json")) return ExportFormat::Json;
    if (suffix == QLatin1String("csv")) return ExportFormat::Csv;
    if (suffix == QLatin1String("h")) return ExportFormat::C;
    if (suffix == QLatin1String("ino")) return ExportFormat::Arduino;
    if (suffix == QLatin1String("cir")) return ExportFormat::Spice;
    return std::nullopt;
}

// Writes through QSaveFile: the old file stays whole until the new one is complete.
std::optional<QString> writeAtomically(const QString& path, const std::string& text) {
    // Returns nullopt on success, otherwise the reason; a return before commit lets QSaveFile drop
    // its temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // A short write counts as a failure just like a failed open.
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size()))
        return file.errorString();
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace

// The window is the QObject parent, so the menu object lives as long as the window; m_caption is
// the title before any file name is added, and refreshTitle builds on it.
DesignFileMenu::DesignFileMenu(QMainWindow& window, Shell& shell, Hooks hooks)
    : QObject(&window),
      m_window(window),
      m_shell(shell),
      m_hooks(std::move(hooks)),
      m_caption(window.windowTitle()) {
    addEntries();
    watchInputs();
    // Lets eventFilter see the window's Close event and hold it back when the user cancels.
    window.installEventFilter(this);
}

DesignFileMenu::Chooser& DesignFileMenu::chooser() {
    // One static chooser serves every menu and addExportEntry; tests assign to the returned
    // reference. An empty path means the dialog was cancelled.
    static Chooser choose = [](QWidget* parent, bool save, const QString& filters) {
        return save ? QFileDialog::getSaveFileName(parent, QString(), QString(), filters)
                    : QFileDialog::getOpenFileName(parent, QString(), QString(), filters);
    };
    return choose;
}

QStringList DesignFileMenu::recentFiles() {
    // The settings file is the user's to edit: read no more entries than the menu shows.
    QStringList recent = settings().value(kRecentKey).toStringList();
    if (recent.size() > kRecentCount) recent.resize(kRecentCount);
    return recent;
}

void DesignFileMenu::addEntries() {
    QMenu* file = m_window.findChild<QMenu*>(QStringLiteral("mnufile"));
    if (!file) return;
    // New entries go above the menu's last action, the exit entry; with an empty menu, a null
    // `before` makes insertAction append.
    QAction* before = file->actions().isEmpty() ? nullptr : file->actions().last();
    const auto add = [&](const char* name, const QString& caption, const QKeySequence& keys,
                         auto slot) {
        auto* action = new QAction(caption, file);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        file->insertAction(before, action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("mnuopen", QStringLiteral("&Open..."), QKeySequence::Open, [this] {
        // The unsaved-changes question comes before the file dialog, and Cancel stops the whole
        // Open.
        if (!keepOrDiscardChanges()) return;
        const QString path = chooser()(&m_window, false, kDesignFilter);
        if (!path.isEmpty()) open(path);
    });
    add("mnusave", QStringLiteral("&Save"), QKeySequence::Save, [this] { save(); });
    add("mnusaveas", QStringLiteral("Save &As..."), QKeySequence::SaveAs, [this] { saveAs(); });
    auto* recent = new QMenu(QStringLiteral("&Recent Files"), file);
    recent->setObjectName(QStringLiteral("mnurecent"));
    file->insertMenu(before, recent);
    // The submenu is rebuilt each time it opens, so it shows what the settings hold at that
    // moment.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecent(recent); });
    // Export leaves the screen and its file as they are, so it asks nothing about unsaved changes.
    add("mnuexport", QStringLiteral("&Export..."), QKeySequence(), [this] {
        const QString path = chooser()(&m_window, true, kExportFilter);
        if (!path.isEmpty()) exportTo(path);
    });
    file->insertSeparator(before);
}

void DesignFileMenu::fillRecent(QMenu* menu) {
    // Drops the entries of the previous showing before adding the current ones.
    menu->clear();
    for (const QString& path : recentFiles()) {
        QAction* a = menu->addAction(path);
        connect(a, &QAction::triggered, this, [this, path] {
            if (keepOrDiscardChanges()) open(path);
        });
    }
}

// Every change to what the screen holds, by the user or by Get Results, refreshes the title.
void DesignFileMenu::watchInputs() {
    // Connections are made once, here, to the widgets that exist at construction.
    for (QLineEdit* e : m_window.findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, &DesignFileMenu::refreshTitle);
    for (QAbstractButton* b : m_window.findChildren<QAbstractButton*>())
        connect(b, &QAbstractButton::toggled, this, &DesignFileMenu::refreshTitle);
    for (QListWidget* l : m_window.findChildren<QListWidget*>()) {
        connect(l, &QListWidget::itemSelectionChanged, this, &DesignFileMenu::refreshTitle);
        connect(l->model(), &QAbstractItemModel::rowsInserted, this, &DesignFileMenu::refreshTitle);
    }
}

// Takes path and saved text from another copy of the screen without reading the file, then redraws
// the title.
void DesignFileMenu::restoreAssociation(const Association& a) {
    m_path = a.path;
    m_savedText = a.savedText;
    refreshTitle();
}

bool DesignFileMenu::isModified() const {
    // Rebuilds the file text on every call and compares whole strings.
    return !m_path.isEmpty() && writeDesignFile(m_hooks.content()) != m_savedText;
}

void DesignFileMenu::refreshTitle() {
    if (m_path.isEmpty()) return;  // a screen without a file keeps its own title
    // "[*]" marks where Qt shows the unsaved mark while windowModified is true;
    // "/designs/filt.zqf" with caption "Fo and Q Solutions" gives "filt.zqf[*] - Fo and Q
    // Solutions".
    m_window.setWindowTitle(QFileInfo(m_path).fileName() + QStringLiteral("[*] - ") + m_caption);
    m_window.setWindowModified(isModified());
}

void DesignFileMenu::remember(const QString& path) {
    // Storing the absolute path makes one file reached by different relative paths a single entry;
    // removeAll then prepend moves it to the front.
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentFiles();
    recent.removeAll(full);
    recent.prepend(full);
    while (recent.size() > kRecentCount) recent.removeLast();
    settings().setValue(kRecentKey, recent);
}

bool DesignFileMenu::open(const QString& path) {
    // A refusal leaves path, saved text and the screen untouched.
    const auto loaded = loadDesignFile(path.toStdString());
    if (const auto* refusal = std::get_if<FileRefusal>(&loaded)) {
        m_shell.dialogs().message(refusal->message, kFileCaption);
        return false;
    }
    const DesignFile& file = std::get<DesignFile>(loaded);
    // A file holds one kind of screen; opening it on the other kind is refused before any input
    // changes.
    if (file.screen != m_hooks.content().screen) {
        m_shell.dialogs().message("Cannot open \"" + path.toStdString() + "\" here: it holds the " +
                                      (file.screen == FileScreen::Design ? "design" : "Fo and Q") +
                                      " screen.",
                                  kFileCaption);
        return false;
    }
    // The answers saved with the file answer the prompts Get Results asks, so the run repeats the
    // saved one.
    ScriptedDialogs replay = replaying(file.answers);
    const StoredResults now = m_hooks.open(file, replay);
    m_path = path;
    // The saved text is taken from the screen after opening, not from the file, so the title shows
    // no unsaved mark when the run reproduces the file.
    m_savedText = writeDesignFile(m_hooks.content());
    remember(path);
    // Clearing m_savedText makes isModified true, so the title is marked and closing asks about
    // saving.
    if (!(now == file.results)) {
        // The file keeps its stored results until it is saved again.
        m_savedText.clear();
        m_shell.dialogs().message(kResultsDiffer, kFileCaption);
    }
    refreshTitle();
    return true;
}

bool DesignFileMenu::writeTo(const QString& path) {
    const DesignFile content = m_hooks.content();
    // An unsavable screen is reported and nothing is written or changed.
    if (const auto why = unsavableReason(content)) {
        m_shell.dialogs().message(*why, kFileCaption);
        return false;
    }
    const std::string text = writeDesignFile(content);
    if (const auto error = writeAtomically(path, text)) {
        m_shell.dialogs().message(
            "Cannot save \"" + path.toStdString() + "\": " + error->toStdString() + ".",
            kFileCaption);
        return false;
    }
    // Path, saved text and recent list change only after the commit succeeded.
    m_path = path;
    m_savedText = text;
    remember(path);
    refreshTitle();
    return true;
}

// Without a file, Save behaves as Save As.
bool DesignFileMenu::save() { return m_path.isEmpty() ? saveAs() : writeTo(m_path); }

bool DesignFileMenu::saveAs() {
    QString path = chooser()(&m_window, true, kDesignFilter);
    if (path.isEmpty()) return false;
    // Adds ".zqf" only when there is no ending: "filt" becomes "filt.zqf", while "filt.txt" is
    // kept.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".zqf");
    return writeTo(path);
}

bool DesignFileMenu::exportTo(const QString& path) {
    return exportCodesTo(m_shell, path, exportSourceOf(m_hooks.content()));
}

bool DesignFileMenu::keepOrDiscardChanges() {
    if (!isModified()) return true;
    switch (m_shell.dialogs().askSave(
        "Save the changes to \"" + QFileInfo(m_path).fileName().toStdString() + "\"?",
        m_caption.toStdString())) {
        case SaveChoice::Save:
            // The result of save decides, so a failed or cancelled save keeps the window open and
            // stops the Open.
            return save();
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            return false;
    }
    // Any value outside the three choices counts as cancel.
    return false;
}

void DesignFileMenu::activated() {
    if (m_pending.isEmpty()) return;
    // Cleared before opening so a later activation does not open the file again; no
    // unsaved-changes question is asked.
    const QString path = m_pending;
    m_pending.clear();
    open(path);
}

bool DesignFileMenu::eventFilter(QObject* watched, QEvent* event) {
    // A cancelled close is ignored and consumed, so the window stays open; every other event
    // passes on.
    if (watched == &m_window && event->type() == QEvent::Close && !keepOrDiscardChanges()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool exportCodesTo(Shell& shell, const QString& path,
                   const std::variant<ExportSource, Refusal>& source) {
    // The ending is checked first, so a bad name is reported even when `source` is a refusal.
    const auto format = formatOfName(path);
    if (!format) {
        shell.dialogs().message("Cannot export to \"" + path.toStdString() +
                                    "\": name it .json, .csv, .h, .ino or .cir for the format.",
                                kFileCaption);
        return false;
    }
    if (const auto* refusal = std::get_if<Refusal>(&source)) {
        shell.dialogs().message(refusal->text, refusal->caption);
        return false;
    }
    const ExportSource& s = std::get<ExportSource>(source);
    if (const auto problem = exportProblem(*format, s)) {
        // Problems of format and content use the caption "Export", not kFileCaption.
        shell.dialogs().message(*problem, "Export");
        return false;
    }
    if (const auto error = writeAtomically(path, exportText(*format, s))) {
        shell.dialogs().message(
            "Cannot export to \"" + path.toStdString() + "\": " + error->toStdString() + ".",
            kFileCaption);
        return false;
    }
    return true;
}

// For screens without a DesignFileMenu; `source` is called only after a file name has been chosen.
void addExportEntry(QMainWindow& window, Shell& shell,
                    std::function<std::variant<ExportSource, Refusal>()> source) {
    QMenu* file = window.findChild<QMenu*>(QStringLiteral("mnufile"));
    if (!file) return;
    QAction* before = file->actions().isEmpty() ? nullptr : file->actions().last();
    auto* action = new QAction(QStringLiteral("&Export..."), file);
    action->setObjectName(QStringLiteral("mnuexport"));
    file->insertAction(before, action);
    file->insertSeparator(before);
    // The window is the connection's context, so the entry stops working with the window; `shell`
    // is held by reference and must outlive it.
    QObject::connect(
        action, &QAction::triggered, &window, [&window, &shell, source = std::move(source)] {
            const QString path = DesignFileMenu::chooser()(&window, true, kExportFilter);
            if (!path.isEmpty()) exportCodesTo(shell, path, source());
        });
}

}  // namespace zqf
