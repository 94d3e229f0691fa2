// zqfcalc: the desktop program's actions without windows. Written as a function of its
// arguments and streams so tests run it in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zqf::cli {

enum ExitStatus { kOk = 0, kRefused = 1, kUsage = 2, kPortError = 3 };

// args excludes the program name.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zqf::cli
