// zqfcalc with design files: design --save and --load, export from a file or from codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../cli/run_cli.h"
#include "files/design_session.h"

namespace zqf::cli {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path dir = fs::temp_directory_path() / "zqf_cli_files_test";
    TempDir() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempDir() { fs::remove_all(dir); }
    std::string at(const char* name) const { return (dir / name).string(); }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The answers given on the command line are kept, and loading runs the same prompts again.
TEST(CliFiles, DesignSavedAndLoadedGivesTheSameReport) {
    const TempDir t;
    const std::string file = t.at("bp.zqf");
    const std::vector<std::string> typed = {"design",   "--part",  "ZQF319",    "--type",
                                            "bp",       "--atten", "30",        "--sc-error",
                                            "--answer", "3",       "--answer=", "--json"};
    std::vector<std::string> saving = typed;
    saving.insert(saving.end(), {"--save", file});
    const Result saved = runCli(saving);
    ASSERT_EQ(saved.status, kOk) << saved.err;
    EXPECT_EQ(saved.out, runCli(typed).out);

    const auto read = loadDesignFile(file);
    ASSERT_TRUE(std::holds_alternative<DesignFile>(read));
    const DesignFile& f = std::get<DesignFile>(read);
    EXPECT_EQ(f.part, Part::ZQF319);
    EXPECT_EQ(f.design.atten, "30");
    ASSERT_GE(f.answers.size(), 2u);
    EXPECT_EQ(f.answers[0], "3");
    EXPECT_FALSE(answered(f.answers[1]));  // the cancel

    const Result loaded = runCli({"design", "--load", file, "--json"});
    EXPECT_EQ(loaded.status, kOk);
    EXPECT_EQ(loaded.out, saved.out);
}

TEST(CliFiles, LoadRefusesBadFilesAndMixedOptions) {
    const TempDir t;
    std::ofstream(t.at("cut.zqf")) << R"({"format": "zqf-design", "version": 1, "pa)";
    const Result cut = runCli({"design", "--load", t.at("cut.zqf")});
    EXPECT_EQ(cut.status, kRefused);
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(cut.err, "zqfcalc: Cannot open \"" + t.at("cut.zqf") +
                           "\": it ends in the middle of its JSON text (is it cut short?).\n");
    expectUsageError({"design", "--load", t.at("cut.zqf"), "--type", "lp"});
    expectUsageError({"export", "--format", "c", "--load", t.at("cut.zqf"), "--nf-a", "1"});
    expectUsageError({"design", "--type", "lp"});  // no part and no file
    expectUsageError({"export", "--format", "c", "--part", "ZQF317", "--mode-a", "1"});
}

// Exported from a saved design, the codes are those the design stored.
TEST(CliFiles, ExportFromAFileHasTheStoredCodes) {
    const TempDir t;
    const std::string file = t.at("lp.zqf");
    const Result design = runCli({"design", "--part", "ZQF318", "--type", "lp", "--response",
                                  "chebyshev", "--json", "--save", file});
    ASSERT_EQ(design.status, kOk);
    const auto stored = nlohmann::json::parse(design.out)["stored"];
    const std::string out = t.at("codes.json");
    const Result exported = runCli({"export", "--load", file, "--format", "json", "-o", out});
    ASSERT_EQ(exported.status, kOk) << exported.err;
    EXPECT_EQ(exported.out, "");
    const auto j = nlohmann::json::parse(readAll(out));
    EXPECT_EQ(j["filters"]["A"]["n_f"], stored["NRatioA"]);
    EXPECT_EQ(j["filters"]["A"]["n_q"], stored["NQA"]);
    EXPECT_EQ(j["filters"]["B"]["n_f"], stored["NRatioB"]);
    EXPECT_EQ(j["filters"]["B"]["mode"], stored["ModeB"]);
    EXPECT_EQ(j["clock_hz"], 150000.0);
    EXPECT_EQ(j["designed_sections"].size(), 2u);
}

TEST(CliFiles, ExportFromCodesPassesSendsChecks) {
    const std::vector<std::string> codes = {"--part", "zqf317", "--mode-a", "1", "--nf-a", "21",
                                            "--nq-a", "79",     "--mode-b", "1", "--nf-b", "21"};
    std::vector<std::string> good = {"export", "--format", "c", "--fclk", "400000"};
    good.insert(good.end(), codes.begin(), codes.end());
    good.insert(good.end(), {"--nq-b", "10"});
    const Result header = runCli(good);
    EXPECT_EQ(header.status, kOk);
    EXPECT_TRUE(contains(header.out, "#define ZQF_N_F_A 21\n#define ZQF_N_Q_A 79\n"));
    EXPECT_TRUE(contains(header.out, "#define ZQF_CLOCK_HZ 400000UL\n"));

    std::vector<std::string> bad = {"export", "--format", "arduino"};
    bad.insert(bad.end(), codes.begin(), codes.end());
    bad.insert(bad.end(), {"--nq-b", "128"});
    const Result refused = runCli(bad);
    EXPECT_EQ(refused.status, kRefused);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
}

}  // namespace
}  // namespace zqf::cli
