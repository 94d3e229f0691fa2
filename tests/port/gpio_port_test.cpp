// The GPIO back end through a scripted kernel: what the seven lines do, and each failure's
// message.
#include "port/gpio_port.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "chip/chip_model.h"
#include "port/port_factory.h"
#include "program/send.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

// The six fields are expected to end up in the chip as section 0 {1, 10, 100} and section 1 {3, 5,
// 64}.
const ProgramFields kWorkedExample{"1", "10", "100", "3", "5", "64"};

// A scripted GpioSystem. A nonzero requestError makes request return that error negated. A nonzero
// failSetAt makes set return -EIO once states holds that many entries.
struct FakeGpio : GpioSystem {
    int requestError = 0;
    std::size_t failSetAt = 0;  // 1-based
    std::string chip;
    GpioPins offsets{};
    bool held = false;
    // The request's own values come first, so after a successful request states holds one more
    // entry than the number of successful set calls.
    std::vector<std::array<int, 7>> states;  // every value set, from the request on

    std::vector<std::string> chips() override { return {"gpiochip0"}; }
    int request(const std::string& c, const GpioPins& o, const std::array<int, 7>& v) override {
        if (requestError) return -requestError;
        chip = c;
        offsets = o;
        held = true;
        states.push_back(v);
        return 0;
    }
    int set(const std::array<int, 7>& v) override {
        if (failSetAt && states.size() == failSetAt) return -EIO;
        states.push_back(v);
        return 0;
    }
    void release() override { held = false; }
};

// Turns a line-value array into chip lines. v[0] is wr, v[1] is d0, v[2] is d1, and v[3] to v[6]
// are bits 0 to 3 of a. For example, {1,0,0,1,0,1,0} gives wr true and a = 1|4 = 5.
ChipLines linesOf(const std::array<int, 7>& v) {
    return {.wr = v[0] != 0,
            .d0 = v[1] != 0,
            .d1 = v[2] != 0,
            .a = static_cast<std::uint8_t>(v[3] | v[4] << 1 | v[5] << 2 | v[6] << 3)};
}

// Seven line offsets, in the same order as the value arrays.
constexpr GpioPins kPiPins{17, 27, 22, 5, 6, 13, 19};

TEST(GpioPort, SendDrivesTheSevenLinesAndTheChipHoldsTheCodes) {
    FakeGpio gpio;
    const auto port = makePort({PortChoice::Kind::Gpio, "gpiochip0", kPiPins}, {.gpio = &gpio});
    ScriptedDialogs dialogs;
    EXPECT_EQ(sendProgram(kWorkedExample, *port, dialogs).status, SendStatus::Sent);
    EXPECT_EQ(gpio.chip, "gpiochip0");
    EXPECT_EQ(gpio.offsets, kPiPins);
    EXPECT_FALSE(gpio.held) << "the lines are given back after the Send";
    // The request sets the resting state {1,0,0,0,0,0,0} and is followed by 48 set calls.
    // Replaying all 49 states through ChipModel must cause no violations and must leave both
    // sections holding the codes.
    ASSERT_EQ(gpio.states.size(), 49u);  // the resting state, then the 48 writes
    EXPECT_EQ(gpio.states.front(), (std::array<int, 7>{1, 0, 0, 0, 0, 0, 0}));
    ChipModel chip;
    for (const auto& s : gpio.states) chip.apply(linesOf(s));
    EXPECT_TRUE(chip.violations().empty());
    EXPECT_EQ(chip.section(0), (SectionCodes{1, 10, 100}));
    EXPECT_EQ(chip.section(1), (SectionCodes{3, 5, 64}));
}

TEST(GpioPort, EachFailureNamesItsCauseAndRemedy) {
    struct Case {
        int error;
        std::vector<std::string_view> mentions;
    };
    // Each request error must give one message that names its cause and a command or remedy. EBUSY
    // and EINVAL list the offsets joined by commas.
    const Case cases[] = {
        {ENOENT, {"gpiochip9", "no such chip", "ls /dev/gpiochip*"}},
        {EACCES, {"permission denied", "gpio", "usermod -aG gpio"}},
        {EBUSY, {"17,27,22,5,6,13,19", "in use", "gpioinfo"}},
        {EINVAL, {"has no line among 17,27,22,5,6,13,19"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        FakeGpio gpio;
        gpio.requestError = c.error;
        GpioPortWriter port(gpio, "gpiochip9", kPiPins);
        ScriptedDialogs dialogs;
        EXPECT_EQ(sendProgram(kWorkedExample, port, dialogs).status, SendStatus::PortUnavailable);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const std::string text = dialogs.messages()[0];
        for (std::string_view m : c.mentions)
            EXPECT_NE(text.find(m), std::string::npos) << m << "\n" << text;
        // A failed request always adds that nothing reached the chip.
        EXPECT_NE(text.find("Nothing was sent to the chip."), std::string::npos) << text;
    }
}

TEST(GpioPort, AFailedWriteReleasesTheLinesAndSaysHalfProgrammed) {
    FakeGpio gpio;
    // After the request, states has 1 entry. Set calls 1 to 9 succeed and bring it to 10, so the
    // 10th call fails, which gives writesMade 9.
    gpio.failSetAt = 10;
    GpioPortWriter port(gpio, "gpiochip0", kPiPins);
    ScriptedDialogs dialogs;
    const SendResult r = sendProgram(kWorkedExample, port, dialogs);
    EXPECT_EQ(r.status, SendStatus::WriteFailed);
    EXPECT_EQ(r.writesMade, 9u);
    // The lines are released even though the write failed.
    EXPECT_FALSE(gpio.held);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("GPIO chip gpiochip0"), std::string::npos);
    EXPECT_NE(dialogs.messages()[0].find("half-programmed"), std::string::npos);
}

TEST(GpioPins, SevenDifferentWholeNumbers) {
    EXPECT_EQ(parseGpioPins("17,27,22,5,6,13,19"), kPiPins);
    EXPECT_EQ(formatGpioPins(kPiPins), "17,27,22,5,6,13,19");
    // Each of these is refused: an empty text, six or eight numbers, a repeated offset, a
    // non-number, a space after a comma, a negative number, and a trailing comma.
    for (const char* bad : {"", "1,2,3,4,5,6", "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,6", "1,2,3,4,5,6,x",
                            "1, 2,3,4,5,6,7", "-1,2,3,4,5,6,7", "1,2,3,4,5,6,7,"})
        EXPECT_EQ(parseGpioPins(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace zqf
