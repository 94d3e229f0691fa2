// What the design screen holds when Get Results is pressed, and what comes back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chip/chip_cascade.h"
#include "design/filter_type.h"
#include "design/limit_warnings.h"
#include "design/section.h"

namespace zqf {

// The texts of the screen's controls, exactly as typed.
struct DesignInputs {
    FilterType type = FilterType::None;
    Response response = Response::Butterworth;
    std::string fclk = "150000";  // txtFclk
    std::string fs1 = "1500";     // txtFs1 (row 2)
    std::string fp1 = "2000";     // txtFp1 (row 3)
    std::string fp2 = "2500";     // txtFp2 (row 4)
    std::string fs2 = "3000";     // txtFs2 (row 5)
    std::string atten = "15";     // txtAtten
    std::string mode = "1";       // txtMode
    std::string ripple;           // text of the selected ListRipple item, "" when none
    bool fitFp = false;           // CheckFp
    bool askErrors = false;       // "Include Switching Capacitor Error"
    bool operator==(const DesignInputs&) const = default;
};

// The fields of the design screen a refusal can be about, in the order of the screen.
enum class DesignField { Fclk, Row2, Row3, Row4, Row5, Atten, Mode };

// The results area after Get Results.
struct DesignResult {
    std::string poles;                // list1
    double orderEstimate = 0.0;       // |x| of the order estimate, 0 when none was made
    std::vector<std::string> fo;      // List2 "Fo's"
    std::vector<std::string> nRatio;  // List3 "N (Ratio)"
    std::vector<std::string> q;       // List4 "Q's"
    std::vector<std::string> nQ;      // List5 "N (Q)"
    bool askErrors = false;           // the check box as the action left it
    bool programChipEnabled = false;  // the click reached publishing
    bool published = false;           // the cascade was stored, its chip 1 as Filter A and B
    // The design's chips and stages outside them, when it reached its sections: stored, unless
    // it has no chip section (a real pole alone).
    std::optional<ChipCascade> cascade;
    // The design as numbers, when the click reached its sections (also when it then stopped).
    std::optional<DesignedFilter> filter;
    // The first field a refusal was about, so the screen can put the focus there.
    std::optional<DesignField> refusedField;
    // What each limit box of the click was about, in the order of the boxes.
    std::vector<LimitWarning> warnings;
};

}  // namespace zqf
