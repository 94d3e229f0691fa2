// zqfcalc with design files: design --save and --load, export from a file or from codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "../cli/run_cli.h"
#include "files/design_session.h"
#include "scratch_dir.h"
#include "write_failures.h"

namespace zqf::cli {
namespace {

namespace fs = std::filesystem;

using TempDir = testing_files::ScratchDir;
// Each call reads back a whole file as text, for the exported and planted files below.
const auto readAll = TempDir::readAll;

// The answers given on the command line are kept, and loading runs the same prompts again.
TEST(CliFiles, DesignSavedAndLoadedGivesTheSameReport) {
    const TempDir t;
    const std::string file = t.at("bp.zqf");
    // The first correction prompt is answered 3, and the empty "--answer=" answers the second
    // prompt as a cancel.
    const std::vector<std::string> typed = {"design",   "--part",  "ZQF319",    "--type",
                                            "bp",       "--atten", "30",        "--sc-error",
                                            "--answer", "3",       "--answer=", "--json"};
    std::vector<std::string> saving = typed;
    saving.insert(saving.end(), {"--save", file});
    const Result saved = runCli(saving);
    ASSERT_EQ(saved.status, kOk) << saved.err;
    // Saving must not change the report: the same options without --save give the same output.
    EXPECT_EQ(saved.out, runCli(typed).out);

    // loadDesignFile returns a variant that holds a DesignFile only when the file could be read.
    const auto read = loadDesignFile(file);
    ASSERT_TRUE(std::holds_alternative<DesignFile>(read));
    const DesignFile& f = std::get<DesignFile>(read);
    EXPECT_EQ(f.part, Part::ZQF319);
    EXPECT_EQ(f.design.atten, "30");
    // At least the two typed answers are kept, in the order the prompts asked for them.
    ASSERT_GE(f.answers.size(), 2u);
    EXPECT_EQ(f.answers[0], "3");
    EXPECT_FALSE(answered(f.answers[1]));  // the cancel

    // Only --load and --json are given, so the part, the design and both answers must all come
    // from the file for the report to match the saved run exactly.
    const Result loaded = runCli({"design", "--load", file, "--json"});
    EXPECT_EQ(loaded.status, kOk);
    EXPECT_EQ(loaded.out, saved.out);
}

TEST(CliFiles, LoadRefusesBadFilesAndMixedOptions) {
    const TempDir t;
    // The JSON text stops in the middle of a key, so the reader reaches the end of input before
    // the object closes.
    std::ofstream(t.at("cut.zqf")) << R"({"format": "zqf-design", "version": 1, "pa)";
    const Result cut = runCli({"design", "--load", t.at("cut.zqf")});
    EXPECT_EQ(cut.status, kRefused);
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(cut.err, "zqfcalc: Cannot open \"" + t.at("cut.zqf") +
                           "\": it ends in the middle of its JSON text (is it cut short?).\n");
    // A file that cannot be read still counts as a file, so mixing --load with a design or code
    // option is a usage error, not a read error.
    expectUsageError({"design", "--load", t.at("cut.zqf"), "--type", "lp"});
    expectUsageError({"export", "--format", "c", "--load", t.at("cut.zqf"), "--nf-a", "1"});
    expectUsageError({"design", "--type", "lp"});  // no part and no file
    // A single code option with --part is not a complete set of codes, so it is a usage error.
    expectUsageError({"export", "--format", "c", "--part", "ZQF317", "--mode-a", "1"});
    // Each command that loads names the option that cannot go with --load.
    const std::vector<std::vector<std::string>> mixed = {
        {"design", "--load", "f", "--type", "lp"},
        {"response", "--load", "f", "--part", "ZQF317"},
        {"tune", "--load", "f", "--fclk", "150000"},
        {"export", "--format", "c", "--load", "f", "--nf-a", "1"}};
    // Each vector ends with the option that conflicts with --load and then its value, so args[size
    // - 2] is the option the error must name.
    for (const auto& args : mixed) {
        const Result r = runCli(args);
        EXPECT_EQ(r.status, kUsage) << args[0];
        EXPECT_EQ(r.err, "zqfcalc: " + args[args.size() - 2] + " excludes --load\n") << args[0];
    }
    // The help names --load once, not under every option it replaces.
    const Result help = runCli({"export", "--help"});
    EXPECT_FALSE(contains(help.out, "Excludes")) << help.out;
}

// Exported from a saved design, the codes are those the design stored.
TEST(CliFiles, ExportFromAFileHasTheStoredCodes) {
    const TempDir t;
    const std::string file = t.at("lp.zqf");
    const Result design = runCli({"design", "--part", "ZQF318", "--type", "lp", "--response",
                                  "chebyshev", "--json", "--save", file});
    ASSERT_EQ(design.status, kOk);
    // The design's JSON report holds under "stored" the codes it kept in the file; the export must
    // give the same values.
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

    // An export that cannot be written says why and leaves the earlier one whole.
    Result failed;
    {
        // The limit holds only inside this block, so the csv export fails with "File too large"
        // and later writes run without it.
        const testing_files::FileSizeLimit full(16);
        failed = runCli({"export", "--load", file, "--format", "csv", "-o", out});
    }
    EXPECT_EQ(failed.status, kRefused);
    EXPECT_EQ(failed.err, "zqfcalc: cannot write \"" + out + "\": File too large\n");
    // Comparing the parsed JSON shows the failed export left the earlier codes.json whole rather
    // than half overwritten.
    EXPECT_EQ(nlohmann::json::parse(readAll(out)), j);
}

// --save and export -o refuse a pipe nothing reads (at once, where they used to wait for ever)
// and a link to no file (which they used to replace by a file), and never write through a link
// planted at the name an older version used for its temporary.
TEST(CliFiles, SaveAndExportReplaceOnlyWhatTheyMay) {
    using namespace std::chrono_literals;
    const TempDir t;
    // A FIFO with no reader: a plain open for writing would block until something opens it to
    // read.
    ASSERT_EQ(::mkfifo(t.at("pipe").c_str(), 0600), 0);
    // The link points to gone.zqf, which is never made, so the link dangles.
    fs::create_symlink(t.at("gone.zqf"), t.at("dangling.zqf"));
    const std::string victim = t.put("victim.txt", "victim");
    // A link at planted.zqf.saving leads to victim.txt; a save to planted.zqf must not write
    // through it.
    fs::create_symlink(victim, t.at("planted.zqf.saving"));
    const std::vector<std::string> design = {"--part", "ZQF318",     "--type",
                                             "lp",     "--response", "chebyshev"};
    struct Case {
        std::string target;
        std::string why;  // empty: written
    };
    // Only planted.zqf is expected to be written; the other two targets must be refused with the
    // given reason.
    const Case cases[] = {
        {"pipe", "it is not a file"},
        {"dangling.zqf", "it is a link that leads to no file (No such file or directory)"},
        {"planted.zqf", ""}};
    for (const auto& [name, why] : cases) {
        const std::string target = t.at(name);
        std::vector<std::string> save = {"design", "--save", target};
        std::vector<std::string> exportTo = {"export", "--format", "json", "-o", target};
        save.insert(save.end(), design.begin(), design.end());
        exportTo.insert(exportTo.end(), design.begin(), design.end());
        // save and export word their refusals differently: "Cannot save" ends with a full stop,
        // "cannot write" does not.
        const std::pair<std::vector<std::string>, std::string> runs[] = {
            {save, "zqfcalc: Cannot save \"" + target + "\": " + why + ".\n"},
            {exportTo, "zqfcalc: cannot write \"" + target + "\": " + why + "\n"}};
        for (const auto& [args, says] : runs) {
            SCOPED_TRACE(args[0] + " to " + name);
            // The run goes on another thread so that a writer blocked on the FIFO cannot hang the
            // whole test past the 10 second wait.
            auto run = std::async(std::launch::async, [&args = args] { return runCli(args); });
            if (run.wait_for(10s) == std::future_status::timeout) {
                // Opening the FIFO to read without blocking gives the waiting writer a reader, so
                // it can finish and the thread can be joined before the failure is recorded.
                const int reader = ::open(target.c_str(), O_RDONLY | O_NONBLOCK);  // frees it
                run.wait();
                ::close(reader);
                ADD_FAILURE() << "waited for a reader";
                continue;
            }
            const Result r = run.get();
            EXPECT_EQ(r.status, why.empty() ? kOk : kRefused) << r.err;
            if (!why.empty()) {
                EXPECT_EQ(r.err, says);
            }
        }
    }
    // After all six runs, each target must be as it was made: the FIFO and the dangling link kept,
    // and no file made at the name the link points to.
    EXPECT_TRUE(fs::is_fifo(t.at("pipe")));
    EXPECT_TRUE(fs::is_symlink(t.at("dangling.zqf")));
    EXPECT_FALSE(fs::exists(t.at("gone.zqf")));
    EXPECT_TRUE(readAll(victim) == "victim") << "the file a planted link names was written";
    // planted.zqf must now be a file of its own, not a link, and must not hold the victim's text.
    EXPECT_FALSE(fs::is_symlink(t.at("planted.zqf")));
    EXPECT_NE(readAll(t.at("planted.zqf")), "victim");
}

TEST(CliFiles, ExportFromCodesPassesSendsChecks) {
    // The part is given in lower case, and both sections get mode 1 and N_F 21.
    const std::vector<std::string> codes = {"--part", "zqf317", "--mode-a", "1", "--nf-a", "21",
                                            "--nq-a", "79",     "--mode-b", "1", "--nf-b", "21"};
    std::vector<std::string> good = {"export", "--format", "c", "--fclk", "400000"};
    good.insert(good.end(), codes.begin(), codes.end());
    // N_Q 10 for section B completes the codes; the header must carry the clock as an unsigned
    // long constant.
    good.insert(good.end(), {"--nq-b", "10"});
    const Result header = runCli(good);
    EXPECT_EQ(header.status, kOk);
    EXPECT_TRUE(contains(header.out, "#define ZQF_N_F_A 21\n#define ZQF_N_Q_A 79\n"));
    EXPECT_TRUE(contains(header.out, "#define ZQF_CLOCK_HZ 400000UL\n"));

    std::vector<std::string> bad = {"export", "--format", "arduino"};
    bad.insert(bad.end(), codes.begin(), codes.end());
    // The same codes with N_Q B of 128 are refused for the arduino format.
    bad.insert(bad.end(), {"--nq-b", "128"});
    const Result refused = runCli(bad);
    EXPECT_EQ(refused.status, kRefused);
    EXPECT_EQ(refused.out, "");
    // The refusal is one line on stderr, and nothing goes to stdout.
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
}

// Export from design options runs the design as `design` does, and gives what its saved file
// gives, in every format.
TEST(CliFiles, ExportFromDesignOptionsEqualsExportFromTheSavedFile) {
    const TempDir t;
    struct Case {
        std::vector<std::string> design;
        bool codesStored;
    };
    // The second design has a real pole, per its comment; both cases expect their codes to be
    // stored.
    const Case cases[] = {
        {{"--part", "ZQF318", "--type", "lp", "--response", "chebyshev", "--sc-error", "--answer",
          "4", "--answer="},
         true},
        {{"--part", "ZQF317", "--type", "lp", "--atten", "20"}, true}};  // a real pole
    for (const auto& [design, codesStored] : cases) {
        const std::string file = t.at("d.zqf");
        std::vector<std::string> args = {"design", "--save", file};
        args.insert(args.end(), design.begin(), design.end());
        const Result saved = runCli(args);
        ASSERT_EQ(saved.status, kOk) << saved.err;
        for (const char* format : {"json", "csv", "c", "arduino", "spice"}) {
            SCOPED_TRACE(design[1] + " " + format);
            args = {"export", "--format", format};
            args.insert(args.end(), design.begin(), design.end());
            const Result typed = runCli(args);
            const Result loaded = runCli({"export", "--format", format, "--load", file});
            EXPECT_EQ(typed.status, loaded.status);
            EXPECT_EQ(typed.out, loaded.out);
            // The design's own messages come first, as `design` prints them.
            EXPECT_EQ(typed.err, saved.err + loaded.err);
            // spice output is made whether or not codes were stored; every other format needs
            // them.
            const bool made = codesStored || std::string(format) == "spice";
            EXPECT_EQ(typed.status, made ? kOk : kRefused) << typed.err;
            EXPECT_EQ(typed.out.empty(), !made);
        }
    }
}

TEST(CliFiles, ExportFromARefusedDesignPrintsItsMessages) {
    // A clock that is not a number refuses the design itself.
    const std::vector<std::string> design = {"--part", "ZQF317", "--type", "lp", "--fclk", "abc"};
    std::vector<std::string> args = {"design"};
    args.insert(args.end(), design.begin(), design.end());
    const Result refusedDesign = runCli(args);
    ASSERT_EQ(refusedDesign.status, kRefused);
    args = {"export", "--format", "c"};
    args.insert(args.end(), design.begin(), design.end());
    const Result exported = runCli(args);
    EXPECT_EQ(exported.status, kRefused);
    EXPECT_EQ(exported.out, "");
    // export from the same options must stop there and print only the design's messages.
    EXPECT_EQ(exported.err, refusedDesign.err);

    // Design options and codes do not mix; --part and --fclk serve both.
    expectUsageError(
        {"export", "--format", "c", "--part", "ZQF317", "--type", "lp", "--mode-a", "1"});
    expectUsageError(
        {"export", "--format", "c", "--part", "ZQF317", "--atten", "20", "--nf-a", "1"});
    // --part alone is neither a design nor a set of codes.
    expectUsageError({"export", "--format", "c", "--part", "ZQF317"});
    expectUsageError(
        {"export", "--format", "c", "--part", "ZQF317", "--type", "ap", "--atten", "20"});
}

// tune --load runs the saved design with its answers, as tune with the same options does.
TEST(CliFiles, TuneFromAFileEqualsTuneFromItsOptions) {
    const TempDir t;
    const std::string file = t.at("hp.zqf");
    // Two correction answers, 2 and 3, are passed and saved with the design.
    const std::vector<std::string> design = {"--part",   "ZQF319", "--type",   "hp", "--sc-error",
                                             "--answer", "2",      "--answer", "3"};
    std::vector<std::string> args = {"design", "--save", file};
    args.insert(args.end(), design.begin(), design.end());
    ASSERT_EQ(runCli(args).status, kOk);
    args = {"tune", "--top", "2", "--json"};
    args.insert(args.end(), design.begin(), design.end());
    const Result typed = runCli(args);
    ASSERT_EQ(typed.status, kOk) << typed.err;
    const Result loaded = runCli({"tune", "--load", file, "--top", "2", "--json"});
    EXPECT_EQ(loaded.status, kOk) << loaded.err;
    // tune --load must give exactly the ranked candidates that tune with the typed options gives.
    EXPECT_EQ(loaded.out, typed.out);
    // --top 2 limits the list to two candidates.
    EXPECT_EQ(nlohmann::json::parse(loaded.out)["candidates"].size(), 2u);

    expectUsageError({"tune", "--load", file, "--type", "lp"});
    // A file saved from the Fo and Q screen, with default inputs, holds no design that tune can
    // run.
    FoqInputs foq;
    DesignFile other;
    other.screen = FileScreen::Foq;
    other.foq = foq;
    // saveDesignFile returns an empty optional when the file was written.
    ASSERT_EQ(saveDesignFile(other, t.at("foq.zqf")), std::nullopt);
    const Result wrongScreen = runCli({"tune", "--load", t.at("foq.zqf")});
    EXPECT_EQ(wrongScreen.status, kRefused);
    EXPECT_TRUE(contains(wrongScreen.err, "holds the Fo and Q screen")) << wrongScreen.err;
}

}  // namespace
}  // namespace zqf::cli
