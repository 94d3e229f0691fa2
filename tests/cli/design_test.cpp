/*
 * Drives the design command through runCli and checks what it prints: exact JSON and text for
 * presets, the warnings raised when a section's codes leave a part's limits, which field options
 * each filter type accepts, how --answer values feed the error-correction prompts, and which
 * inputs are refused or are usage errors. The design helper fixes the part to ZQF317, so most
 * cases only add the type and field options, while cases that need another part spell out the
 * whole command. Results are compared either as whole strings or, through contains, as one piece,
 * and those piece checks hold when other parts of the output change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "run_cli.h"

namespace zqf::cli {
namespace {

// more is taken by value and only read; the result is the command and part followed by the given
// options in order.
std::vector<std::string> design(std::vector<std::string> more) {
    std::vector<std::string> args = {"design", "--part", "ZQF317"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Uses ZQF318, not the helper's part; the expected text pins the key order and spacing, empty
// events and warnings, and stored codes equal to the listed columns, e.g. NRatioA 19 and NQB 25
// from the first n_ratio and the second n_q.
TEST(CliDesign, ChebyshevLowPassPresetIsListedAndStored) {
    const Result r =
        runCli({"design", "--part", "ZQF318", "--type", "lp", "--response", "chebyshev", "--json"});
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(r.out,
              "{\"events\": [], \"poles\": \"4\", \"fo\": [\"1153.3\", \"789.3\"], "
              "\"n_ratio\": [\"19\", \"57\"], \"q\": [\"2.183\", \"0.619\"], "
              "\"n_q\": [\"99\", \"25\"], \"sc_error\": false, "
              "\"stored\": {\"ModeA\": 1, \"ModeB\": 1, \"NRatioA\": 19, \"NRatioB\": 57, "
              "\"NQA\": 99, \"NQB\": 25}, \"warnings\": []}\n");
    EXPECT_EQ(r.err, "");
}

// Each limit box has its warning in the JSON, in the boxes' order, naming slot, section, code,
// limit and the clocks that clear the section.
TEST(CliDesign, JsonWarningsSayWhatEachBoxWasAbout) {
    // Fp 100 Hz against Fs 200 Hz gives N_F 668 in both sections, far past the 63 the field holds,
    // so two warnings are expected.
    const Result r = runCli(design({"--type", "lp", "--fp", "100", "--fs", "200", "--json"}));
    EXPECT_EQ(r.status, kOk);
    // One template serves both warnings: %s fills the slot letter, the first %d the zero-based
    // section index and the second the section number in the text, so index 0 reads "Section 1"
    // and index 1 "Section 2".
    const std::string warning =
        "{\"slot\": \"1%s\", \"section\": %d, \"code\": \"n_f\", \"value\": 668, "
        "\"limit\": \"the chip's N_F field, 1 to 63\", \"clock_range\": [13212, 26115], "
        "\"text\": \"Section %d, Fo 130.4 Hz: N_F 668 is above the chip's N_F field, 1 to 63 "
        "(see Table 2). A clock from 13212 Hz to 26115 Hz clears this section.\"}";
    // Each buffer has room for the formatted template; snprintf would cut a longer result short,
    // and the search below would then fail rather than overrun.
    char a[512], b[512];
    std::snprintf(a, sizeof a, warning.c_str(), "A", 0, 1);
    std::snprintf(b, sizeof b, warning.c_str(), "B", 1, 2);
    // The search needs the two warnings side by side, A first, with the closing brace right after
    // them, so they must be the last key of the report and in box order.
    EXPECT_NE(r.out.find("\"warnings\": [" + std::string(a) + ", " + b + "]}"), std::string::npos)
        << r.out;

    // An all-pass on ZQF318 with Q 2.9 gives an even N_Q of 106, which no row of that part's table
    // covers, so clock_range is null instead of a pair of clocks.
    const Result beyond =
        runCli({"design", "--part", "ZQF318", "--type", "ap", "--q", "2.9", "--json"});
    EXPECT_NE(beyond.out.find("\"code\": \"n_q\", \"value\": 106, \"limit\": \"even N_Q of 91 "
                              "or more: beyond every row of the ZQF318 limit table\", "
                              "\"clock_range\": null"),
              std::string::npos)
        << beyond.out;
}

// The band-pass preset puts the pole count, the four rows and one limit note per section with N_Q
// 124 on standard output, and one Exceeds Limits line per box on the error side, two in all.
TEST(CliDesign, TextShowsThePoleCountTheRowsAndMessagesOnStandardError) {
    const Result r = runCli(design({"--type", "bp"}));
    EXPECT_EQ(r.status, kOk);
    EXPECT_EQ(r.out,
              "Number of Poles: 8\n"
              "Fo's       N (Ratio)  Q's        N (Q)\n"
              "922.5      40         7.309      119\n"
              "975.6      34         7.309      119\n"
              "886.1      44         17.77      124\n"
              "1015.7     30         17.762     124\n"
              "Section 3, Fo 886.1 Hz: N_Q 124 is even and 91 or more, beyond every row of the "
              "ZQF317 limit table (see Table 1 and 3); an odd N_Q or one of 90 or less is within "
              "it. No clock clears this section.\n"
              "Section 4, Fo 1015.7 Hz: N_Q 124 is even and 91 or more, beyond every row of the "
              "ZQF317 limit table (see Table 1 and 3); an odd N_Q or one of 90 or less is within "
              "it. No clock clears this section.\n");
    EXPECT_EQ(
        r.err,
        "Exceeds Limits: Frequencies are not within the limits (see Table 1 and 3 in Datasheet)\n"
        "Exceeds Limits: Frequencies are not within the limits (see Table 1 and 3 in Datasheet)\n");
}

// Field options are named after the captions each type shows and land in the right field.
TEST(CliDesign, FieldOptionsFollowTheCaptionsOfTheType) {
    // status must equal the run's status and expected must appear in its standard output.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string expected;  // a piece of the JSON output
    };
    // Refusals still print JSON, so each expected message is searched for in the output rather
    // than in the error text; e.g. a notch with --mode 3 is refused and its output names the
    // window event Formmode3a.
    const std::vector<Case> cases = {
        // Chebyshev, Fp 1000 Hz, Fs 5000 Hz, A 3, R 1.0: one pole, rows but no codes.
        {{"--type", "lp", "--response", "chebyshev", "--fs", "5000", "--atten", "3", "--ripple",
          "1.0"},
         kOk,
         "\"poles\": \"1\", \"fo\": [\"1965.2\"], \"n_ratio\": [], \"q\": [\"0.5\"], \"n_q\": []"},
        {{"--type", "lp", "--fs", "900"},
         kRefused,
         "This is a highpass with Fp1 being greater than Fs1!"},
        {{"--type", "lp", "--fs", "1500", "--atten", "40"},
         kRefused,
         "Design has 14 poles.  Calculation limit is 8."},
        {{"--type", "hp", "--fs", "1200"},
         kRefused,
         "This is a lowpass with Fs1 being greater than Fp1!"},
        {{"--type", "hp", "--fp", "1000"}, kOk, "\"fo\": [\"766.9\", \"766.9\"]"},
        {{"--type", "notch", "--fp2", "1000"}, kRefused, "Frequencies are not correctly ordered."},
        {{"--type", "notch", "--fs2", "1000", "--mode", "4"},
         kOk,
         "Notch Function is not available in Mode 4."},
        {{"--type", "notch", "--mode", "3"},
         kRefused,
         "{\"kind\": \"window\", \"name\": \"Formmode3a\"}"},
        {{"--type", "bp", "--fs1", "850", "--fp1", "900", "--fp2", "1000", "--fs2", "1050",
          "--response", "chebyshev", "--ripple", ".5"},
         kOk,
         "\"fo\": [\"971.1\", \"926.8\", \"1003.6\", \"896.7\"]"},
        {{"--type", "ap", "--fo", "1000", "--q", "1000"},
         kRefused,
         "Stop Freqency cannot equal Pass Frequency"},
        {{"--type", "ap", "--fclk", "1.5"}, kRefused, "Input clock minumum is 2Hz!"},
        {{"--type", "lp", "--mode=12"}, kRefused, "Mode must be a whole number between 1 and 4"},
        {{"--type", "lp", "--fit-fp"}, kOk, "\"fo\": [\"1243.5\", \"1243.5\"]"},
    };
    // --json is appended to every case so that expected can be matched against the JSON, refusals
    // included.
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const Result r = runCli(design(args));
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_TRUE(contains(r.out, c.expected)) << r.out;
    }
}

// The first answer, -5, goes to the Q prompt that shows Q 0.54; the empty second answer cancels
// the Fo prompt, which brings the cancel message and leaves sc_error false, while the q list still
// shows 0.567 for that section.
TEST(CliDesign, AnswersFeedThePromptsInOrderAndAnEmptyAnswerCancels) {
    const Result r =
        runCli(design({"--type", "lp", "--sc-error", "--answer=-5", "--answer=", "--json"}));
    EXPECT_EQ(r.status, kOk);
    EXPECT_TRUE(
        contains(r.out,
                 "{\"kind\": \"prompt\", \"title\": \"Error Correction\", \"prompt\": \"Please "
                 "enter percentage error for Q due to switching capacitors. Q is 0.54 and the "
                 "Ratio is 115.03\", \"answer\": \"-5\"}, {\"kind\": \"prompt\", \"title\": "
                 "\"Error Correction\", \"prompt\": \"Please enter percentage error for Fo due "
                 "to switching capacitors. Q is 0.57 and the Ratio is 115.03\", \"answer\": "
                 "null}, {\"kind\": \"message\", \"caption\": \"No % Error\", \"text\": "
                 "\"Switched Capacitor Error was Canceled\"}]"))
        << r.out;
    EXPECT_TRUE(contains(r.out, "\"q\": [\"0.567\", \"1.31\"]")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"sc_error\": false")) << r.out;

    // Once the answers run out each prompt takes its offered 0; the box stays ticked.
    const Result rest = runCli(design({"--type", "lp", "--sc-error", "--answer", "5", "--json"}));
    EXPECT_TRUE(contains(rest.out, "\"answer\": \"0\"")) << rest.out;
    EXPECT_TRUE(contains(rest.out, "\"sc_error\": true")) << rest.out;
}

// 3000000 is past the 2000000 Hz bound named in the message, so the run is refused with the
// program's own Freq Error text on the error side.
TEST(CliDesign, AnUndefinedInputIsRefusedWithOurMessage) {
    const Result r = runCli(design({"--type", "bp", "--fs2", "3000000"}));
    EXPECT_EQ(r.status, kRefused);
    EXPECT_EQ(r.err,
              "Freq Error: The two upper band edges (rows 4 and 5) must be whole hertz from 0 to "
              "2000000 Hz, half the highest clock of any part.\n");
}

// Each case gives an option the chosen type hides, disables or cannot take, a value outside its
// list, no --type at all, or --fclk with no value; each must be a usage error.
TEST(CliDesign, FieldsTheTypeHidesOrDisablesAreUsageErrors) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--type", "hp", "--mode", "1"},
             {"--type", "ap", "--mode", "4"},
             {"--type", "ap", "--atten", "15"},
             {"--type", "ap", "--ripple", ".1"},
             {"--type", "ap", "--response", "butterworth"},
             {"--type", "ap", "--fit-fp"},
             {"--type", "bp", "--fit-fp"},
             {"--type", "notch", "--fit-fp"},
             {"--type", "lp", "--fs1", "800"},
             {"--type", "bp", "--fp", "900"},
             {"--type", "ap", "--fp", "900"},
             {"--type", "lp", "--fo", "900"},
             {"--type", "lp", "--ripple", ".15"},
             {"--type", "lp", "--response", "bessel"},
             {"--type", "lowpass"},
             {"--response", "chebyshev"},
             {"--type", "lp", "--fclk"},
         }) {
        const Result r = runCli(design(args));
        EXPECT_EQ(r.status, kUsage) << args[1];
        EXPECT_EQ(r.out, "");
        // Counting newlines proves the error is exactly one line, the message and its newline.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace zqf::cli
