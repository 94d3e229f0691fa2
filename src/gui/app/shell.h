// What a screen may ask of the application around it: the shared state, the dialogs, and
// moving between windows. Screens never create or close each other directly.
#pragma once

class QWidget;

namespace zqf {

class Dialogs;
struct Globalvariables;

enum class Screen { MainMenu, Design, Foq, Matrix, Program };

// What a work screen holds (entries, selections, results), kept when the screen is closed for
// the programming screen, so that the next opening of that screen puts it back as it was.
class KeptScreen {
   public:
    virtual ~KeptScreen() = default;
};

class Shell {
   public:
    virtual ~Shell() = default;
    virtual Globalvariables& globals() = 0;
    virtual Dialogs& dialogs() = 0;

    // Opens the target (shows an existing one with its content, else creates it fresh),
    // then closes `current`. The matrix is the exception: opening it hides the Fo and Q
    // screen instead of closing it, and leaving the matrix for the Fo and Q screen shows
    // that same hidden screen again. A design or Fo and Q screen closed for the programming
    // screen is kept, and created again as it was.
    virtual void open(Screen target, QWidget* current) = 0;
    // Ends the program at once: every window goes, no further handler runs.
    virtual void endProgram() = 0;
    virtual void showHelp() = 0;
    virtual void showAboutProgram(QWidget* parent) = 0;
    virtual void showAboutPort(QWidget* parent) = 0;

    // Whether `window`, becoming active now, arrives from another window of the program (or
    // opens). Coming back from a modal box (message, prompt, About) or from another application
    // is not a new activation.
    virtual bool isNewActivation(const QWidget* window) const = 0;
};

}  // namespace zqf
