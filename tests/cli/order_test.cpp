// zqfcalc order and the stages of zqfcalc response: the best order and its figures, headroom
// against the levels given, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "../files/scratch_dir.h"
#include "run_cli.h"

namespace zqf::cli {
namespace {

using nlohmann::json;

// The command name and the ZQF317 part come first, then the given options in order.
std::vector<std::string> withPart(const char* command, std::vector<std::string> more) {
    std::vector<std::string> args = {command, "--part", "ZQF317"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A failed status is reported with the error text, and json::parse throws on output that is not
// JSON, which fails the test.
json runJson(const std::vector<std::string>& args) {
    const Result r = runCli(args);
    EXPECT_EQ(r.status, kOk) << r.err;
    return json::parse(r.out);
}

// The stages of `order` as the sections and slots they must name: each stage after the
// sections run so far, chip sections in 1A, 1B, 2A, ... and the RC stage external; the worst
// peak the largest of them, the spread the largest minus the smallest.
void expectStagesOf(const json& sections, const json& order, const json& figures) {
    // One stage is expected per entry of the order, and stage k must list the sections of the
    // order up to and including entry k.
    const json& stages = figures["stages"];
    ASSERT_EQ(stages.size(), order.size());
    // chipSections counts the chip sections seen so far, so 0 gives slot "1A", 1 gives "1B" and 2
    // gives "2A"; a pole section does not advance it.
    int chipSections = 0;
    // Starting at the infinities lets the first peak set both bounds; with a single stage the
    // spread is 0.
    double worst = -INFINITY, lowest = INFINITY;
    for (std::size_t k = 0; k < stages.size(); ++k) {
        const json& s = stages[k];
        json after = json::array();
        for (std::size_t i = 0; i <= k; ++i) after.push_back(order[i]);
        EXPECT_EQ(s["after"], after);
        const std::size_t section = order[k].get<std::size_t>();
        if (sections[section]["kind"] == "pole") {
            EXPECT_EQ(s["slot"], "external");
        } else {
            EXPECT_EQ(s["slot"],
                      std::to_string(chipSections / 2 + 1) + (chipSections % 2 ? "B" : "A"));
            ++chipSections;
        }
        worst = std::max(worst, s["peak_db"].get<double>());
        lowest = std::min(lowest, s["peak_db"].get<double>());
    }
    // Exact equality is used: the figures must be the largest peak and largest minus smallest of
    // the listed stages.
    EXPECT_EQ(figures["worst_peak_db"].get<double>(), worst);
    EXPECT_EQ(figures["spread_db"].get<double>(), worst - lowest);
}

TEST(CliOrder, JsonHasTheBestOrderBesideTheTextbookAndTheDesignsOwn) {
    // Only the high-pass with Fs 700 has an RC pole section, which the any_of check below ties to
    // the hp type.
    const std::vector<std::string> designs[] = {
        {"--type", "bp"},
        {"--type", "lp", "--response", "chebyshev"},
        {"--type", "hp", "--response", "chebyshev", "--fs", "700"}};  // with an RC stage
    for (std::vector<std::string> args : designs) {
        SCOPED_TRACE(args[1]);
        args.push_back("--json");
        const json j = runJson(withPart("order", args));
        const json& sections = j["sections"];
        EXPECT_EQ(std::any_of(sections.begin(), sections.end(),
                              [](const json& s) { return s["kind"] == "pole"; }),
                  args[1] == "hp");
        // all holds 0 to n-1; each of the three orders, once sorted, must equal it, so each names
        // every section exactly once.
        std::vector<std::size_t> all(sections.size());
        for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
        for (const char* key : {"order", "textbook_order", "design_order"}) {
            std::vector<std::size_t> o = j[key].get<std::vector<std::size_t>>();
            std::sort(o.begin(), o.end());
            EXPECT_EQ(o, all) << key;
        }
        // Unsorted, the design order must already be the sections in their listed order.
        EXPECT_EQ(j["design_order"].get<std::vector<std::size_t>>(), all);
        EXPECT_EQ(j["textbook"]["order"], j["textbook_order"]);
        expectStagesOf(sections, j["order"], j);
        expectStagesOf(sections, j["textbook_order"], j["textbook"]);
        expectStagesOf(sections, j["design_order"], j["design"]);
        EXPECT_LE(j["worst_peak_db"].get<double>(), j["textbook"]["worst_peak_db"].get<double>());
        EXPECT_LE(j["worst_peak_db"].get<double>(), j["design"]["worst_peak_db"].get<double>());
        // Ascending Q, the RC stage first.
        double q = -1;
        for (const json& k : j["textbook_order"]) {
            const json& s = sections[k.get<std::size_t>()];
            const double sq = s["kind"] == "pole" ? 0 : s["q"].get<double>();
            EXPECT_GE(sq, q);
            q = sq;
        }
        // With no level options the levels are 4 V input peak and 4 V swing.
        EXPECT_EQ(j["levels"], json::parse(R"({"input_peak_v": 4, "swing_v": 4})"));
    }
}

TEST(CliOrder, HeadroomFollowsTheLevelsAndFlagsTheStagesThatClip) {
    struct Levels {
        std::vector<std::string> options;
        double input, swing;
    };
    // Each case lists its options and the levels they must give; a level left out stays at 4.
    const Levels cases[] = {
        {{}, 4, 4},  // full scale: the headroom is how far each peak stays below 0 dB
        {{"--swing", "2.5"}, 2.5, 2.5},
        {{"--input-peak", "0.1"}, 0.1, 4},
        {{"--input-peak", "3", "--swing", "1"}, 3, 1},
    };
    bool someClip = false, someFit = false;
    for (const Levels& c : cases) {
        std::vector<std::string> args = {"--type", "bp", "--json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        for (const char* command : {"order", "response"}) {
            SCOPED_TRACE(command);
            const json j = runJson(withPart(command, args));
            EXPECT_EQ(j["levels"]["input_peak_v"].get<double>(), c.input);
            EXPECT_EQ(j["levels"]["swing_v"].get<double>(), c.swing);
            for (const json& s : j["stages"]) {
                // Headroom is 20 log10(swing / input) minus the stage peak: input 3 V and swing 1
                // V give about -9.54 dB, so a stage peaking at -5 dB has about -4.54 dB and clips.
                const double headroom =
                    20 * std::log10(c.swing / c.input) - s["peak_db"].get<double>();
                EXPECT_NEAR(s["headroom_db"].get<double>(), headroom, 1e-9);
                // clips must match negative headroom exactly, so a headroom of exactly 0 does not
                // clip.
                EXPECT_EQ(s["clips"].get<bool>(), s["headroom_db"].get<double>() < 0);
                (s["clips"].get<bool>() ? someClip : someFit) = true;
            }
        }
    }
    // Across all cases both a clipping and a fitting stage must occur, so the flag is seen to take
    // both values.
    EXPECT_TRUE(someClip);
    EXPECT_TRUE(someFit);
}

// The response stages must equal the design order's stages from order, and there must be one coded
// stage per section with the same after list and slot.
TEST(CliOrder, ResponseStagesAreTheDesignOrdersStagesOfTheChipAndCodedCurves) {
    const json order = runJson(withPart("order", {"--type", "bp", "--json"}));
    const json response = runJson(withPart("response", {"--type", "bp", "--json"}));
    EXPECT_EQ(response["stages"], order["design"]["stages"]);
    const json& coded = response["coded_stages"];
    ASSERT_EQ(coded.size(), response["sections"].size());
    for (std::size_t k = 0; k < coded.size(); ++k) {
        EXPECT_EQ(coded[k]["after"], response["stages"][k]["after"]);
        EXPECT_EQ(coded[k]["slot"], response["sections"][k]["slot"]);
        // The coded band-pass stages reach their natural gain of 0 dB near the centre; the
        // chip's differ by the sampling only.
        EXPECT_NEAR(coded[k]["peak_db"].get<double>(),
                    response["stages"][k]["peak_db"].get<double>(), 1.0);
        // The peaks must lie within 1 dB of each other but not be equal, so the coded and chip
        // curves are worked out separately.
        EXPECT_NE(coded[k]["peak_db"], response["stages"][k]["peak_db"]);
    }
}

TEST(CliOrder, TextNamesTheThreeOrdersAndResponseGivesOneLine) {
    const Result r = runCli(withPart("order", {"--type", "bp", "--input-peak", "2"}));
    ASSERT_EQ(r.status, kOk) << r.err;
    EXPECT_TRUE(contains(r.out, "input 2 V peak, output swing 4 V peak\nBest order: sections "))
        << r.out;
    EXPECT_TRUE(contains(r.out, "\nTextbook order (ascending Q): sections ")) << r.out;
    EXPECT_TRUE(contains(r.out, "\nDesign order: sections 1, 2, 3, 4 (")) << r.out;
    // The output must hold 1 + 3 × (2 + 4) = 19 newlines; the 4 matches the four sections named on
    // the design order line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 3 * (2 + 4)) << r.out;

    // 20 dB above the swing: every stage of the band-pass preset (none below -17 dB) clips.
    const Result clipping = runCli(withPart("response", {"--type", "bp", "--input-peak", "40"}));
    // Input 40 V against a 4 V swing takes 20 dB off every stage's headroom; with no peak below
    // -17 dB each stage has at most -3 dB, so all four chip slots are listed as clipping.
    ASSERT_EQ(clipping.status, kOk) << clipping.err;
    EXPECT_TRUE(contains(clipping.out, "\nChip stages: largest peak ")) << clipping.out;
    EXPECT_TRUE(
        contains(clipping.out, "(input 40 V peak, swing 4 V peak); clips after 1A, 1B, 2A, 2B\n"))
        << clipping.out;
}

// ScratchDir supplies a place for the saved file; saving a design and then loading it into order
// must print exactly what the same typed options print.
TEST(CliOrder, LoadsADesignFileAsTheOptionsTypeIt) {
    testing_files::ScratchDir t;
    const std::string file = t.at("bp.zqf");
    const Result saved =
        runCli(withPart("design", {"--type", "lp", "--fs", "3000", "--save", file}));
    ASSERT_EQ(saved.status, kOk) << saved.err;
    const Result typed = runCli(withPart("order", {"--type", "lp", "--fs", "3000", "--json"}));
    // --swing 4 equals the default, so it must not change the output, and it shows level options
    // are accepted beside --load.
    const Result loaded = runCli({"order", "--load", file, "--json", "--swing", "4"});
    EXPECT_EQ(loaded.status, kOk) << loaded.err;
    EXPECT_EQ(loaded.out, typed.out);
}

TEST(CliOrder, RefusalsAndUsageErrors) {
    // A refused design: its events and exit 1, no order.
    const Result refused = runCli(withPart("order", {"--type", "lp", "--fs", "900", "--json"}));
    EXPECT_EQ(refused.status, kRefused);
    const json j = json::parse(refused.out);
    EXPECT_TRUE(
        contains(j["events"].dump(), "This is a highpass with Fp1 being greater than Fs1!"));
    EXPECT_FALSE(j.contains("order"));

    // A zero, text, negative or infinite level, --save given to order, and --load together with
    // design options must each be a usage error.
    for (const auto& args : std::vector<std::vector<std::string>>{
             withPart("order", {"--type", "bp", "--swing", "0"}),
             withPart("order", {"--type", "bp", "--swing", "abc"}),
             withPart("order", {"--type", "bp", "--input-peak=-1"}),
             withPart("response", {"--type", "bp", "--input-peak", "inf"}),
             withPart("order", {"--type", "bp", "--save", "x.zqf"}),  // comes with the cascade
             {"order", "--load", "f", "--type", "lp"}}) {
        // The trace shows the last two arguments, the option and value that make the case bad.
        SCOPED_TRACE(args[args.size() - 2] + " " + args.back());
        expectUsageError(args);
    }
    // The message names the option, the accepted range and the rejected text in quotes.
    const Result swing = runCli(withPart("order", {"--type", "bp", "--swing", "abc"}));
    EXPECT_EQ(swing.err, "zqfcalc: --swing needs a voltage above 0 (V peak), not 'abc'\n");
}

}  // namespace
}  // namespace zqf::cli
