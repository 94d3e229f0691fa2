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

const ProgramFields kWorkedExample{"1", "10", "100", "3", "5", "64"};

// What a scripted port does with each request it receives, in order; when the script ends it
// answers like the firmware.
enum class Reply { Firmware, Silent, Garbage, OtherIdentity, Version2 };

struct NoHardware : zqfprog::Hardware {
    int strobes = 0;
    void setLines(uint8_t) override {}
    void strobe(uint8_t, uint8_t) override { ++strobes; }
    uint32_t setClock(uint32_t hz) override { return hz; }
};

class ScriptedLink : public SerialLink {
   public:
    ScriptedLink(std::deque<Reply> script, NoHardware& hw) : m_script(script), m_firmware(hw) {}
    int write(const std::uint8_t* data, std::size_t count) override {
        const Reply reply = m_script.empty() ? Reply::Firmware : m_script.front();
        if (!m_script.empty()) m_script.pop_front();
        std::uint8_t answer[zqfprog::kMaxFrame];
        for (std::size_t i = 0; i < count; ++i)
            if (const std::uint8_t n = m_firmware.feed(data[i], answer)) respond(reply, answer, n);
        return 0;
    }
    int read(std::uint8_t* data, std::size_t count, int) override {
        std::size_t n = 0;
        for (; n < count && !m_out.empty(); ++n, m_out.pop_front()) data[n] = m_out.front();
        return static_cast<int>(n);
    }

   private:
    void respond(Reply reply, const std::uint8_t* answer, std::uint8_t n) {
        std::uint8_t frame[zqfprog::kMaxFrame];
        const std::uint8_t other[] = {'M', 'O', 'D', 'E', 'M', '!', '!', 1};
        const std::uint8_t v2[] = {'Z', 'Q', 'F', 'P', 'R', 'O', 'G', 2};
        switch (reply) {
            case Reply::Firmware:
                m_out.insert(m_out.end(), answer, answer + n);
                break;
            case Reply::Silent:
                break;
            case Reply::Garbage:
                m_out.insert(m_out.end(), 300, 'x');
                break;
            case Reply::OtherIdentity:
            case Reply::Version2: {
                const auto* p = reply == Reply::Version2 ? v2 : other;
                n = zqfprog::encodeFrame(zqfprog::kAnswerSync, zqfprog::kOk, p, 8, frame);
                m_out.insert(m_out.end(), frame, frame + n);
                break;
            }
        }
    }
    std::deque<Reply> m_script;
    zqfprog::Programmer m_firmware;
    std::deque<std::uint8_t> m_out;
};

struct ScriptedSystem : SerialSystem {
    std::vector<std::string> names;
    std::map<std::string, int> openErrors;
    std::map<std::string, std::deque<Reply>> scripts;
    NoHardware hardware;
    std::vector<std::string> ports() override { return names; }
    SerialOpen open(const std::string& device, int) override {
        if (const auto e = openErrors.find(device); e != openErrors.end())
            return {nullptr, e->second};
        return {std::make_unique<ScriptedLink>(scripts[device], hardware), 0};
    }
};

constexpr SerialTiming kQuick{.answerMs = 1, .identifyTries = 2, .identifyMs = 1};

struct Outcome {
    SendStatus status;
    std::string message;  // "" when none was shown
};

Outcome send(ScriptedSystem& system, const std::string& device) {
    SerialPortWriter port(system, device, kQuick);
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(kWorkedExample, port, dialogs);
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
        std::deque<Reply> script;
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
         {Reply::Version2},
         SendStatus::PortUnavailable,
         {"version 2", "version 1"}},
        {"no answer to the program",
         0,
         {Reply::Firmware, Reply::Silent},
         SendStatus::WriteFailed,
         {"did not answer in time", "half-programmed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSystem system;
        system.names = {"/dev/ttyACM0"};
        if (c.openError) system.openErrors["/dev/ttyACM0"] = c.openError;
        system.scripts["/dev/ttyACM0"] = c.script;
        const Outcome o = send(system, "/dev/ttyACM0");
        EXPECT_EQ(o.status, c.status);
        EXPECT_TRUE(contains(o.message, "Port Error: ")) << o.message;
        for (std::string_view m : c.mentions)
            EXPECT_TRUE(contains(o.message, m)) << m << "\n" << o.message;
    }
}

TEST(SerialPort, IdentifyIsAskedAgainWhileTheBoardBoots) {
    ScriptedSystem system;
    system.names = {"/dev/ttyACM0"};
    system.scripts["/dev/ttyACM0"] = {Reply::Silent};  // the boot loader hears the first
    EXPECT_EQ(send(system, "/dev/ttyACM0").status, SendStatus::Sent);
    EXPECT_EQ(system.hardware.strobes, 16);
}

TEST(SerialPort, AutoNamesWhatItTriedAndTheRemedyForRefusedPorts) {
    ScriptedSystem none;
    EXPECT_TRUE(contains(send(none, "auto").message, "this computer has no serial ports"));

    ScriptedSystem system;
    system.names = {"/dev/ttyS0", "/dev/ttyUSB0"};
    system.openErrors["/dev/ttyUSB0"] = EACCES;
    system.scripts["/dev/ttyS0"] = {Reply::Silent, Reply::Silent};
    const Outcome o = send(system, "auto");
    EXPECT_EQ(o.status, SendStatus::PortUnavailable);
    for (std::string_view m :
         {"Cannot find the programmer", "tried /dev/ttyS0, /dev/ttyUSB0",
          "Permission was denied on /dev/ttyUSB0", "dialout", "Nothing was sent to the chip."})
        EXPECT_TRUE(contains(o.message, m)) << m << "\n" << o.message;

    system.names.push_back("/dev/ttyACM0");
    EXPECT_EQ(send(system, "auto").status, SendStatus::Sent);
}

}  // namespace
}  // namespace zqf
