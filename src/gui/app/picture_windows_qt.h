// The side windows that actions show: the two error charts and the mode 3A notice.
#pragma once

#include "ui/dialogs.h"

class QWidget;

namespace zqf {

// A new window for the picture, not yet shown.
QWidget* createPictureWindow(Picture picture);

}  // namespace zqf
