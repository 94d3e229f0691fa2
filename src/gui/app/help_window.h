// Help File: the fixed help file when this system can show it, else the bundled manual.
#pragma once

namespace zqf {

// Never reports a failure: help that cannot be shown changes nothing.
void showHelpFile();

}  // namespace zqf
