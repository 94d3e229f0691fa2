/*
 * Maps each Picture to its enumerator's spelling; a value outside the enum gives an empty view.
 */
#include "ui/dialogs.h"

namespace zqf {

std::string_view pictureName(Picture p) {
    switch (p) {
        case Picture::Foerror:
            return "Foerror";
        case Picture::Qerror:
            return "Qerror";
        case Picture::Formmode3a:
            return "Formmode3a";
    }
    return "";
}

}  // namespace zqf
