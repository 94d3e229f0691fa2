/*
 * Checks that a design screen survives being saved as a file and opened again. designedFile runs
 * getResults with scripted dialog answers and packs the result as a DesignFile. readBack sends it
 * through writeDesignFile and readDesignFile, and the tests then compare the inputs, the recorded
 * answers and the results, and re-run the opened file with rerun against its stored results. Other
 * tests feed edited or malformed texts to readDesignFile and check the refusal's wording. The last
 * one saves and loads real files in a temporary folder through saveDesignFile and loadDesignFile.
 */
#include "files/design_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "design/get_results.h"
#include "design/presets.h"
#include "files/design_session.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// Get Results on a fresh screen, answers recorded, packed as the screen would save it.
DesignFile designedFile(Part part, const DesignInputs& in,
                        std::vector<std::optional<std::string>> answers = {}) {
    // A fresh Globalvariables per call keeps one design's state out of the next, and the part is
    // selected before getResults so the results are for that part.
    Globalvariables g;
    selectPart(g, part);
    // The recorder wraps the replayed answers, so f.answers is what the dialogs actually took, not
    // the list passed in.
    ScriptedDialogs user = replaying(answers);
    AnswerRecorder recorder(user);
    DesignMembers members;
    const DesignResult result = getResults(in, members, g, recorder);
    DesignFile f;
    f.part = part;
    f.design = in;
    f.answers = recorder.answers();
    // resultsOf is given g as well as the result; the Foq test below compares stored codes read
    // from a Globalvariables with results.codes.
    f.results = resultsOf(result, g);
    return f;
}

DesignFile readBack(const DesignFile& f) {
    // The name "x.zqf" only matters to refusal messages. On a refusal the message is reported
    // first, because the std::get that follows then throws std::bad_variant_access.
    const auto read = readDesignFile(writeDesignFile(f), "x.zqf");
    if (const auto* refusal = std::get_if<FileRefusal>(&read)) ADD_FAILURE() << refusal->message;
    return std::get<DesignFile>(read);
}

void expectSameInputs(const DesignInputs& a, const DesignInputs& b) {
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.response, b.response);
    // std::tie puts the eight fields in one expectation, so a mismatch prints all of them side by
    // side. The screen and the answers are compared by the callers.
    EXPECT_EQ(std::tie(a.fclk, a.fs1, a.fp1, a.fp2, a.fs2, a.atten, a.mode, a.ripple),
              std::tie(b.fclk, b.fs1, b.fp1, b.fp2, b.fs2, b.atten, b.mode, b.ripple));
    EXPECT_EQ(a.fitFp, b.fitFp);
    EXPECT_EQ(a.askErrors, b.askErrors);
}

// Every preset of every type and response, with and without the switched-capacitor prompts, on
// every part: the file gives back the screen, and its re-run the same rows, sections and codes.
TEST(DesignFile, EveryPresetComesBackWithTheSameResultsAndCodes) {
    // Counts the runs whose results hold codes. 3 parts × 5 types × 2 responses × 2 = 60 runs, of
    // which more than 20 must store codes.
    int withCodes = 0;
    for (Part part : {Part::ZQF317, Part::ZQF318, Part::ZQF319})
        for (FilterType type : {FilterType::LowPass, FilterType::HighPass, FilterType::BandPass,
                                FilterType::Notch, FilterType::AllPass})
            for (Response response : {Response::Butterworth, Response::Chebyshev})
                for (bool scError : {false, true}) {
                    DesignInputs in;
                    // The ripple is set before the presets, so a preset that sets its own ripple
                    // overrides it.
                    in.ripple = kRippleTexts[kRippleOnActivation];
                    applyType(in, type);
                    // An all-pass takes no response, so both passes of the response loop design
                    // the same all-pass.
                    if (type != FilterType::AllPass) applyResponse(in, response);
                    in.askErrors = scError;
                    // Odd answers too: a percentage, a cancel, a text that is no number.
                    const DesignFile saved = designedFile(part, in, {"3", std::nullopt, "x", "-2"});
                    // The trace names the part, the type and the prompts but not the response, so
                    // a failing Chebyshev run is told from a Butterworth one only by the order of
                    // failures.
                    SCOPED_TRACE(std::string(profileOf(part).name) + " " +
                                 std::string(filterTypeName(type)) + (scError ? " sc" : ""));
                    const DesignFile opened = readBack(saved);
                    EXPECT_EQ(opened.part, part);
                    EXPECT_EQ(opened.screen, FileScreen::Design);
                    expectSameInputs(opened.design, in);
                    EXPECT_EQ(opened.answers, saved.answers);
                    EXPECT_TRUE(opened.results == saved.results);
                    // No selectPart here: the re-run must take the part from the opened file to
                    // reproduce the saved results.
                    Globalvariables g;
                    // The recorded answers are replayed, not the four given to designedFile.
                    ScriptedDialogs dialogs = replaying(opened.answers);
                    EXPECT_TRUE(rerun(opened, g, dialogs) == saved.results);
                    withCodes += saved.results.codes.has_value();
                }
    EXPECT_GT(withCodes, 20);  // the comparison covered stored codes, not only refusals
}

TEST(DesignFile, FoqScreenComesBackWithItsCodes) {
    FoqInputs in;
    // Each text must come back character for character. "1.3070" would lose its last zero if the
    // file held it as a number.
    in.qA = "1.3070";  // typed texts stay as typed, trailing zero and all
    in.askErrors = true;
    Globalvariables g;
    selectPart(g, Part::ZQF319);
    // The empty text is a given answer, not a cancel; a cancel is std::nullopt, as in the preset
    // test.
    ScriptedDialogs user = replaying({"5", "", "2"});
    AnswerRecorder recorder(user);
    const FoqResult result = getFoqResults(in, g, recorder);
    // An unsolved run may store no codes, and the last line dereferences f.results.codes.
    ASSERT_TRUE(result.solved);
    DesignFile f;
    f.part = Part::ZQF319;
    f.screen = FileScreen::Foq;
    f.foq = in;
    f.answers = recorder.answers();
    f.results = resultsOf(result, g);

    const DesignFile opened = readBack(f);
    EXPECT_EQ(opened.screen, FileScreen::Foq);
    EXPECT_EQ(opened.foq.qA, "1.3070");
    EXPECT_TRUE(opened.foq.askErrors);
    EXPECT_EQ(opened.answers, f.answers);
    Globalvariables again;
    ScriptedDialogs dialogs = replaying(opened.answers);
    EXPECT_TRUE(rerun(opened, again, dialogs) == f.results);
    // The re-run leaves in `again` the same codes that the file stored.
    EXPECT_EQ(storedCodesOf(again), *f.results.codes);
}

// Results stored by another version of the rules are noticed on the re-run.
TEST(DesignFile, ChangedStoredResultsAreNoticed) {
    DesignInputs in;
    applyType(in, FilterType::LowPass);
    DesignFile f = designedFile(Part::ZQF317, in);
    // Only works because a plain low-pass on ZQF317 stores codes. The cast is needed because int16
    // + 1 is computed as int.
    f.results.codes->nRatioA = static_cast<std::int16_t>(f.results.codes->nRatioA + 1);
    const DesignFile opened = readBack(f);
    Globalvariables g;
    ScriptedDialogs dialogs = replaying(opened.answers);
    // The re-run recomputes the codes, so the bumped value no longer matches.
    EXPECT_FALSE(rerun(opened, g, dialogs) == opened.results);
}

// A valid file's text with one member replaced, as JSON text.
std::string withMember(const std::string& text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced, so a pattern such as "kind": "lp" edits sections[0].
    // A pattern the writer no longer emits is reported, so a case cannot pass on an unedited text.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

TEST(DesignFile, BadFilesAreRefusedWithOneSentenceNamingTheFileAndTheFault) {
    DesignInputs in;
    applyType(in, FilterType::LowPass);
    applyResponse(in, Response::Chebyshev);
    // Every edited case below starts from this text. The patterns assume the writer emits "name":
    // value with one space after the colon.
    const std::string good = writeDesignFile(designedFile(Part::ZQF318, in));
    struct Case {
        std::string text;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"", "it is empty"},
        {"PK\x03\x04 binary", "it is not valid JSON (error at byte 1)"},
        {good.substr(0, good.size() / 2), "it ends in the middle of its JSON text"},
        {"[1, 2]", "it is JSON but not a design file"},
        {withMember(good, "\"zqf-design\"", "\"zqf-project\""), "it is not a design file"},
        {withMember(good, "\"version\": 1", "\"version\": 2"),
         "newer version of the program (file version 2; this one reads version 1)"},
        {withMember(good, "\"version\": 1", "\"version\": 0"), "\"version\" must lie between 1"},
        {withMember(good, "\"version\": 1", "\"version\": \"1\""),
         "\"version\" must be a whole number"},
        {withMember(good, "\"ZQF318\"", "\"ZQF999\""),
         "\"part\" must be one of ZQF317, ZQF318, ZQF319"},
        {withMember(good, "\"screen\": \"design\"", "\"screen\": \"matrix\""),
         "\"screen\" must be one of design, foq"},
        {withMember(good, "\"screen\": \"design\"", "\"screen\": \"foq\""),
         "the member \"foq\" is missing"},
        {withMember(good, "\"type\": \"lp\"", "\"type\": 3"), "\"design.type\" must be a text"},
        {withMember(good, "\"fclk\": \"150000\"", "\"fclk\": 150000"),
         "\"design.fields.fclk\" must be a text"},
        {withMember(good, "\"ripple\": \".1\"", "\"ripple\": \".15\""),
         "\"design.ripple\" must be \"\" or an item of the ripple list"},
        {withMember(good, "\"fit_fp\": false", "\"fit_fp\": 0"),
         "\"design.fit_fp\" must be true or false"},
        {withMember(good, "\"answers\": []", "\"answers\": [1]"), "\"answers[0]\" must be a text"},
        {withMember(good, "\"mode_a\": 1", "\"mode_a\": 40000"),
         "\"results.codes.mode_a\" must lie between -32768 and 32767"},
        {withMember(good, "\"kind\": \"lp\"", "\"kind\": \"comb\""),
         "\"results.sections[0].kind\" must be one of lp, hp, bp, notch, ap, pole"},
        {withMember(good, "\"sections\": [", "\"sections\": [1, "),
         "\"results.sections[0]\" is not an object"},
        {withMember(good, "\"fo\": ", "\"fo\": 1e999, \"x\": "),
         "it holds a number beyond the range of any value"},
        // JSON lets a member be given twice (a reader would keep one of them silently); a design
        // file never does.
        {withMember(good, "\"part\": ", "\"part\": \"ZQF317\", \"part\": "),
         "the member \"part\" is given twice"},
        {withMember(good, "\"type\": \"lp\"", "\"type\": \"hp\", \"type\": \"lp\""),
         "the member \"design.type\" is given twice"},
        {withMember(good, "\"kind\": \"lp\"", "\"kind\": \"lp\", \"kind\": \"lp\""),
         "the member \"results.sections[0].kind\" is given twice"},
        {withMember(good, "\"type\": \"lp\"", "\"type\": \"none\""),
         "the member \"design.type\" must be one of lp, hp, bp, notch, ap"},
    };
    for (const Case& c : cases) {
        const auto read = readDesignFile(c.text, "/home/u/filter.zqf");
        ASSERT_TRUE(std::holds_alternative<FileRefusal>(read)) << c.says;
        const std::string& message = std::get<FileRefusal>(read).message;
        // rfind(prefix, 0) returns 0 only when the message starts with the prefix, so every
        // refusal must begin with "Cannot open" and the quoted path.
        EXPECT_EQ(message.rfind("Cannot open \"/home/u/filter.zqf\": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // One sentence means no newline anywhere in the message.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 0) << message;
    }
}

// The size of a file and the depth of its nesting are limited before its tree is built: a huge
// or deeply nested text is refused at once, where it took seconds and gigabytes before.
TEST(DesignFile, TextsFarBeyondADesignFileAreRefusedUnread) {
    DesignInputs in;
    applyType(in, FilterType::BandPass);
    const std::string good = writeDesignFile(designedFile(Part::ZQF317, in));
    // kMiB is 1,048,576 bytes. atLimit is padded with spaces to exactly that size and must still
    // open, so the limit is inclusive and one more byte is refused.
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::string atLimit = good + std::string(kMiB - good.size(), ' ');
    EXPECT_TRUE(std::holds_alternative<DesignFile>(readDesignFile(atLimit, "f.zqf")));
    struct Case {
        std::string text;
        std::string says;
    };
    // The second case is a megabyte of '[', which only the size-independent depth check can turn
    // away quickly. The third case nests 16 lists inside answers, 17 levels with the outer object,
    // in an otherwise valid file.
    const Case cases[] = {
        {atLimit + " ", "it is far too large to be a design file (more than 1 MiB)"},
        {std::string(kMiB, '['), "it nests lists and objects deeper than any"},
        {withMember(good, "\"answers\": []",
                    "\"answers\": " + std::string(16, '[') + std::string(16, ']')),
         "it nests lists and objects deeper than any"},
    };
    for (const auto& [text, says] : cases) {
        const auto read = readDesignFile(text, "f.zqf");
        ASSERT_TRUE(std::holds_alternative<FileRefusal>(read)) << says;
        const std::string& message = std::get<FileRefusal>(read).message;
        EXPECT_EQ(message.rfind("Cannot open \"f.zqf\": ", 0), 0u) << message;
        EXPECT_NE(message.find(says), std::string::npos) << message;
    }
}

TEST(DesignFile, SavingReplacesTheFileWholeAndLeavesNoTemporary) {
    // The folder is cleared first, so a leftover from an earlier run cannot spoil the entry count
    // below.
    const auto dir = std::filesystem::temp_directory_path() / "zqf_design_file_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.zqf").string();
    DesignInputs in;
    applyType(in, FilterType::Notch);
    const DesignFile f = designedFile(Part::ZQF317, in);
    // A file with other text already exists, so the save below must replace it.
    std::ofstream(path) << "old";
    ASSERT_EQ(saveDesignFile(f, path), std::nullopt);
    const auto loaded = loadDesignFile(path);
    ASSERT_TRUE(std::holds_alternative<DesignFile>(loaded));
    // Exactly one entry, a.zqf: the save left no temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

    // A save that cannot happen says so and leaves the old file as it was.
    const auto error = saveDesignFile(f, (dir / "missing" / "b.zqf").string());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Cannot save \""), std::string::npos);
    // A missing file is refused with the system's "No such file" text in the message.
    const auto missing = loadDesignFile((dir / "none.zqf").string());
    ASSERT_TRUE(std::holds_alternative<FileRefusal>(missing));
    EXPECT_NE(std::get<FileRefusal>(missing).message.find("No such file"), std::string::npos);
    const auto directory = loadDesignFile(dir.string());
    ASSERT_TRUE(std::holds_alternative<FileRefusal>(directory));
    EXPECT_NE(std::get<FileRefusal>(directory).message.find("it is not a file"), std::string::npos);
    // A design screen with no type chosen names no design: a file of it could not be opened.
    DesignFile untyped = f;
    // FilterType::None is refused when saving, not only when reading.
    untyped.design.type = FilterType::None;
    const auto noType = saveDesignFile(untyped, path);
    ASSERT_TRUE(noType.has_value());
    EXPECT_NE(noType->find("No filter type is chosen"), std::string::npos);
    // The refused save left the earlier file loadable.
    ASSERT_TRUE(std::holds_alternative<DesignFile>(loadDesignFile(path)));
    // 16 << 20 is 16,777,216 bytes, sixteen times the 1 MiB limit, so the size alone refuses the
    // file.
    std::filesystem::resize_file(path, 16u << 20);
    const auto huge = loadDesignFile(path);
    ASSERT_TRUE(std::holds_alternative<FileRefusal>(huge));
    EXPECT_NE(std::get<FileRefusal>(huge).message.find("far too large"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zqf
