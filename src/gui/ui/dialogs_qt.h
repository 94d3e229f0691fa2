// Dialogs shown as real modal boxes; pictures are windows the application provides.
#pragma once

#include <functional>

#include "ui/dialogs.h"

class QWidget;

namespace zqf {

class QtDialogs : public Dialogs {
   public:
    // `pictureWindow` returns the window of a picture, creating it on first use.
    explicit QtDialogs(std::function<QWidget*(Picture)> pictureWindow);

    void message(std::string_view text, std::string_view caption) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override;
    SaveChoice askSave(std::string_view text, std::string_view caption) override;
    void showPicture(Picture picture) override;
    void hidePicture(Picture picture) override;

   private:
    std::function<QWidget*(Picture)> m_pictureWindow;
};

// Whether `window` is one of the message or input boxes these dialogs show.
bool isDialogBox(const QWidget* window);

}  // namespace zqf
