/*
 * Refuses, with a message, any action when no part is selected.
 */
#include "app/main_menu.h"

namespace zqf {

bool requirePartSelected(std::optional<Part> selected, Dialogs& dialogs) {
    if (selected) return true;
    dialogs.message(kSelectPartText, kSelectPartCaption);
    return false;
}

}  // namespace zqf
