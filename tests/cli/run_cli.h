// Runs zqfcalc in process, as a shell would, and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace zqf::cli {

struct Result {
    int status;
    std::string out, err;
};

inline Result runCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = run(args, out, err);
    return {status, out.str(), err.str()};
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A usage error: exit status 2, nothing on standard output, one line of explanation.
inline void expectUsageError(const std::vector<std::string>& args) {
    const Result r = runCli(args);
    EXPECT_EQ(r.status, kUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace zqf::cli
