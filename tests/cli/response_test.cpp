/*
 * Checks the "response" command, which designs a filter for the same options as "design" and adds
 * the analysed frequency response. The JSON output is compared key by key with the "design"
 * command's output and with analyseDesign run directly on getResults for the same preset, so all
 * three must agree. CSV, text, refused and usage cases follow, covering the grid options and which
 * fields stay empty or null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "analysis/response_analysis.h"
#include "analysis/response_export.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "run_cli.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf::cli {
namespace {

using nlohmann::json;

// The command and part come first, so each test passes only its own options; they are appended in
// order after the part.
std::vector<std::string> response(std::vector<std::string> more) {
    std::vector<std::string> args = {"response", "--part", "ZQF317"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The analysis the window shows for the same design typed on the screen.
ResponseAnalysis onScreen(FilterType type, const GridOptions& grid) {
    // Builds the inputs as the window does: the ripple item selected on activation, then the
    // type's preset over it.
    DesignInputs in;
    in.ripple = kRippleTexts[kRippleOnActivation];
    applyType(in, type);
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    // Scripted dialogs answer any prompt the design raises, so getResults runs without a screen;
    // its filter must hold a value for the dereference.
    ScriptedDialogs dialogs;
    return analyseDesign(*getResults(in, g, dialogs).filter, grid);
}

TEST(CliResponse, JsonIsTheDesignObjectPlusTheAnalysisTheWindowShows) {
    const Result r = runCli(response({"--type", "bp", "--json"}));
    ASSERT_EQ(r.status, kOk) << r.err;
    const json j = json::parse(r.out);
    const Result design = runCli({"design", "--part", "ZQF317", "--type", "bp", "--json"});
    const json designed = json::parse(design.out);
    // The design's own keys must pass through the response output unchanged.
    for (const char* key : {"events", "poles", "fo", "n_ratio", "q", "n_q", "sc_error", "stored"})
        EXPECT_EQ(j[key], designed[key]) << key;

    // Default GridOptions stand for running the command without --points, --from or --to.
    const ResponseAnalysis a = onScreen(FilterType::BandPass, {});
    ASSERT_EQ(j["points"].size(), a.freqs.size());
    EXPECT_EQ(j["points"].size(), 404u);  // 400 log-spaced points and the four band edges
    // A stride of 57 samples indices 0, 57, … 399, eight points spread over the whole grid.
    for (std::size_t i = 0; i < a.freqs.size(); i += 57) {
        const auto values = pointValues(a, i);
        for (std::size_t k = 0; k < kPointKeys.size(); ++k) {
            const json& v = j["points"][i][kPointKeys[k]];
            // A point value that pointValues leaves empty must be written as JSON null, not as a
            // number.
            if (values[k])
                EXPECT_EQ(v.get<double>(), *values[k]) << kPointKeys[k];
            else
                EXPECT_TRUE(v.is_null()) << kPointKeys[k];
        }
    }
    EXPECT_EQ(j["gain_db"].get<double>(), a.gainDb());
    EXPECT_EQ(j["centre"].get<double>(), *a.centre);
    // The analysis reports the design's clock, 150000 Hz for the band-pass preset run here.
    EXPECT_EQ(j["fclk"].get<double>(), 150000);
    ASSERT_EQ(j["sections"].size(), a.sections.size());
    EXPECT_EQ(j["sections"][0]["slot"], "1A");
    EXPECT_EQ(j["sections"][0]["fo_coded"].get<double>(), *a.sections[0].foCoded);
    // For each curve kind, the verdict and both margins are compared with the analysis's own
    // margin for that curve.
    for (const CurveKind kind : kCurveKinds) {
        const json& m = j["mask"][curveName(kind)];
        EXPECT_EQ(m["meets"].get<bool>(), a.margin(kind)->meets);
        EXPECT_EQ(m["pass_margin_db"].get<double>(), *a.margin(kind)->pass);
        EXPECT_EQ(m["stop_margin_db"].get<double>(), *a.margin(kind)->stop);
    }
}

TEST(CliResponse, CsvHasTheKeysThenOnePointPerLineWithEmptyFieldsPastTheClocksHalf) {
    // The grid runs five points from 100 Hz to 150 kHz; the low-pass band edges are added as extra
    // points.
    const Result r = runCli(
        response({"--type", "lp", "--csv", "--points", "5", "--from", "100", "--to", "150000"}));
    ASSERT_EQ(r.status, kOk) << r.err;
    std::istringstream lines(r.out);
    std::string header, line;
    std::getline(lines, header);
    EXPECT_EQ(header,
              "f,ideal_db,coded_db,chip_db,ideal_phase_deg,coded_phase_deg,chip_phase_deg,"
              "ideal_delay_s,coded_delay_s,chip_delay_s");
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    ASSERT_EQ(rows.size(), 7u);  // five points and the edges 1000 and 2000 Hz
    // The last row is the upper end of the grid, 150000 Hz.
    EXPECT_EQ(rows.back().rfind("150000,", 0), 0u);
    // Above 75 kHz the chip curve has no value: its three fields are empty.
    EXPECT_NE(rows.back().find(",,"), std::string::npos) << rows.back();
    // The first row, at 100 Hz, is below half the clock, so every field has a value.
    EXPECT_EQ(rows.front().find(",,"), std::string::npos) << rows.front();
}

TEST(CliResponse, PoleHasOnlyItsKindSlotAndFrequencyAndAllPassHasNoMask) {
    // This Chebyshev low-pass mask designs to a single section placed outside the chip. Its object
    // carries only kind, slot and frequency, and the design has no centre.
    const Result pole = runCli(response({"--type", "lp", "--response", "chebyshev", "--fs", "5000",
                                         "--atten", "3", "--ripple", "1.0", "--json"}));
    ASSERT_EQ(pole.status, kOk) << pole.err;
    const json p = json::parse(pole.out);
    ASSERT_EQ(p["sections"].size(), 1u);
    EXPECT_EQ(p["sections"][0].size(), 3u) << p["sections"][0];
    EXPECT_EQ(p["sections"][0]["slot"], "external");
    EXPECT_TRUE(p["centre"].is_null());

    // All-pass has no pass or stop mask, so "mask" is null rather than missing.
    const Result ap = runCli(response({"--type", "ap", "--json"}));
    ASSERT_EQ(ap.status, kOk) << ap.err;
    EXPECT_TRUE(json::parse(ap.out)["mask"].is_null());
}

TEST(CliResponse, RefusedDesignExitsOneWithItsEventsAndNoCurves) {
    // A stop edge of 900 Hz lies below the pass edge, so the design is refused. The JSON still
    // carries the refusal as its one event but has no "points".
    const Result r = runCli(response({"--type", "lp", "--fs", "900", "--json"}));
    EXPECT_EQ(r.status, kRefused);
    const json j = json::parse(r.out);
    EXPECT_EQ(j["events"].size(), 1u);
    EXPECT_FALSE(j.contains("points"));

    // In CSV mode a refusal prints nothing on standard output and sends its message to standard
    // error.
    const Result csv = runCli(response({"--type", "lp", "--fs", "900", "--csv"}));
    EXPECT_EQ(csv.status, kRefused);
    EXPECT_EQ(csv.out, "");
    EXPECT_NE(csv.err.find("Fp1 being greater than Fs1"), std::string::npos);
}

TEST(CliResponse, TextGivesTheDesignRowsThenTheVerdicts) {
    const Result r = runCli(response({"--type", "lp"}));
    ASSERT_EQ(r.status, kOk);
    EXPECT_NE(r.out.find("Number of Poles: 4\n"), std::string::npos);
    // The verdict lines follow straight after the gain row.
    EXPECT_NE(r.out.find("Gain constant K: 0.000 dB\nideal: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nchip: "), std::string::npos);
}

TEST(CliResponse, GridAndOutputOptionsAreCheckedAsUsage) {
    // Each case is refused before any design: two output formats, a single point, a reversed range
    // and a negative start. All-pass with an attenuation is a usage error, as in "design".
    expectUsageError(response({"--type", "lp", "--json", "--csv"}));
    expectUsageError(response({"--type", "lp", "--points", "1"}));
    expectUsageError(response({"--type", "lp", "--from", "500", "--to", "400"}));
    expectUsageError(response({"--type", "lp", "--from", "-5"}));
    expectUsageError(response({"--type", "ap", "--atten", "20"}));  // as design refuses it
}

}  // namespace
}  // namespace zqf::cli
