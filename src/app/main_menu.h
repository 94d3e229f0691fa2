// The main menu's one rule: no action without a selected part.
#pragma once

#include <optional>

#include "state/part_profiles.h"
#include "ui/dialogs.h"

namespace zqf {

inline constexpr const char* kSelectPartText = "Please select a part to continue";
inline constexpr const char* kSelectPartCaption = "Error";

// True when a part is selected; otherwise shows the refusal and returns false.
bool requirePartSelected(std::optional<Part> selected, Dialogs& dialogs);

}  // namespace zqf
