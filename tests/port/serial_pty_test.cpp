// zqfcalc send against misbehaving programmers on a pseudo-terminal: success only on the
// program command's own OK, and every command over within its deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "cli/cli.h"
#include "pty_programmer.h"

namespace zqf::test {
namespace {

struct Outcome {
    int status;
    std::string err;
    double seconds;
};

Outcome send(const std::string& pty) {
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int status = cli::run({"send", "--mode-a", "1", "--nf-a", "10", "--nq-a", "100",
                                 "--mode-b", "3", "--nf-b", "5", "--nq-b", "64", "--serial", pty},
                                out, err);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {status, err.str(), took.count()};
}

// The worked example's 16 program values (as zqfcalc send --dry-run lists them).
constexpr std::array<std::uint8_t, 16> kWorkedExample = {0, 2, 2, 0, 0, 1, 2, 1,
                                                         1, 1, 1, 0, 0, 0, 0, 1};

TEST(SerialPty, SendSucceedsOnlyOnTheProgramCommandsOwnOk) {
    struct Case {
        const char* name;
        int identifyDelayMs;  // every identify answered this late
        std::optional<std::uint8_t> programStatus;
        std::vector<std::uint8_t> programExtra;
        int status;
        std::vector<std::string> mentions;  // in the message, on failure
    };
    const Case cases[] = {
        {"a prompt board", 0, {}, {}, cli::kOk, {}},
        // Each identify is answered after the host has asked again: the second answer comes
        // while the host waits for the program command's.
        {"late identify answers, program done", 500, {}, {}, cli::kOk, {}},
        {"late identify answers, program refused",
         500,
         zqfprog::kBadChecksum,
         {},
         cli::kPortError,
         {"bad checksum", "Nothing was sent"}},
        {"program refused",
         0,
         zqfprog::kBadValue,
         {},
         cli::kPortError,
         {"value out of range", "Nothing was sent"}},
        {"an OK with bytes the program command has not",
         0,
         {},
         {1, 2, 3},
         cli::kPortError,
         {"bad answer", "half-programmed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyBehaviour behaviour;
        behaviour.identifyDelayMs = c.identifyDelayMs;
        behaviour.programStatus = c.programStatus;
        behaviour.programExtra = c.programExtra;
        PtyProgrammer board(behaviour);
        ASSERT_NE(board.path(), "") << "no pseudo-terminal";
        const Outcome r = send(board.path());
        EXPECT_EQ(r.status, c.status) << r.err;
        for (const std::string& m : c.mentions)
            EXPECT_NE(r.err.find(m), std::string::npos) << m << "\n" << r.err;
        if (c.status == cli::kOk) {
            EXPECT_EQ(r.err, "");
            const auto programs = board.programs();
            ASSERT_EQ(programs.size(), 1u);
            EXPECT_EQ(programs[0].chip, 0);
            EXPECT_EQ(programs[0].data, kWorkedExample);
        }
    }
}

TEST(SerialPty, JunkTrickledByteByByteEndsTheCommandAtItsDeadline) {
    PtyBehaviour junk;
    junk.trickleMs = 300;
    junk.trickleForMs = 8000;
    PtyProgrammer board(junk);
    ASSERT_NE(board.path(), "") << "no pseudo-terminal";
    const Outcome r = send(board.path());
    EXPECT_EQ(r.status, cli::kPortError);
    EXPECT_LT(r.seconds, 4.0);
    EXPECT_NE(r.err.find("within 2 s"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Nothing was sent"), std::string::npos) << r.err;
    EXPECT_TRUE(board.programs().empty());
}

}  // namespace
}  // namespace zqf::test
