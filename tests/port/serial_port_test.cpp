// The serial back end's faults, each with the message the user reads, against scripted
// serial ports. (The firmware itself is run in simavr by test_programmer_sim.)
#include "port/serial_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <map>

#include "firmware/protocol.h"
#include "program/send.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

// The same fields as the parallel tests; a successful send strobes 16 addresses.
const ProgramFields kWorkedExample{"1", "10", "100", "3", "5", "64"};

// What a scripted port does with each request it receives, in order; when the script ends it
// answers like the firmware.
enum class Reply {
    // The answer the real Programmer gives to the request.
    Firmware,
    // No bytes at all come back.
    Silent,
    // 300 'x' bytes and no frame.
    Garbage,
    OtherIdentity,  // the firmware's answer naming another device
    Version3,       // the firmware's identify answer with a version this program has not
    BadChecksum,    // the refusal of a request damaged on its way
    OkWithExtra,    // the firmware's answer with three bytes more
    Twice,          // answered, and the same answer again a moment after it has been read
};

// The implicit constructor lets a script list bare Reply values for steps without a late copy.
struct Step {
    Step(Reply r, bool late = false) : reply(r), lateCopyFirst(late) {}
    Reply reply;
    bool lateCopyFirst;  // the previous answer comes again, after this request was sent
};

// Records only the chip index of each strobe, so tests can check that a program produced 16
// strobes on the chosen chip, or none.
struct NoHardware : zqfprog::Hardware {
    std::vector<int> strobedChips;  // one entry per strobe
    void setLines(uint8_t, uint8_t) override {}
    void strobe(uint8_t chip, uint8_t, uint8_t) override { strobedChips.push_back(chip); }
    uint32_t setClock(uint32_t hz) override { return hz; }
};

using Bytes = std::vector<std::uint8_t>;

// Frames a status and payload the way the firmware would answer.
Bytes answerFrame(std::uint8_t status, const Bytes& payload) {
    std::uint8_t frame[zqfprog::kMaxFrame];
    const std::uint8_t n = zqfprog::encodeFrame(zqfprog::kAnswerSync, status, payload.data(),
                                                static_cast<std::uint8_t>(payload.size()), frame);
    return Bytes(frame, frame + n);
}

// Each write() takes the next script step, parses the request bytes and queues the step's answer;
// read() drains that queue at once. Nothing waits, so "late" only means queued before a later
// answer.
class ScriptedLink : public SerialLink {
   public:
    // `version1`: the firmware of protocol version 1, which refuses the length of every
    // version 2 request.
    ScriptedLink(std::deque<Step> script, NoHardware& hw, bool version1)
        : m_script(script), m_firmware(hw), m_version1(version1) {}
    int write(const std::uint8_t* data, std::size_t count) override {
        // One step is used per write() call, not per frame. Once the script is empty, every
        // request is answered like the firmware.
        const Step step = m_script.empty() ? Step(Reply::Firmware) : m_script.front();
        if (!m_script.empty()) m_script.pop_front();
        // A copy held back by Twice is released here, so it comes before this request's answer.
        arrive();
        for (std::size_t i = 0; i < count; ++i) {
            switch (m_reader.feed(data[i])) {
                case zqfprog::FrameReader::kNothing:
                    continue;
                case zqfprog::FrameReader::kFrame:
                    break;
                default:
                    // The host must never send a frame that fails to parse.
                    ADD_FAILURE() << "the host sent a damaged request";
                    continue;
            }
            // The previous answer is queued again ahead of this one, so the host first meets a
            // stale frame.
            if (step.lateCopyFirst) m_out.insert(m_out.end(), m_last.begin(), m_last.end());
            // A damaged request does nothing.
            respond(step.reply, step.reply == Reply::BadChecksum
                                    ? std::pair<std::uint8_t, Bytes>{zqfprog::kBadChecksum, {}}
                                    : execute());
        }
        return 0;
    }
    int read(std::uint8_t* data, std::size_t count, int) override {
        // Once the first answer has been read and the queue is empty, the next read gets the
        // held-back copy.
        if (m_out.empty()) arrive();
        std::size_t n = 0;
        // Copies at most count bytes and returns how many; the timeout argument is ignored.
        for (; n < count && !m_out.empty(); ++n, m_out.pop_front()) data[n] = m_out.front();
        return static_cast<int>(n);
    }

   private:
    void arrive() {
        m_out.insert(m_out.end(), m_later.begin(), m_later.end());
        m_later.clear();
    }
    // The firmware's answer to the request just read, as a frame's status and payload.
    std::pair<std::uint8_t, Bytes> execute() {
        zqfprog::CommandForm form{};
        // A code that commandForm does not know goes on to the firmware, which answers it as
        // unknown.
        if (m_version1 && zqfprog::commandForm(m_reader.code(), form) &&
            m_reader.length() != form.v1Length)
            return {zqfprog::kBadLength, {}};
        std::uint8_t request[zqfprog::kMaxFrame], answer[zqfprog::kMaxFrame];
        const std::uint8_t n = zqfprog::encodeFrame(zqfprog::kRequestSync, m_reader.code(),
                                                    m_reader.payload(), m_reader.length(), request);
        std::uint8_t length = 0;
        for (std::uint8_t i = 0; i < n; ++i) length = m_firmware.feed(request[i], answer);
        // The answer is laid out as sync, status, length, payload, CRC: the status is byte 1 and
        // the payload runs from byte 3 to the byte before the CRC.
        return {answer[1], Bytes(answer + 3, answer + length - 1)};
    }
    void respond(Reply reply, std::pair<std::uint8_t, Bytes> answer) {
        auto& [status, payload] = answer;
        Bytes out;
        switch (reply) {
            case Reply::Firmware:
            case Reply::Twice:
                break;
            case Reply::Silent:
                return;
            case Reply::Garbage:
                m_out.insert(m_out.end(), 300, 'x');
                return;
            case Reply::OtherIdentity:
            case Reply::Version3:
                // The identity and version are the last 8 bytes of the identify payload, after any
                // version 2 echo. Shorter payloads, such as refusals, are left unchanged.
                if (payload.size() >= 8) {
                    const std::size_t at = payload.size() - 8;
                    if (reply == Reply::Version3)
                        payload.back() = 3;
                    else
                        std::copy_n("MODEM!!", 7, payload.begin() + static_cast<long>(at));
                }
                break;
            case Reply::BadChecksum:
                break;
            case Reply::OkWithExtra:
                payload.insert(payload.end(), {1, 2, 3});
                break;
        }
        // Kept so that a later lateCopyFirst step can send this answer again.
        m_last = answerFrame(status, payload);
        m_out.insert(m_out.end(), m_last.begin(), m_last.end());
        // The copy waits in m_later until the queue has been read empty or the next request
        // arrives.
        if (reply == Reply::Twice) m_later = m_last;
    }
    std::deque<Step> m_script;
    zqfprog::FrameReader m_reader{zqfprog::kRequestSync};
    zqfprog::Programmer m_firmware;
    bool m_version1;
    std::deque<std::uint8_t> m_out;
    Bytes m_later, m_last;
};

// All links share one NoHardware, so strobes from every opened port are counted together.
struct ScriptedSystem : SerialSystem {
    std::vector<std::string> names;
    std::map<std::string, int> openErrors;
    std::map<std::string, std::deque<Step>> scripts;
    bool version1 = false;
    NoHardware hardware;
    std::vector<std::string> ports() override { return names; }
    SerialOpen open(const std::string& device, int) override {
        if (const auto e = openErrors.find(device); e != openErrors.end())
            return {nullptr, e->second};
        // The link takes its own copy of the device's script, so each open starts the script from
        // its first step. A device with no script gets an empty one and answers like the firmware.
        return {std::make_unique<ScriptedLink>(scripts[device], hardware, version1), 0};
    }
};

// Answers are awaited 1 ms and identify is tried twice, so two Silent steps use up every identify
// try.
constexpr SerialTiming kQuick{.answerMs = 1, .identifyTries = 2, .identifyMs = 1};

struct Outcome {
    SendStatus status;
    std::string message;  // "" when none was shown
};

Outcome send(ScriptedSystem& system, const std::string& device, int chip = 1) {
    SerialPortWriter port(system, device, kQuick, chip);
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(kWorkedExample, port, dialogs);
    // A send may show at most one message.
    EXPECT_LE(dialogs.messages().size(), 1u);
    return {r.status, dialogs.messages().empty() ? "" : dialogs.messages()[0]};
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

TEST(SerialPort, EachFaultGivesItsMessageAndNeverSuccess) {
    struct Case {
        const char* name;
        int openError;
        std::deque<Step> script;
        SendStatus status;
        std::vector<std::string_view> mentions;
    };
    const Case cases[] = {
        {"no such port",
         ENOENT,
         {},
         SendStatus::PortUnavailable,
         {"/dev/ttyACM0", "no such device", "plugged in", "Nothing was sent"}},
        {"permission",
         EACCES,
         {},
         SendStatus::PortUnavailable,
         {"permission denied", "dialout", "usermod -aG dialout", "Nothing was sent"}},
        {"busy",
         EBUSY,
         {},
         SendStatus::PortUnavailable,
         {"busy", "Another program", "Nothing was sent"}},
        {"silent port",
         0,
         {Reply::Silent, Reply::Silent},
         SendStatus::PortUnavailable,
         {"did not answer in time", "Nothing was sent"}},
        {"not the programmer",
         0,
         {Reply::OtherIdentity},
         SendStatus::PortUnavailable,
         {"bad answer", "does not identify", "Nothing was sent"}},
        {"a chattering device",
         0,
         {Reply::Garbage},
         SendStatus::PortUnavailable,
         {"bad answer", "no answer frame"}},
        {"another protocol version",
         0,
         {Reply::Version3},
         SendStatus::PortUnavailable,
         {"version 3", "versions 1 and 2"}},
        {"no answer to the program",
         0,
         {Reply::Firmware, Reply::Silent},
         SendStatus::WriteFailed,
         {"did not answer in time", "half-programmed"}},
        // The identify answer again, after the program command went out: not its answer.
        {"a late identify answer, then the program refused",
         0,
         {Reply::Firmware, Step(Reply::BadChecksum, true)},
         SendStatus::WriteFailed,
         {"bad checksum", "Nothing was sent"}},
        // The identify answer again, before the program command went out.
        {"identify answered twice, then the program refused",
         0,
         {Reply::Twice, Reply::BadChecksum},
         SendStatus::WriteFailed,
         {"bad checksum", "Nothing was sent"}},
        {"an OK with results the program has not",
         0,
         {Reply::Firmware, Reply::OkWithExtra},
         SendStatus::WriteFailed,
         {"bad answer", "an OK to the program command with 3 result bytes, where it has 0",
          "half-programmed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSystem system;
        system.names = {"/dev/ttyACM0"};
        if (c.openError) system.openErrors["/dev/ttyACM0"] = c.openError;
        system.scripts["/dev/ttyACM0"] = c.script;
        const Outcome o = send(system, "/dev/ttyACM0");
        EXPECT_EQ(o.status, c.status);
        // Every fault's message starts with "Port Error: ".
        EXPECT_TRUE(contains(o.message, "Port Error: ")) << o.message;
        for (std::string_view m : c.mentions)
            EXPECT_TRUE(contains(o.message, m)) << m << "\n" << o.message;
        // Whenever the message says nothing was sent, no strobe may have happened.
        if (contains(o.message, "Nothing was sent")) {
            EXPECT_TRUE(system.hardware.strobedChips.empty());
        }
    }
}

// Firmware of version 1 refuses the version 2 identify (one script step), then identifies in
// version 1 (another); only the answer's shape can tell a leftover answer from the program's.
TEST(SerialPort, Version1FirmwareIsServedAndItsLeftoverAnswersAreNotTakenForOk) {
    struct Case {
        const char* name;
        std::deque<Step> script;
        SendStatus status;
        std::string_view mention;
    };
    const Case cases[] = {
        {"a prompt board", {}, SendStatus::Sent, ""},
        {"a late identify answer, then the program refused",
         {Reply::Firmware, Reply::Firmware, Step(Reply::BadChecksum, true)},
         SendStatus::WriteFailed,
         "bad checksum"},
        {"identify answered twice, then the program refused",
         {Reply::Firmware, Reply::Twice, Reply::BadChecksum},
         SendStatus::WriteFailed,
         "bad checksum"},
        {"an OK with results the program has not",
         {Reply::Firmware, Reply::Firmware, Reply::OkWithExtra},
         SendStatus::WriteFailed,
         "1 answers to other commands, none to the program command"},
        {"the version 2 identify answered late",
         {Reply::Firmware, Step(Reply::Firmware, true)},
         SendStatus::Sent,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSystem system;
        system.version1 = true;
        system.names = {"/dev/ttyACM0"};
        system.scripts["/dev/ttyACM0"] = c.script;
        const Outcome o = send(system, "/dev/ttyACM0");
        EXPECT_EQ(o.status, c.status) << o.message;
        EXPECT_TRUE(contains(o.message, c.mention)) << o.message;
        if (c.status == SendStatus::Sent) {
            // All 16 strobes went to chip index 0, the only chip version 1 can program.
            EXPECT_EQ(system.hardware.strobedChips, std::vector<int>(16, 0));
        } else if (contains(o.message, "Nothing was sent")) {
            EXPECT_TRUE(system.hardware.strobedChips.empty());
        }
    }
}

// Without answers to tell them apart, set-lines commands rely on stale input being dropped.
TEST(SerialPort, AnAnswerRepeatedBeforeTheNextCommandIsNotItsAnswer) {
    // Drives the port directly: two set-lines commands, each sent by finish(), which returns the
    // failure, or nothing on success.
    for (const bool version1 : {false, true}) {
        SCOPED_TRACE(version1 ? "version 1" : "version 2");
        ScriptedSystem system;
        system.version1 = version1;
        system.names = {"/dev/ttyACM0"};
        // Identify (version 1: refused in version 2, then answered), then the first answer twice.
        system.scripts["/dev/ttyACM0"] = {Reply::Twice, Reply::BadChecksum};
        system.scripts["/dev/ttyACM0"].push_front(Reply::Firmware);
        // Version 1 needs one more step at the front, for the refused version 2 identify.
        if (version1) system.scripts["/dev/ttyACM0"].push_front(Reply::Firmware);
        SerialPortWriter port(system, "/dev/ttyACM0", kQuick);
        ASSERT_FALSE(port.begin());
        ASSERT_FALSE(port.write({.wr = false, .d0 = true}));
        ASSERT_FALSE(port.finish());
        ASSERT_FALSE(port.write({.wr = false, .d1 = true}));
        const auto failure = port.finish();
        ASSERT_TRUE(failure);
        // The port must skip the stale OK and report the refusal that followed it.
        EXPECT_TRUE(contains(failure->message, "bad checksum")) << failure->message;
        port.end();
    }
}

TEST(SerialPort, ProgramsTheChosenChipOfACascade) {
    struct Case {
        const char* name;
        bool version1;
        int chip;
        SendStatus status;
        std::vector<std::string_view> mentions;
    };
    // Each case is run both on the named device and through "auto" discovery.
    const Case cases[] = {
        {"chip 1, version 1", true, 1, SendStatus::Sent, {}},
        {"chip 3, version 2", false, 3, SendStatus::Sent, {}},
        {"chip 4, version 2", false, 4, SendStatus::Sent, {}},
        {"chip 2, version 1",
         true,
         2,
         SendStatus::PortUnavailable,
         {"protocol version 1", "chip 1 only", "re-flash the programmer firmware",
          "Nothing was sent"}},
        {"chip 5", false, 5, SendStatus::PortUnavailable, {"no chip 5", "Nothing was sent"}},
        {"chip 0", false, 0, SendStatus::PortUnavailable, {"no chip 0", "Nothing was sent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string device : {"/dev/ttyACM0", "auto"}) {
            ScriptedSystem system;
            system.version1 = c.version1;
            system.names = {"/dev/ttyACM0"};
            SerialPortWriter port(system, device, kQuick, c.chip);
            ScriptedDialogs dialogs;
            EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, c.status) << device;
            const std::string message = dialogs.messages().empty() ? "" : dialogs.messages()[0];
            for (std::string_view m : c.mentions) {
                EXPECT_TRUE(contains(message, m)) << m << "\n" << message;
            }
            EXPECT_EQ(system.hardware.strobedChips,
                      std::vector<int>(c.status == SendStatus::Sent ? 16 : 0, c.chip - 1));
        }
    }
}

TEST(SerialPort, IdentifyIsAskedAgainWhileTheBoardBoots) {
    for (const bool version1 : {false, true}) {
        SCOPED_TRACE(version1 ? "version 1" : "version 2");
        ScriptedSystem system;
        system.version1 = version1;
        system.names = {"/dev/ttyACM0"};
        system.scripts["/dev/ttyACM0"] = {Reply::Silent};  // the boot loader hears the first
        // The second identify try succeeds; in version 1 it is the refused version 2 identify,
        // followed by the version 1 one.
        EXPECT_EQ(send(system, "/dev/ttyACM0").status, SendStatus::Sent);
        EXPECT_EQ(system.hardware.strobedChips.size(), 16u);
    }
}

TEST(SerialPort, AutoNamesWhatItTriedAndTheRemedyForRefusedPorts) {
    ScriptedSystem none;
    // With no ports listed, auto discovery reports that the computer has none.
    EXPECT_TRUE(contains(send(none, "auto").message, "this computer has no serial ports"));

    ScriptedSystem system;
    system.names = {"/dev/ttyS0", "/dev/ttyUSB0"};
    system.openErrors["/dev/ttyUSB0"] = EACCES;
    system.scripts["/dev/ttyS0"] = {Reply::Silent, Reply::Silent};
    // ttyS0 stays silent through both identify tries and ttyUSB0 refuses to open; the one message
    // names both and the permission remedy.
    const Outcome o = send(system, "auto");
    EXPECT_EQ(o.status, SendStatus::PortUnavailable);
    for (std::string_view m :
         {"Cannot find the programmer", "tried /dev/ttyS0, /dev/ttyUSB0",
          "Permission was denied on /dev/ttyUSB0", "dialout", "Nothing was sent to the chip."})
        EXPECT_TRUE(contains(o.message, m)) << m << "\n" << o.message;

    system.names.push_back("/dev/ttyACM0");
    // Each open restarts ttyS0's script, so it is silent again; the new ttyACM0, which has no
    // script, answers like the firmware, and the send succeeds.
    EXPECT_EQ(send(system, "auto").status, SendStatus::Sent);
}

}  // namespace
}  // namespace zqf
