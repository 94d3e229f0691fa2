// The design-file entries of a screen's File menu: Open..., Save, Save As..., Recent Files and
// Export...; the window title with the file name and an unsaved mark; and the question when a
// screen with unsaved changes to its file is closed.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "files/design_file.h"
#include "files/exports.h"

class QMainWindow;
class QMenu;

namespace zqf {

// The caption of every message about design files and exports.
inline constexpr std::string_view kFileCaption = "File";

class Shell;
class ScriptedDialogs;

class DesignFileMenu : public QObject {
    Q_OBJECT
   public:
    struct Hooks {
        // The screen as a file: part, inputs, the answers and results of its last Get Results.
        std::function<DesignFile()> content;
        // Puts the file's inputs on the screen and runs Get Results with `dialogs` answering.
        std::function<StoredResults(const DesignFile&, ScriptedDialogs& dialogs)> open;
    };

    // Adds the entries to `window`'s File menu (object name "mnufile"), above its exit entry.
    DesignFileMenu(QMainWindow& window, Shell& shell, Hooks hooks);

    // Each returns whether it was done; a refusal or failure has been shown in one message.
    bool open(const QString& path);
    bool save();
    bool saveAs();
    bool exportTo(const QString& path);

    // A file to open once the screen is active (the program's FILE argument).
    void openWhenActive(const QString& path) { m_pending = path; }
    // Called by the screen at the end of its activation.
    void activated();

    const QString& path() const { return m_path; }
    // The file and its text as last opened or saved, to put on a new copy of the screen.
    struct Association {
        QString path;
        std::string savedText;
    };
    Association association() const { return {m_path, m_savedText}; }
    void restoreAssociation(const Association& a);
    bool isModified() const;

    // How a file name is chosen; tests replace it. `save` is false for Open.
    using Chooser = std::function<QString(QWidget* parent, bool save, const QString& filters)>;
    static Chooser& chooser();

    static QStringList recentFiles();

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    void addEntries();
    void watchInputs();
    void refreshTitle();
    bool writeTo(const QString& path);
    bool keepOrDiscardChanges();  // false when the user cancels
    void remember(const QString& path);
    void fillRecent(QMenu* menu);

    QMainWindow& m_window;
    Shell& m_shell;
    Hooks m_hooks;
    QString m_caption;  // the screen's own title
    QString m_path;
    std::string m_savedText;  // the file as last opened or saved
    QString m_pending;
};

// Writes the export `path` names by its ending (.json, .csv, .h, .ino, .cir); a refusal or failure
// is shown in one message. Whether it was written.
bool exportCodesTo(Shell& shell, const QString& path,
                   const std::variant<ExportSource, Refusal>& source);

// File > Export... on a screen that holds codes only; `source` is asked when it is chosen.
void addExportEntry(QMainWindow& window, Shell& shell,
                    std::function<std::variant<ExportSource, Refusal>()> source);

}  // namespace zqf
