// The only way an action reaches the user. The desktop program shows real boxes, the tests
// script them, the command-line tool prints them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zqf {

// The answer to closing or replacing unsaved work.
enum class SaveChoice { Save, Discard, Cancel };

// Side windows an action shows: the two error charts during prompts, the mode 3A notice.
enum class Picture { Foerror, Qerror, Formmode3a };

std::string_view pictureName(Picture p);

class Dialogs {
   public:
    virtual ~Dialogs() = default;
    // Modal message box with an OK button.
    virtual void message(std::string_view text, std::string_view caption) = 0;
    // Modal one-line input box; nullopt (Cancel) or "" both mean no answer.
    virtual std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                             std::string_view defaultAnswer) = 0;
    // Modal question with Save, Discard and Cancel buttons. Dialogs that cannot ask keep the
    // work (Cancel).
    virtual SaveChoice askSave(std::string_view text, std::string_view caption) {
        (void)text, (void)caption;
        return SaveChoice::Cancel;
    }
    virtual void showPicture(Picture picture) = 0;
    virtual void hidePicture(Picture picture) = 0;
};

// An answer that counts: not cancelled and not empty.
inline bool answered(const std::optional<std::string>& a) { return a.has_value() && !a->empty(); }

}  // namespace zqf
