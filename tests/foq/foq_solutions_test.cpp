/*
 * Tests how the Fo and Q screen's Get Results turns the typed mode, centre, clock and Q of filters
 * A and B into the four codes (N for the ratio and N for Q, per filter), and what it shows, stores
 * or refuses on the way. GetResults seeds the globals with recognisable codes and modes, applies
 * one edit to the default inputs, queues scripted answers and runs getFoqResults once. Tests then
 * compare the events ScriptedDialogs recorded (messages, prompts, chart shows and hides), the
 * result's lists and flags, and what was left in Globalvariables. Parameterised suites cover the
 * accepted bounds, the refusals and the unusable correction answers.
 */
#include "foq/foq_solutions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "foq/foq_texts.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

using Kind = DialogEvent::Kind;

// An expected message box: text and caption only; the two trailing fields, which prompt fills,
// stay empty.
DialogEvent msg(std::string text, std::string caption) {
    return {Kind::Message, std::move(text), std::move(caption), {}, {}};
}
// A chart event carries the picture's name in the caption field and no text.
DialogEvent show(const char* picture) { return {Kind::ShowPicture, {}, picture, {}, {}}; }
DialogEvent hide(const char* picture) { return {Kind::HidePicture, {}, picture, {}, {}}; }
// Every correction prompt has the caption "Error Correction" and "0" in its last field; `answer`
// is what the scripted dialog gave back, nullopt for a cancel.
DialogEvent prompt(std::string text, std::optional<std::string> answer) {
    return {Kind::Prompt, std::move(text), "Error Correction", std::move(answer), "0"};
}

// The runs of spaces the prompt texts put before "Q is ... and the Ratio is ...": 45 after the Q
// request, 42 after the Fo request, which ends in ". ".
const std::string k45(45, ' ');
const std::string k42(42, ' ');

// One Get Results on a screen whose earlier run stored recognisable codes.
struct GetResults {
    // Seeds codes 11 to 14 and both modes as 3, values no default run produces, so a test can tell
    // whether the run wrote them. Answers are queued in prompt order.
    explicit GetResults(const std::function<void(FoqInputs&)>& edit = {},
                        std::vector<std::optional<std::string>> answers = {}) {
        g.NRatioA = 11;
        g.NQA = 12;
        g.NRatioB = 13;
        g.NQB = 14;
        g.ModeA = 3;
        g.ModeB = 3;
        // A default-constructed edit is empty and is skipped, leaving the default inputs.
        if (edit) edit(in);
        for (auto& a : answers) dialogs.queueAnswer(std::move(a));
        result = getFoqResults(in, g, dialogs);
    }
    // True only while all four seeded codes survive; a single write to any of them makes it false.
    bool codesUntouched() const {
        return g.NRatioA == 11 && g.NQA == 12 && g.NRatioB == 13 && g.NQB == 14;
    }
    FoqInputs in;
    Globalvariables g;
    ScriptedDialogs dialogs;
    FoqResult result;
};

using Lists = std::array<std::string, 4>;

// A test name from a case's description.
const auto caseName = [](const auto& info) {
    // Parameterised test names may hold only letters, digits and underscores, so each other
    // character becomes '_': "Q 0.5 in B" gives "Q_0_5_in_B". The cast keeps std::isalnum away
    // from negative char values.
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
};

// With the default inputs nothing is shown, the lists are emptied and refilled, and both modes and
// all four codes are stored from the solution.
TEST(FoqResults, DefaultsGiveTheWorkedExampleAndStoreIt) {
    GetResults r;
    EXPECT_TRUE(r.dialogs.events().empty());
    EXPECT_TRUE(r.result.listsEmptied);
    ASSERT_TRUE(r.result.solved);
    EXPECT_EQ(r.result.lists, (Lists{"21", "79", "21", "10"}));
    EXPECT_EQ(r.g.ModeA, 1);
    EXPECT_EQ(r.g.ModeB, 1);
    EXPECT_EQ(r.g.NRatioA, 21);
    EXPECT_EQ(r.g.NQA, 79);
    EXPECT_EQ(r.g.NRatioB, 21);
    EXPECT_EQ(r.g.NQB, 10);
}

// Only filter A's codes change when A alone is in mode 2; B keeps the mode 1 result 21 and 10.
TEST(FoqResults, Mode2UsesItsOwnFormulasInDouble) {
    GetResults r([](FoqInputs& in) { in.modeA = "2"; });
    ASSERT_TRUE(r.result.solved);
    EXPECT_EQ(r.result.lists, (Lists{"56", "59", "21", "10"}));
    EXPECT_EQ(r.g.ModeA, 2);
}

// For each filter the Q prompt comes before the Fo prompt, each framed by showing and hiding its
// chart, filter A before B. Only two answers are queued, so B's prompts are recorded as answered
// "0". A's 10 % Q error turns Q 1.31 into the 1.44 its Fo prompt shows, and A's codes move from 21
// and 79 to 30 and 83.
TEST(FoqResults, CorrectionsFollowTheWorkedExample) {
    GetResults r([](FoqInputs& in) { in.askErrors = true; }, {"10", "10"});
    const std::vector<DialogEvent> expected = {
        show("Qerror"),
        prompt("Please enter value of percentage error for Q in Filter A due to switching "
               "capacitors." +
                   k45 + "Q is 1.31 and the Ratio is 133.33",
               "10"),
        hide("Qerror"),
        show("Foerror"),
        prompt("Please enter value of percentage error for Fo in Filter A due to switching "
               "capacitors. " +
                   k42 + "Q is 1.44 and the Ratio is 133.33",
               "10"),
        hide("Foerror"),
        show("Qerror"),
        prompt("Please enter value of percentage error for Q in Filter B due to switching "
               "capacitors." +
                   k45 + "Q is 0.54 and the Ratio is 133.33",
               "0"),
        hide("Qerror"),
        show("Foerror"),
        prompt("Please enter value of percentage error for Fo in Filter B due to switching "
               "capacitors. " +
                   k42 + "Q is 0.54 and the Ratio is 133.33",
               "0"),
        hide("Foerror"),
    };
    EXPECT_EQ(r.dialogs.events(), expected);
    ASSERT_TRUE(r.result.solved);
    EXPECT_EQ(r.result.lists, (Lists{"30", "83", "21", "10"}));
}

// +10 and -10 give the same values: Q 1.307 times 1.1 is 1.4377, and Fo 3000 lowered by 10 % is
// 2700.
TEST(FoqCorrections, ReturnTheCorrectedSinglesWhateverTheSign) {
    for (const char* answer : {"10", "-10"}) {
        ScriptedDialogs d;
        d.queueAnswer(answer);
        d.queueAnswer(answer);
        EXPECT_EQ(qErrorCorrection(3000.0f, 400000.0f, 1.307f, "A", d), std::optional(1.4377f));
        EXPECT_EQ(foErrorCorrection(3000.0f, 400000.0f, 1.4377f, "A", d), std::optional(2700.0f));
        EXPECT_TRUE(d.messages().empty()) << answer;
    }
}

// 400500 / 4000 is exactly 100.125, so the ratio shown follows the same half-to-even rule as Q.
TEST(FoqCorrections, PromptRoundsTheStoredValueHalfToEven) {
    ScriptedDialogs d;
    // 1.125 is exact as a Single: the tie goes to the even 1.12. 100.125 Hz ratio likewise.
    qErrorCorrection(4000.0f, 400500.0f, 1.125f, "B", d);
    ASSERT_EQ(d.prompts().size(), 1u);
    EXPECT_EQ(d.prompts()[0],
              "Please enter value of percentage error for Q in Filter B due to "
              "switching capacitors." +
                  k45 + "Q is 1.12 and the Ratio is 100.12");
}

// A cancel (nullopt) and an empty answer act alike. 14 events are four show, prompt, hide triples
// plus one message for each unusable answer, each message sitting between its prompt and the
// chart's hide.
TEST(FoqCorrections, EmptyAnswersKeepTheValueAndSayWhyBeforeTheChartGoes) {
    for (const auto& answer : std::vector<std::optional<std::string>>{std::nullopt, ""}) {
        GetResults r([](FoqInputs& in) { in.askErrors = true; }, {answer, "0", "0", answer});
        ASSERT_TRUE(r.result.solved);
        EXPECT_EQ(r.result.lists, (Lists{"21", "79", "21", "10"}));
        const auto& e = r.dialogs.events();
        ASSERT_EQ(e.size(), 14u);
        // Filter A's Q prompt is cancelled; its Fo prompt still follows.
        EXPECT_EQ(e[1].kind, Kind::Prompt);
        EXPECT_EQ(e[2], msg("No %error calculated for Q, Filter A", "No % Error"));
        EXPECT_EQ(e[3], hide("Qerror"));
        EXPECT_EQ(e[4], show("Foerror"));
        EXPECT_EQ(e[12], msg("No %error calculated for Fo, Filter B", "No % Error"));
        EXPECT_EQ(e[13], hide("Foerror"));
    }
}

// The answers are Q 0 and Fo 50 for A, then Q 0 and Fo -50 for B; both filters land on the same
// ratio code 106. No range check runs after the correction, so no message appears.
TEST(FoqCorrections, HalfTheCentreFrequencyDoublesTheRatioWithoutANewCheck) {
    GetResults r([](FoqInputs& in) { in.askErrors = true; }, {"0", "50", "0", "-50"});
    ASSERT_TRUE(r.result.solved);
    // 266.67 x 2 / pi - 64 = 105.76: beyond 63, and stored as it is.
    EXPECT_EQ(r.result.lists, (Lists{"106", "79", "106", "10"}));
    EXPECT_EQ(r.g.NRatioA, 106);
    EXPECT_TRUE(r.dialogs.messages().empty());
}

// A Q of 64 already gives 127, the top code a typed Q reaches; a huge correction pushes it one
// further, to 128.
TEST(FoqCorrections, LargeQErrorCanReachCode128) {
    GetResults r(
        [](FoqInputs& in) {
            in.askErrors = true;
            in.qA = "64";
        },
        {"1000000"});
    ASSERT_TRUE(r.result.solved);
    EXPECT_EQ(r.g.NQA, 128);
}

// One accepted input: what it is, the edit to the defaults, and the four lists expected (N ratio
// A, N Q A, N ratio B, N Q B).
struct CodeCase {
    const char* what;
    std::function<void(FoqInputs&)> edit;
    Lists lists;
};

// gtest prints the parameter by this description when a case fails.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.what; }

class FoqCodes : public testing::TestWithParam<CodeCase> {};

// Each case must be accepted without any dialog event at all, neither message nor prompt.
TEST_P(FoqCodes, AreAcceptedAtTheBoundsAndRoundedAsStated) {
    GetResults r(GetParam().edit);
    EXPECT_TRUE(r.dialogs.events().empty()) << r.dialogs.messages().front();
    ASSERT_TRUE(r.result.solved);
    EXPECT_EQ(r.result.lists, GetParam().lists);
}

// The ratio bounds give the end codes: 100.53 gives 0 and 199.49 gives 63 in the other modes,
// 71.09 gives 0 and 141.06 gives 63 in mode 2. Q 64 and mode 2's Q 90.5 give 127.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FoqCodes,
    testing::Values(
        CodeCase{"Q 0.5 in B", [](FoqInputs& in) { in.qB = "0.5"; }, {"21", "79", "21", "0"}},
        CodeCase{"Q 0.707 in B, mode 2, a hair below 0 written 0",
                 [](FoqInputs& in) {
                     in.modeB = "2";
                     in.qB = "0.707";
                 },
                 {"21", "79", "56", "0"}},
        CodeCase{"Q 64", [](FoqInputs& in) { in.qA = "64"; }, {"21", "127", "21", "10"}},
        CodeCase{"Q 90.5 mode 2",
                 [](FoqInputs& in) {
                     in.modeA = "2";
                     in.qA = "90.5";
                 },
                 {"56", "127", "21", "10"}},
        CodeCase{"ratio 100.53",
                 [](FoqInputs& in) {
                     in.fclkA = "10053";
                     in.foA = "100";
                 },
                 {"0", "79", "21", "10"}},
        CodeCase{"ratio 199.49",
                 [](FoqInputs& in) {
                     in.fclkB = "19949";
                     in.foB = "100";
                 },
                 {"21", "79", "63", "10"}},
        CodeCase{"ratio 71.09 mode 2",
                 [](FoqInputs& in) {
                     in.modeA = "2";
                     in.fclkA = "7109";
                     in.foA = "100";
                 },
                 {"0", "59", "21", "10"}},
        CodeCase{"ratio 141.06 mode 2",
                 [](FoqInputs& in) {
                     in.modeB = "2";
                     in.qB = "1.307";
                     in.fclkB = "14106";
                     in.foB = "100";
                 },
                 {"21", "79", "63", "59"}},
        // The Single step before the whole number: 21.4999.. becomes 21.5, then 22.
        CodeCase{"N_F through a Single",
                 [](FoqInputs& in) {
                     in.fclkA = "76687";
                     in.foA = "571";
                 },
                 {"22", "79", "21", "10"}},
        // 100.5000026 becomes the Single 100.5, then 100 (double alone gives 101).
        CodeCase{"N_Q through a Single",
                 [](FoqInputs& in) { in.qA = "2.327273"; },
                 {"21", "100", "21", "10"}},
        CodeCase{"mode 0 as the other modes",
                 [](FoqInputs& in) { in.modeA = "0"; },
                 {"21", "79", "21", "10"}}),
    caseName);

// One refused input: its description, the edit, and the messages expected in order.
struct RefusalCase {
    const char* what;
    std::function<void(FoqInputs&)> edit;
    std::vector<std::string> messages;  // "caption: text"
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class FoqRefusals : public testing::TestWithParam<RefusalCase> {};

// Every refusal here comes after the numeric parse, so the lists are emptied, no code is written,
// and the modes hold the typed values.
TEST_P(FoqRefusals, ShowTheirMessagesAndStoreNoCode) {
    GetResults r(GetParam().edit);
    EXPECT_EQ(r.dialogs.messages(), GetParam().messages);
    EXPECT_FALSE(r.result.solved);
    EXPECT_TRUE(r.result.listsEmptied);
    EXPECT_TRUE(r.codesUntouched());
    // Modes are stored before any of these refusals.
    EXPECT_EQ(r.g.ModeA, std::stoi(r.in.modeA));
    EXPECT_EQ(r.g.ModeB, std::stoi(r.in.modeB));
}

// The Q and ratio ranges quoted by the refusals: mode 2 has its own Q range of 0.707 to 90.5 and
// ratio range of 71.09 to 141.06.
const std::string kQA = "Error: Enter a Q value between 0.5 and 64 for Filter A!";
const std::string kQA2 = "Error: Enter a Q value between 0.707 and 90.5 for Filter A!";
const std::string kQB = "Error: Enter a Q value between 0.5 and 64 for Filter B!";
const std::string kRatioA =
    "Error: Frequency Ratio(Fclk/Fo) must be between 100.53 and 199.49 for Filter A!";
const std::string kRatioA2 =
    "Error: Frequency Ratio(Fclk/Fo) must be between 71.09 and 141.06 for Filter A!";
const std::string kRatioB =
    "Error: Frequency Ratio(Fclk/Fo) must be between 100.53 and 199.49 for Filter B!";
const std::string kModes = "Error: Enter a whole value between 0 and 4 for Modes!";

// Within one filter the Q check is reported before the ratio check, and once filter A fails its
// checks, filter B is not tested. A mode outside 0 to 4 is reported before Q.
INSTANTIATE_TEST_SUITE_P(
    Checks, FoqRefusals,
    testing::Values(
        RefusalCase{"Q 0.5 in A",
                    [](FoqInputs& in) { in.qA = "0.5"; },
                    {"Deactivation: Q=0.5 in Filter A deactivates BOTH filters, only achievable "
                     "in Filter B"}},
        RefusalCase{"Q 0.707 in A mode 2",
                    [](FoqInputs& in) {
                        in.modeA = "2";
                        in.qA = ".707";
                    },
                    {"Deactivation: Q=.707 in Filter A deactivates BOTH filters, only achievable "
                     "in Filter B"}},
        RefusalCase{"Q below 0.5", [](FoqInputs& in) { in.qA = "0.4999"; }, {kQA}},
        RefusalCase{"Q above 64", [](FoqInputs& in) { in.qA = "64.001"; }, {kQA}},
        RefusalCase{"Q below 0.707 mode 2",
                    [](FoqInputs& in) {
                        in.modeA = "2";
                        in.qA = "0.7069";
                    },
                    {kQA2}},
        RefusalCase{"Q above 90.5 mode 2",
                    [](FoqInputs& in) {
                        in.modeA = "2";
                        in.qA = "90.51";
                    },
                    {kQA2}},
        RefusalCase{"ratio below 100.53",
                    [](FoqInputs& in) {
                        in.fclkA = "10052";
                        in.foA = "100";
                    },
                    {kRatioA}},
        RefusalCase{"ratio above 199.49",
                    [](FoqInputs& in) {
                        in.fclkB = "19950";
                        in.foB = "100";
                    },
                    {kRatioB}},
        RefusalCase{"ratio below 71.09 mode 2",
                    [](FoqInputs& in) {
                        in.modeA = "2";
                        in.fclkA = "7108";
                        in.foA = "100";
                    },
                    {kRatioA2}},
        RefusalCase{"ratio above 141.06 mode 2",
                    [](FoqInputs& in) {
                        in.modeA = "2";
                        in.fclkA = "14107";
                        in.foA = "100";
                    },
                    {kRatioA2}},
        RefusalCase{"Q and ratio of one section, Q first",
                    [](FoqInputs& in) {
                        in.qA = "100";
                        in.fclkA = "1000";
                    },
                    {kQA, kRatioA}},
        RefusalCase{"deactivation and ratio",
                    [](FoqInputs& in) {
                        in.qA = "0.5";
                        in.foA = "1";
                    },
                    {"Deactivation: Q=0.5 in Filter A deactivates BOTH filters, only achievable "
                     "in Filter B",
                     kRatioA}},
        RefusalCase{"B not tested after A fails",
                    [](FoqInputs& in) {
                        in.qA = "70";
                        in.qB = "70";
                        in.foB = "1";
                    },
                    {kQA}},
        RefusalCase{"B alone", [](FoqInputs& in) { in.qB = "0.2"; }, {kQB}},
        RefusalCase{"mode 5", [](FoqInputs& in) { in.modeA = "5"; }, {kModes}},
        RefusalCase{"mode 9 in B", [](FoqInputs& in) { in.modeB = "9"; }, {kModes}},
        RefusalCase{"mode 10", [](FoqInputs& in) { in.modeA = "10"; }, {kModes}},
        RefusalCase{"mode -1", [](FoqInputs& in) { in.modeB = "-1"; }, {kModes}},
        RefusalCase{"mode 1.0", [](FoqInputs& in) { in.modeA = "1.0"; }, {kModes}},
        RefusalCase{"mode before Q",
                    [](FoqInputs& in) {
                        in.modeA = "7";
                        in.qA = "0";
                    },
                    {kModes}},
        // Beyond what the checks catch: no ratio can be formed, or a value no Single holds.
        RefusalCase{"centre frequency 0",
                    [](FoqInputs& in) {
                        in.foA = "0";
                        in.fclkA = "0";
                    },
                    {"Error: Center Freq A must not be 0: no frequency ratio Fclk/Fo can be "
                     "formed!"}},
        RefusalCase{"centre frequency 0 in B after its Q",
                    [](FoqInputs& in) {
                        in.foB = "-0";
                        in.qB = "99";
                    },
                    {kQB,
                     "Error: Center Freq B must not be 0: no frequency ratio Fclk/Fo can be "
                     "formed!"}},
        RefusalCase{"clock beyond a Single",
                    [](FoqInputs& in) { in.fclkA = "1e39"; },
                    {"Value Error: The value of Clock Freq A is out of range!"}},
        RefusalCase{"Q beyond a Single",
                    [](FoqInputs& in) { in.qB = "-4e38"; },
                    {"Value Error: The value of Q for B is out of range!"}}),
    caseName);

// Each field in turn is made unparseable, including "inf" and "1e400". The single message comes
// before anything is stored: the lists keep the previous results, and the seeded codes and both
// modes stay.
TEST(FoqResults, NonNumericFieldChangesNothing) {
    const std::vector<std::function<void(FoqInputs&)>> edits = {
        [](FoqInputs& in) { in.modeA = ""; },    [](FoqInputs& in) { in.foA = "abc"; },
        [](FoqInputs& in) { in.fclkA = "1,5"; }, [](FoqInputs& in) { in.qA = " "; },
        [](FoqInputs& in) { in.modeB = "x"; },   [](FoqInputs& in) { in.foB = "3 000"; },
        [](FoqInputs& in) { in.fclkB = "inf"; }, [](FoqInputs& in) { in.qB = "1e400"; },
    };
    for (const auto& edit : edits) {
        GetResults r(edit);
        EXPECT_EQ(r.dialogs.messages(),
                  std::vector<std::string>{"Value Error: Values must be numerical!"});
        EXPECT_FALSE(r.result.listsEmptied);  // the lists keep the previous results
        EXPECT_FALSE(r.result.solved);
        EXPECT_TRUE(r.codesUntouched());
        EXPECT_EQ(r.g.ModeA, 3);
        EXPECT_EQ(r.g.ModeB, 3);
    }
}

// 40000 and -32769 lie outside a 16-bit Integer's range of -32768 to 32767. Neither mode is
// stored, not even the field that was in range, and the lists are emptied.
TEST(FoqResults, ModeBeyondAnIntegerIsRefusedAndNeitherModeChanges) {
    for (auto edit :
         {std::function<void(FoqInputs&)>([](FoqInputs& in) { in.modeA = "40000"; }),
          std::function<void(FoqInputs&)>([](FoqInputs& in) { in.modeB = "-32769"; })}) {
        GetResults r(edit);
        ASSERT_EQ(r.dialogs.messages().size(), 1u);
        const std::string field = r.in.modeA == "40000" ? "Mode A" : "Mode B";
        EXPECT_EQ(r.dialogs.messages()[0],
                  "Error: The value of " + field +
                      " is out of range. Enter a whole value between 0 and 4 for Modes!");
        EXPECT_TRUE(r.result.listsEmptied);
        EXPECT_FALSE(r.result.solved);
        EXPECT_TRUE(r.codesUntouched());
        EXPECT_EQ(r.g.ModeA, 3);
        EXPECT_EQ(r.g.ModeB, 3);
    }
}

// A whole-number check refuses these modes only after they are converted and stored, with
// half-to-even rounding: 2.5 becomes 2 and 3.5 becomes 4. Mode A's default "1" is stored beside
// them.
TEST(FoqResults, RefusedModesStayStoredAsConverted) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"5", 5}, {"9", 9}, {"10", 10}, {"-1", -1}, {"1.0", 1}, {"2.5", 2}, {"3.5", 4}};
    for (const auto& [text, stored] : cases) {
        GetResults r([&](FoqInputs& in) { in.modeB = text; });
        EXPECT_EQ(r.dialogs.messages(), std::vector<std::string>{kModes}) << text;
        EXPECT_EQ(r.g.ModeB, stored) << text;
        EXPECT_EQ(r.g.ModeA, 1) << text;
    }
}

// One unusable correction answer: the answers fed to the prompts, the single message it causes,
// and how far the prompts got.
struct AnswerCase {
    const char* what;
    std::vector<std::optional<std::string>> answers;  // for the four prompts in order
    std::string message;                              // "caption: text"
    std::size_t prompts;                              // how many prompts were met
    const char* hiddenLast;  // the chart hidden right after the message; nullptr: none follows
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.what; }

class FoqUnusableAnswers : public testing::TestWithParam<AnswerCase> {};

// The run stops at the message: no later prompt is met, nothing is solved and no code is written.
// When the answer belonged to a shown chart, that chart's hide is the only event after the
// message.
TEST_P(FoqUnusableAnswers, StopGetResultsAfterTheirMessage) {
    GetResults r([](FoqInputs& in) { in.askErrors = true; }, GetParam().answers);
    EXPECT_EQ(r.dialogs.messages(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(r.dialogs.prompts().size(), GetParam().prompts);
    const auto& e = r.dialogs.events();
    if (GetParam().hiddenLast) {
        ASSERT_GE(e.size(), 2u);
        EXPECT_EQ(e[e.size() - 2].kind, Kind::Message);
        EXPECT_EQ(e.back(), hide(GetParam().hiddenLast));
    } else {
        EXPECT_EQ(e.back().kind, Kind::Message);
    }
    EXPECT_FALSE(r.result.solved);
    EXPECT_TRUE(r.codesUntouched());
    EXPECT_EQ(r.g.ModeA, 1);
}

// Besides text or a blank, an answer fails when the corrected Q overflows a Single, or when an Fo
// error of 100 % or more leaves no positive centre.
INSTANTIATE_TEST_SUITE_P(
    Answers, FoqUnusableAnswers,
    testing::Values(
        AnswerCase{"text",
                   {"ten"},
                   "Error: The answer \"ten\" for the percentage error of Q in Filter A is not a "
                   "number!",
                   1,
                   "Qerror"},
        AnswerCase{"blank",
                   {"0", "0", "0", " "},
                   "Error: The answer \" \" for the percentage error of Fo in Filter B is not a "
                   "number!",
                   4,
                   "Foerror"},
        AnswerCase{"Q beyond a Single",
                   {"1e308"},
                   "Error: The percentage error 1e308 for Q in Filter A gives a value out of "
                   "range!",
                   1,
                   "Qerror"},
        AnswerCase{"Fo error of 100 %",
                   {"0", "-100"},
                   "Error: The percentage error -100 for Fo in Filter A leaves no centre "
                   "frequency!",
                   2,
                   "Foerror"},
        AnswerCase{"Fo error beyond 100 %",
                   {"0", "300"},
                   "Error: The percentage error 300 for Fo in Filter A leaves no centre "
                   "frequency!",
                   2,
                   "Foerror"},
        // The ratio grows 10000-fold: N_F near 849000 has no Integer.
        AnswerCase{"Fo error close to 100 %",
                   {"0", "99.99"},
                   "Error: The corrected values of Filter A give a N for the Ratio out of range!",
                   4,
                   nullptr}),
    caseName);

// A Q of zero maps to no code rather than to a number.
TEST(FoqCodes, NoQCodeWithoutAQ) {
    EXPECT_EQ(qCode(1, 0.0f), std::nullopt);  // no code without a Q
}

}  // namespace
}  // namespace zqf
