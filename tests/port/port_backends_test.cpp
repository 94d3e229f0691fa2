/*
 * Runs sendProgram with the worked example against each parallel back end: ppdev, raw I/O ports,
 * the system port that picks between them, and the recording port. The back ends talk to
 * FakeSystem, a PortSystem whose calls fail on demand and which counts open descriptors, claims
 * and ioperm grants. Each test checks the send status, the wording of the single dialog message,
 * the order of system calls, and that nothing is left held afterwards. The last two tests check
 * the cable's bit layout and which back end the factory builds for each PortChoice.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "port/parallel_cable.h"
#include "port/port_factory.h"
#include "port/port_messages.h"
#include "port/ppdev_port.h"
#include "port/raw_io_port.h"
#include "port/recording_port.h"
#include "port/system_port.h"
#include "program/send.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

// A kernel whose calls fail on demand, and which keeps count of what is held.
class FakeSystem : public PortSystem {
   public:
    // Answers exists() for every path. The system-port tests set it false to force the raw I/O
    // route.
    bool deviceExists = true;
    // Each is a positive errno value and is returned negated by the matching call. Zero lets that
    // call succeed.
    int openError = 0, claimError = 0, writeError = 0, iopermError = 0;
    // With 30, the 29 writes before it are recorded and the 30th returns -writeError without being
    // recorded. Zero never fails.
    std::size_t failWriteAt = 0;  // 1-based PPWDATA that fails with writeError
    // With -1 the read gives back the byte just written, as a present port would. A fixed value
    // such as 0xFF makes the read-back disagree with what was written.
    int readBack = -1;            // what inb returns; -1: the last value written

    // Each counter rises only on a successful acquire and falls on release, close or ioperm off.
    // So zero after a send means everything taken was given back.
    int openFds = 0, claims = 0, permitted = 0;
    // Records open, claim, release, close and ioperm in order; data writes are not logged here, so
    // tests can compare exact call sequences.
    std::vector<std::string> calls;
    // Every byte from writeData and outb, in the order written; a failed writeData adds nothing.
    std::vector<std::uint8_t> data;

    bool exists(const char*) override { return deviceExists; }
    int open(const char* path, int) override {
        calls.push_back(std::string("open ") + path);
        if (openError) return -openError;
        ++openFds;
        // Any non-negative value serves as the descriptor, since the other calls ignore their fd
        // argument.
        return 7;
    }
    int claim(int) override {
        calls.push_back("claim");
        if (claimError) return -claimError;
        ++claims;
        return 0;
    }
    int release(int) override {
        calls.push_back("release");
        // Decrements unconditionally, so a release without a claim would leave claims negative and
        // fail the zero checks.
        --claims;
        return 0;
    }
    int writeData(int, std::uint8_t v) override {
        // The failing write is not appended, so data.size() stays at failWriteAt - 1, the count
        // the writesMade checks expect.
        if (failWriteAt && data.size() + 1 == failWriteAt) return -writeError;
        data.push_back(v);
        return 0;
    }
    int close(int) override {
        calls.push_back("close");
        --openFds;
        return 0;
    }
    int ioperm(unsigned long from, unsigned long count, int on) override {
        calls.push_back("ioperm " + std::to_string(from) + " " + std::to_string(count) + " " +
                        std::to_string(on));
        // Only turning access on can fail. Giving it up always succeeds and is still logged.
        if (on && iopermError) return -iopermError;
        // Net count of grants: on adds one and off subtracts one, so a balanced send ends at 0.
        permitted += on ? 1 : -1;
        return 0;
    }
    void outb(std::uint8_t v, std::uint16_t port) override {
        // Every raw write must go to I/O port 888.
        EXPECT_EQ(port, 888);
        data.push_back(v);
    }
    // Returns readBack when it is set, otherwise the last byte written.
    int inb(std::uint16_t) override { return readBack >= 0 ? readBack : data.back(); }
};

// In the tests below, sending this produces 48 writes, starting with byte 1 and ending with byte
// 123.
const ProgramFields kWorkedExample{"1", "10", "100", "3", "5", "64"};

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// One row of the parametrised ppdev test: the errno injected at open or at claim, and the
// substrings the message must contain.
struct OpenFailure {
    const char* name;
    int openError, claimError;
    std::vector<std::string_view> mentions;  // cause, device and remedy
};

class PpdevFailure : public testing::TestWithParam<OpenFailure> {};

// Whichever step fails, the send must report PortUnavailable in one "Port Error" dialog, write no
// byte, and hold no descriptor or claim.
TEST_P(PpdevFailure, NamesCauseDeviceAndRemedyAndHoldsNothing) {
    FakeSystem sys;
    sys.openError = GetParam().openError;
    sys.claimError = GetParam().claimError;
    PpdevPortWriter port(sys, "/dev/parport0");
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(kWorkedExample, port, dialogs);
    EXPECT_EQ(r.status, SendStatus::PortUnavailable);
    ASSERT_EQ(dialogs.events().size(), 1u);
    const std::string& text = dialogs.events()[0].text;
    EXPECT_EQ(dialogs.events()[0].caption, "Port Error");
    for (std::string_view m : GetParam().mentions)
        EXPECT_TRUE(contains(text, m)) << m << "\n" << text;
    EXPECT_TRUE(contains(text, "Nothing was sent to the chip.")) << text;
    EXPECT_TRUE(sys.data.empty());
    // Also covers BusyAtClaim, where open succeeded: the descriptor opened before the failed claim
    // must still be closed.
    EXPECT_EQ(sys.openFds, 0) << "the device is closed again";
    EXPECT_EQ(sys.claims, 0);
}

// The lambda turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Causes, PpdevFailure,
    testing::Values(
        OpenFailure{"NoDevice",
                    ENOENT,
                    0,
                    {"/dev/parport0", "no such device", "no parallel port", "parport_pc"}},
        OpenFailure{
            "NoHardwareBehindNode", ENXIO, 0, {"/dev/parport0", "no such device", "parport_pc"}},
        OpenFailure{
            "PermissionDenied", EACCES, 0, {"/dev/parport0", "permission denied", "group", "lp"}},
        OpenFailure{"BusyAtOpen", EBUSY, 0, {"/dev/parport0", "busy", "Another driver", "lp"}},
        OpenFailure{"BusyAtClaim", 0, EBUSY, {"/dev/parport0", "busy", "Another driver", "lp"}},
        OpenFailure{"OtherError", EIO, 0, {"/dev/parport0", "Input/output error"}}),
    [](const auto& c) { return std::string(c.param.name); });

// On success the call log is exactly open, claim, release, close; the 48 data writes happen
// between claim and release.
TEST(PpdevPort, SendOpensClaimsWritesEachByteAndReleases) {
    FakeSystem sys;
    PpdevPortWriter port(sys, "/dev/parport1");
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::Sent);
    EXPECT_TRUE(dialogs.events().empty());
    EXPECT_EQ(sys.calls,
              (std::vector<std::string>{"open /dev/parport1", "claim", "release", "close"}));
    // Byte 1 is WR alone (bit 0). Byte 123 is 1 + 2 + 8·15: WR, D0 and address 15, the last write
    // of the program.
    ASSERT_EQ(sys.data.size(), 48u);
    EXPECT_EQ(sys.data.front(), 1);
    EXPECT_EQ(sys.data.back(), 123);
}

TEST(PpdevPort, FailedWriteReleasesAndClosesAndSaysHalfProgrammed) {
    FakeSystem sys;
    sys.failWriteAt = 30;
    sys.writeError = EIO;
    // Built without a path; the message checked below names /dev/parport0, so that is the default
    // device.
    PpdevPortWriter port(sys);
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(kWorkedExample, port, dialogs);
    EXPECT_EQ(r.status, SendStatus::WriteFailed);
    // writesMade counts only the 29 writes that succeeded before the failing 30th.
    EXPECT_EQ(r.writesMade, 29u);
    EXPECT_EQ(sys.openFds, 0);
    EXPECT_EQ(sys.claims, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string text = dialogs.messages()[0];
    EXPECT_TRUE(contains(text, "/dev/parport0")) << text;
    EXPECT_TRUE(contains(text, "half-programmed")) << text;
    EXPECT_TRUE(contains(text, "send again")) << text;
}

// begin() returns nothing on success. The port is then destroyed without end(), so its destructor
// must release the claim and close the device.
TEST(PpdevPort, DestroyingAClaimedPortReleasesIt) {
    FakeSystem sys;
    {
        PpdevPortWriter port(sys);
        ASSERT_FALSE(port.begin());
    }
    EXPECT_EQ(sys.claims, 0);
    EXPECT_EQ(sys.openFds, 0);
}

TEST(RawIoPort, RefusedIopermNamesTheRemedyAndWritesNothing) {
    // Each errno from ioperm is paired with the remedy phrase its message must contain.
    for (const auto& [error, mention] : std::vector<std::pair<int, std::string_view>>{
             {EPERM, "CAP_SYS_RAWIO"}, {ENOSYS, "not available on this system"}}) {
        FakeSystem sys;
        sys.iopermError = error;
        RawIoPortWriter port(sys);
        ScriptedDialogs dialogs;
        EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::PortUnavailable);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(contains(dialogs.messages()[0], mention)) << dialogs.messages()[0];
        EXPECT_TRUE(contains(dialogs.messages()[0], "888")) << dialogs.messages()[0];
        EXPECT_TRUE(sys.data.empty());
    }
}

// The port asks for one port (888, count 1) before writing and drops it after, and makes no open
// call.
TEST(RawIoPort, WritesToPort888AndGivesUpItsPermissionAfterTheSend) {
    FakeSystem sys;
    RawIoPortWriter port(sys);
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::Sent);
    EXPECT_EQ(sys.data.size(), 48u);
    EXPECT_EQ(sys.permitted, 0);
    EXPECT_EQ(sys.calls, (std::vector<std::string>{"ioperm 888 1 1", "ioperm 888 1 0"}));
}

// A read-back of 0xFF never matches the first byte, 1, so the writer stops after that single
// resting write.
TEST(RawIoPort, EmptyBusIsReportedAsNoPortAfterOneWrite) {
    FakeSystem sys;
    sys.readBack = 0xFF;
    RawIoPortWriter port(sys);
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(kWorkedExample, port, dialogs);
    EXPECT_EQ(r.status, SendStatus::WriteFailed);
    // The one probe write is not counted as a write of the program.
    EXPECT_EQ(r.writesMade, 0u);
    EXPECT_EQ(sys.data.size(), 1u) << "only the resting first byte, WR high, went out";
    EXPECT_EQ(sys.permitted, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string text = dialogs.messages()[0];
    EXPECT_TRUE(contains(text, "nothing answers at I/O port 888")) << text;
    // No port means nothing was sent: not a half-programmed chip, and said only once.
    EXPECT_FALSE(contains(text, "half-programmed")) << text;
    // find equal to rfind means the sentence appears at most once; the next check requires it to
    // appear at all.
    EXPECT_EQ(text.find("Nothing was sent to the chip."),
              text.rfind("Nothing was sent to the chip."))
        << text;
    EXPECT_TRUE(contains(text, "Nothing was sent to the chip.")) << text;
}

// With the device node present, the ppdev route is taken first and its claim is released after the
// send.
TEST(SystemPort, PrefersPpdevWhenTheDeviceExists) {
    FakeSystem sys;
    SystemPortWriter port(sys);
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::Sent);
    EXPECT_EQ(sys.calls.front(), "open /dev/parport0");
    EXPECT_EQ(sys.claims, 0);
}

// When the node exists but cannot be opened, the ppdev message is shown exactly as ppdevFailure
// words it, and there is no fall-back to raw I/O.
TEST(SystemPort, ReportsThePpdevCauseWithoutFallingBackWhenTheDeviceExists) {
    FakeSystem sys;
    sys.openError = EACCES;
    SystemPortWriter port(sys);
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::PortUnavailable);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Port Error: " + ppdevFailure("/dev/parport0", EACCES)});
    // rfind(..., 0) only matches at position 0, so this asserts that no logged call starts with
    // "ioperm".
    for (const std::string& call : sys.calls) EXPECT_EQ(call.rfind("ioperm", 0), std::string::npos);
}

// With no device node, all 48 writes go through raw I/O and the permission is given back.
TEST(SystemPort, FallsBackToRawIoWithoutADevice) {
    FakeSystem sys;
    sys.deviceExists = false;
    SystemPortWriter port(sys);
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::Sent);
    EXPECT_EQ(sys.data.size(), 48u);
    EXPECT_EQ(sys.permitted, 0);
}

// When both routes fail, the single message must carry the ppdev remedy and the raw I/O remedy
// together.
TEST(SystemPort, NeitherWayGivesOneMessageNamingBothRemedies) {
    FakeSystem sys;
    sys.deviceExists = false;
    sys.iopermError = EPERM;
    SystemPortWriter port(sys);
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::PortUnavailable);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string text = dialogs.messages()[0];
    for (std::string_view m :
         {"/dev/parport0", "parport_pc", "888", "CAP_SYS_RAWIO", "Nothing was sent"})
        EXPECT_TRUE(contains(text, m)) << m << "\n" << text;
    EXPECT_TRUE(sys.data.empty());
}

// Needs no system: the recording port keeps each ChipLines value written and counts begin() calls.
TEST(RecordingPort, SeesExactlyTheFortyEightWritesOfASend) {
    RecordingPortWriter port;
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::Sent);
    ASSERT_EQ(port.writes().size(), 48u);
    // Address 0 with data 0, then address 15 with data 1 (N_Q 64 of Filter B), each strobed.
    EXPECT_EQ(port.writes()[0], (ChipLines{.wr = true, .d0 = false, .d1 = false, .a = 0}));
    EXPECT_EQ(port.writes()[1], (ChipLines{.wr = false, .d0 = false, .d1 = false, .a = 0}));
    EXPECT_EQ(port.writes()[2], (ChipLines{.wr = true, .d0 = false, .d1 = false, .a = 0}));
    EXPECT_EQ(port.writes()[45], (ChipLines{.wr = true, .d0 = true, .d1 = false, .a = 15}));
    EXPECT_EQ(port.writes()[46], (ChipLines{.wr = false, .d0 = true, .d1 = false, .a = 15}));
    EXPECT_EQ(port.writes()[47], (ChipLines{.wr = true, .d0 = true, .d1 = false, .a = 15}));
    // A single begin() per send.
    EXPECT_EQ(port.begins(), 1);
}

// The cable: bit 0 WR, bits 1 and 2 D0 and D1, bits 3 to 6 A0 to A3, bit 7 never set.
TEST(ParallelCable, EachLineHasItsOwnBitOfTheDataByte) {
    // Each single line on its own gives its bit's value.
    EXPECT_EQ(parallelDataByte({.wr = true}), 1);
    EXPECT_EQ(parallelDataByte({.wr = false, .d0 = true}), 2);
    EXPECT_EQ(parallelDataByte({.wr = false, .d1 = true}), 4);
    // The address occupies bits 3 to 6, so its value is the address times 8.
    for (int a = 0; a < 16; ++a)
        EXPECT_EQ(parallelDataByte({.wr = false, .a = static_cast<std::uint8_t>(a)}), 8 * a);
    // linesOfDataByte must invert parallelDataByte for every byte with bit 7 clear.
    for (int b = 0; b < 128; ++b)
        EXPECT_EQ(parallelDataByte(linesOfDataByte(static_cast<std::uint8_t>(b))), b);
}

// The factory gives each choice its own back end: seen from the calls each one makes.
TEST(PortFactory, EachChoiceReachesItsBackEnd) {
    struct Case {
        PortChoice choice;
        bool deviceExists;
        std::string firstCall;  // "" when the system is not called at all
        std::string target;
    };
    const Case cases[] = {
        {{PortChoice::Kind::Parallel, "/dev/parport0"},
         true,
         "open /dev/parport0",
         "/dev/parport0"},
        {{PortChoice::Kind::Parallel, "/dev/parport0"}, false, "ioperm 888 1 1", "I/O port 888"},
        {{PortChoice::Kind::Ppdev, "/dev/parport2"}, false, "open /dev/parport2", "/dev/parport2"},
        {{PortChoice::Kind::RawIo, "/dev/parport0"}, true, "ioperm 888 1 1", "I/O port 888"},
        {{PortChoice::Kind::DryRun, "/dev/parport0"}, true, "", "the recording port"},
    };
    // Each case gets a fresh FakeSystem, so the first logged call is the one begin() made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        FakeSystem sys;
        sys.deviceExists = c.deviceExists;
        const auto port = makePort(c.choice, sys);
        ASSERT_FALSE(port->begin());
        EXPECT_EQ(port->target(), c.target);
        EXPECT_EQ(sys.calls.empty() ? "" : sys.calls.front(), c.firstCall);
        // end() is called so each back end gives back what begin() took.
        port->end();
    }
}

}  // namespace
}  // namespace zqf
