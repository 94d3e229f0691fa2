/*
 * Maps each section kind to its short name; a value outside the enum gets an empty string.
 */
#include "design/section.h"

namespace zqf {

const char* kindName(SectionKind kind) {
    switch (kind) {
        case SectionKind::LowPass:
            return "lp";
        case SectionKind::HighPass:
            return "hp";
        case SectionKind::BandPass:
            return "bp";
        case SectionKind::Notch:
            return "notch";
        case SectionKind::AllPass:
            return "ap";
        case SectionKind::Pole:
            return "pole";
    }
    return "";
}

}  // namespace zqf
