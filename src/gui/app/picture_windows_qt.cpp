/*
 * Maps each Picture value to a new window that is not yet shown: an error chart for Foerror or
 * Qerror, a Mode3aWindow for Formmode3a, and null otherwise.
 */
#include "gui/app/picture_windows_qt.h"

#include "gui/app/error_chart_widget.h"
#include "gui/design/mode3a_window.h"

namespace zqf {

QWidget* createPictureWindow(Picture picture) {
    switch (picture) {
        case Picture::Foerror:
            return new ErrorChartWindow(ErrorChart::Fo);
        case Picture::Qerror:
            return new ErrorChartWindow(ErrorChart::Q);
        case Picture::Formmode3a:
            return new Mode3aWindow();
    }
    return nullptr;
}

}  // namespace zqf
