// The SPICE export: the netlist's numbers are the coded sections', and ngspice running it gives
// the coded curve of zqfcalc response at the check points (band edges, or coded centres).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../cli/run_cli.h"
#include "analysis/response_analysis.h"
#include "files/design_session.h"
#include "files/exports.h"
#include "foq/foq_solutions.h"
#include "scratch_dir.h"
#include "state/part_profiles.h"

namespace zqf::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Scratch = testing_files::ScratchDir;
const auto readAll = Scratch::readAll;

bool haveNgspice() { return std::system("command -v ngspice > /dev/null 2>&1") == 0; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// The text between `open` and the next `close` after it; empty when there is none.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
    const std::size_t from = text.find(open);
    if (from == std::string::npos) return {};
    const std::size_t begin = from + open.size(), end = text.find(close, begin);
    return end == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

// Every "ac lin 1 F F" of the netlist: the check points, in order.
std::vector<double> checkpointsOf(const std::string& netlist) {
    std::vector<double> f;
    for (const std::string& line : linesOf(netlist))
        if (startsWith(line, "ac lin 1 ")) f.push_back(std::stod(line.substr(9)));
    return f;
}

// ngspice in batch mode on the netlist: for each node, the "vdb(node) = X" values it printed,
// one for each check point.
std::map<std::string, std::vector<double>> runNgspice(const Scratch& s,
                                                      const std::string& netlist) {
    std::ofstream(s.at("n.cir")) << netlist;
    const std::string command =
        "cd " + s.dir.string() + " && ngspice -b n.cir > out.txt 2> err.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << readAll(s.at("err.txt"));
    std::map<std::string, std::vector<double>> values;
    for (const std::string& line : linesOf(readAll(s.at("out.txt"))))
        if (startsWith(line, "vdb(") && line.find(") = ") != std::string::npos)
            values[between(line, "vdb(", ")")].push_back(
                std::stod(line.substr(line.find(") = ") + 4)));
    return values;
}

// The coded curve of zqfcalc response at exactly f.
double codedDbAt(const std::vector<std::string>& design, double f) {
    std::vector<std::string> args = {"response", "--json", "--points", "2"};
    args.insert(args.end(), design.begin(), design.end());
    char from[32], to[32];
    std::snprintf(from, sizeof from, "%.17g", f);
    std::snprintf(to, sizeof to, "%.17g", 2 * f);
    args.insert(args.end(), {"--from", from, "--to", to});
    const Result r = runCli(args);
    EXPECT_EQ(r.status, kOk) << r.err;
    const json response = json::parse(r.out);
    for (const json& p : response["points"])
        if (p["f"] == f) return p["coded_db"].get<double>();
    ADD_FAILURE() << "no response point at " << from;
    return NAN;
}

struct SpiceCase {
    const char* name;
    std::vector<std::string> design;
    std::size_t checkpoints;  // the band edges; an all-pass has its coded centres
};

const SpiceCase kCases[] = {
    {"low-pass, 5 poles, real pole", {"--part", "ZQF317", "--type", "lp", "--atten", "20"}, 2},
    {"low-pass Chebyshev, K at -R",
     {"--part", "ZQF318", "--type", "lp", "--response", "chebyshev"},
     2},
    {"high-pass, 5 poles, real pole", {"--part", "ZQF317", "--type", "hp", "--atten", "20"}, 2},
    {"band-pass", {"--part", "ZQF318", "--type", "bp"}, 4},
    {"notch, mode 1", {"--part", "ZQF317", "--type", "notch"}, 4},
    // (at 150 kHz mode 2's smaller ratio steps need N_F beyond 63, which no export takes)
    {"notch, mode 2: zeros below the centres",
     {"--part", "ZQF317", "--type", "notch", "--mode", "2", "--fclk", "120000"},
     4},
    {"all-pass", {"--part", "ZQF319", "--type", "ap"}, 1},
};

TEST(SpiceExport, NgspiceGivesTheCodedCurveAtTheCheckPoints) {
    if (!haveNgspice()) GTEST_SKIP() << "ngspice is not installed (tools/install-deps.sh)";
    for (const SpiceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Scratch s;
        std::vector<std::string> args = {"export", "--format", "spice"};
        args.insert(args.end(), c.design.begin(), c.design.end());
        const Result exported = runCli(args);
        ASSERT_EQ(exported.status, kOk) << exported.err;
        const std::vector<double> points = checkpointsOf(exported.out);
        ASSERT_EQ(points.size(), c.checkpoints);
        const std::vector<double> spice = runNgspice(s, exported.out)["out"];
        // The sweep is printed as a table; one "vdb(out) = " line follows each check point.
        ASSERT_EQ(spice.size(), points.size());
        double worst = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double coded = codedDbAt(c.design, points[i]);
            EXPECT_NEAR(spice[i], coded, 0.01) << "at " << points[i] << " Hz";
            worst = std::max(worst, std::fabs(spice[i] - coded));
        }
        std::cout << c.name << ": largest |ngspice - coded| " << worst << " dB\n";
    }
}

// The Fo and Q screen's file: each filter by itself, every output its mode has, at its own
// clock; ngspice gives the analysis's coded curve of each filter at each output.
TEST(SpiceExport, FoqFileGivesEachFiltersOutputs) {
    if (!haveNgspice()) GTEST_SKIP() << "ngspice is not installed (tools/install-deps.sh)";
    DesignFile file;
    file.part = Part::ZQF318;
    file.screen = FileScreen::Foq;
    file.foq.modeB = "3";
    file.foq.fclkB = "450000";
    const auto source = exportSourceOf(file);
    ASSERT_TRUE(std::holds_alternative<ExportSource>(source));
    const std::string netlist = exportText(ExportFormat::Spice, std::get<ExportSource>(source));
    const std::vector<double> points = checkpointsOf(netlist);
    ASSERT_EQ(points.size(), 4u);  // an octave either side of the two coded centres
    const Scratch s;
    const auto spice = runNgspice(s, netlist);

    Globalvariables g;
    selectPart(g, file.part);
    ScriptedDialogs dialogs;
    const FoqResult result = getFoqResults(file.foq, g, dialogs);
    const std::pair<const char*, SectionKind> outputs[] = {{"lp", SectionKind::LowPass},
                                                           {"bp", SectionKind::BandPass},
                                                           {"notch", SectionKind::Notch},
                                                           {"hp", SectionKind::HighPass}};
    int compared = 0;
    for (const auto& [name, kind] : outputs)
        for (const char filter : {'a', 'b'}) {
            const std::string node = std::string(1, filter) + "_" + name;
            const bool made = netlist.find("\ne_" + node + " ") != std::string::npos;
            // Mode 1 (A) has a notch and no high-pass output; mode 3 (B) the other way round.
            EXPECT_EQ(made, kind != (filter == 'a' ? SectionKind::HighPass : SectionKind::Notch))
                << node;
            if (!made) continue;
            ASSERT_EQ(spice.at(node).size(), points.size()) << node;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto a = analyseFoq(file.foq, result, kind, {2, points[i], 2 * points[i]});
                ASSERT_TRUE(a);
                const ResponseAnalysis& r = filter == 'a' ? a->a : a->b;
                const auto at = std::find(r.freqs.begin(), r.freqs.end(), points[i]);
                ASSERT_NE(at, r.freqs.end());
                const double coded =
                    r.curve(CurveKind::Coded).db[static_cast<std::size_t>(at - r.freqs.begin())];
                EXPECT_NEAR(spice.at(node)[i], coded, 0.01) << node << " at " << points[i];
                ++compared;
            }
        }
    EXPECT_EQ(compared, 24);
}

// The models hold the coded values: a normalised denominator [1 1/Q 1] at w0 = 2 pi fo_coded
// and the numerator of the section's kind; a real pole is first order at its designed
// frequency; the last source is the gain K.
TEST(SpiceExport, ModelsHoldTheCodedSectionsAndTheGain) {
    struct Case {
        std::vector<std::string> design;
        const char *section, *pole;  // the numerators expected
    };
    const Case cases[] = {
        {{"--part", "ZQF317", "--type", "lp", "--atten", "20"}, "1", "1"},
        {{"--part", "ZQF317", "--type", "hp", "--atten", "20"}, "1 0 0", "1 0"},
        {{"--part", "ZQF318", "--type", "lp", "--response", "chebyshev"}, "1", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design[3]);
        std::vector<std::string> args = {"export", "--format", "spice"};
        args.insert(args.end(), c.design.begin(), c.design.end());
        const Result exported = runCli(args);
        ASSERT_EQ(exported.status, kOk) << exported.err;
        args = {"response", "--json"};
        args.insert(args.end(), c.design.begin(), c.design.end());
        const json response = json::parse(runCli(args).out);

        std::vector<std::string> models;  // ".model mN s_xfer(num_coeff=[..] den_coeff=[..] ...)"
        std::string gain;
        for (const std::string& line : linesOf(exported.out)) {
            if (startsWith(line, ".model m")) models.push_back(line);
            if (startsWith(line, "e_out out 0 ")) gain = line.substr(line.rfind(' ') + 1);
        }
        const json& sections = response["sections"];
        ASSERT_EQ(models.size(), sections.size());
        int poles = 0;
        for (std::size_t i = 0; i < models.size(); ++i) {
            const json& s = sections[i];
            const std::string num = between(models[i], "num_coeff=[", "]");
            const double wn = std::stod(between(models[i], "denormalized_freq=", ")"));
            std::istringstream den(between(models[i], "den_coeff=[", "]"));
            const std::vector<double> d{std::istream_iterator<double>(den), {}};
            if (s["kind"] == "pole") {
                ++poles;
                EXPECT_EQ(num, c.pole);
                EXPECT_NEAR(wn, 2 * M_PI * s["fo"].get<double>(), 1e-9 * wn);
                EXPECT_EQ(d, (std::vector<double>{1, 1}));
                continue;
            }
            EXPECT_EQ(num, c.section);
            EXPECT_NEAR(wn, 2 * M_PI * s["fo_coded"].get<double>(), 1e-9 * wn);
            ASSERT_EQ(d.size(), 3u);
            EXPECT_DOUBLE_EQ(d[0], 1);
            EXPECT_NEAR(d[1], 1 / s["q_coded"].get<double>(), 1e-12);
            EXPECT_DOUBLE_EQ(d[2], 1);
        }
        EXPECT_EQ(poles, c.pole ? 1 : 0);
        ASSERT_FALSE(gain.empty());
        EXPECT_NEAR(20 * std::log10(std::stod(gain)), response["gain_db"].get<double>(), 1e-9);
    }
}

// Codes alone have no clock unless --fclk gives it; a section the mode has no output for has
// no coded curve, so no netlist.
TEST(SpiceExport, RefusesWithoutAClockOrACodedResponse) {
    const std::vector<std::string> codes = {
        "export", "--format", "spice",    "--part", "ZQF317", "--mode-a", "1",      "--nf-a", "21",
        "--nq-a", "79",       "--mode-b", "4",      "--nf-b", "21",       "--nq-b", "10"};
    const Result noClock = runCli(codes);
    EXPECT_EQ(noClock.status, kRefused);
    EXPECT_EQ(noClock.out, "");
    EXPECT_TRUE(contains(noClock.err, "Export: A SPICE netlist needs the chip's clock"))
        << noClock.err;

    std::vector<std::string> clocked = codes;
    clocked.insert(clocked.end(), {"--fclk", "400000"});
    const Result made = runCli(clocked);
    ASSERT_EQ(made.status, kOk) << made.err;
    for (const char* node : {"a_lp", "a_bp", "a_notch", "b_lp", "b_bp", "b_ap"})
        EXPECT_TRUE(contains(made.out, "\ne_" + std::string(node) + " ")) << node;
    EXPECT_FALSE(contains(made.out, "a_hp"));

    // Notch sections in mode 4: the design warns and goes on, but the mode has no notch
    // output, so there is no coded curve.
    const std::vector<std::string> notch = {"--part", "ZQF317", "--type", "notch", "--mode", "4"};
    std::vector<std::string> args = {"design"};
    args.insert(args.end(), notch.begin(), notch.end());
    ASSERT_EQ(runCli(args).status, kOk);
    args[0] = "export";
    args.insert(args.end(), {"--format", "spice"});
    const Result wrongMode = runCli(args);
    EXPECT_EQ(wrongMode.status, kRefused);
    EXPECT_EQ(wrongMode.out, "");
    EXPECT_TRUE(contains(wrongMode.err, "Export: The coded sections have no response"))
        << wrongMode.err;
    EXPECT_TRUE(contains(wrongMode.err, "has no notch output")) << wrongMode.err;
}

}  // namespace
}  // namespace zqf::cli
