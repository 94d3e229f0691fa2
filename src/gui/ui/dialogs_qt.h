// Dialogs shown as real modal boxes; pictures are windows the application provides.
#pragma once

#include <functional>

#include "ui/dialogs.h"

class QWidget;

namespace zqf {

class QtDialogs : public Dialogs {
   public:
    // `pictureWindow` returns the window of a picture, creating it on first use; `owner` the
    // window the boxes of the action now running belong to, when no window of the program is
    // active (as between two boxes of one click).
    explicit QtDialogs(std::function<QWidget*(Picture)> pictureWindow,
                       std::function<QWidget*()> owner = {});

    void message(std::string_view text, std::string_view caption) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override;
    SaveChoice askSave(std::string_view text, std::string_view caption) override;
    void showPicture(Picture picture) override;
    void hidePicture(Picture picture) override;

   private:
    // The window a box is centred on.
    QWidget* parentOfBox() const;

    std::function<QWidget*(Picture)> m_pictureWindow;
    std::function<QWidget*()> m_owner;
};

// Whether `window` is one of the message or input boxes these dialogs show.
bool isDialogBox(const QWidget* window);

}  // namespace zqf
