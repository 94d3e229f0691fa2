#include "files/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "scratch_dir.h"
#include "write_failures.h"

namespace zqf {
namespace {

namespace fs = std::filesystem;
using testing_files::ScratchDir;

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

TEST(ReplaceFile, NewTextReplacesTheFileWholeOrNotAtAll) {
    const ScratchDir t;
    const std::string path = t.at("codes.h");

    ASSERT_EQ(replaceFile(path, "first\n"), std::nullopt);
    EXPECT_EQ(t.read("codes.h"), "first\n");
    ASSERT_EQ(replaceFile(path, "second"), std::nullopt);
    EXPECT_EQ(t.read("codes.h"), "second");
    EXPECT_EQ(entries(t.dir), 1u) << "a temporary was left";

    // Where the new text cannot be written, the old file stays as it was, with no temporary.
    {
        const testing_files::FileSizeLimit full(4);
        EXPECT_EQ(replaceFile(path, "third, too long"), "File too large");
    }
    EXPECT_EQ(t.read("codes.h"), "second");
    EXPECT_EQ(entries(t.dir), 1u) << "a temporary was left";
    EXPECT_TRUE(replaceFile(t.at("missing/x.h"), "x").has_value());

    // The replaced file keeps its permissions; a link stays a link to the file it names.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const std::string link = t.at("link.h");
    fs::create_symlink(path, link);
    ASSERT_EQ(replaceFile(link, "fourth"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(t.read("codes.h"), "fourth");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A device is written in place, never renamed over.
    ASSERT_EQ(replaceFile("/dev/null", "discarded"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Two saves to one path at once both succeed, and the file is one of the two texts, whole.
TEST(ReplaceFile, SavesAtOnceLeaveOneWholeText) {
    const ScratchDir t;
    const std::string path = t.at("d.zqf");
    const std::string a(48 * 1024, 'a'), b(32 * 1024, 'b');
    int failed = 0, broken = 0;
    for (int pair = 0; pair < 100; ++pair) {
        std::optional<std::string> first, second;
        std::thread other([&] { second = replaceFile(path, b); });
        first = replaceFile(path, a);
        other.join();
        failed += first.has_value() + second.has_value();
        const std::string now = t.read("d.zqf");
        broken += now != a && now != b;
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(entries(t.dir), 1u) << "a temporary was left";
}

// A link planted where an older version put its temporary, or a stale temporary of a killed
// save, is never opened: the victim keeps its text and the target becomes the file saved.
TEST(ReplaceFile, WhatLiesAtATemporarysNameIsNeverOpened) {
    const ScratchDir t;
    const std::string victim = t.put("victim.txt", "victim");
    const std::string planted = t.put("target.zqf", "old");
    fs::create_symlink(victim, planted + ".saving");
    const std::string fresh = t.at("fresh.zqf");
    fs::create_symlink(victim, fresh + ".saving");
    const std::string stale = t.put("stale.zqf", "old");
    t.put("stale.zqf.saving", "half a save");
    for (const std::string& path : {planted, fresh, stale}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(replaceFile(path, "new"), std::nullopt);
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(ScratchDir::readAll(path), "new");
    }
    EXPECT_EQ(t.read("victim.txt"), "victim");
    EXPECT_TRUE(fs::is_symlink(planted + ".saving"));
    EXPECT_EQ(t.read("stale.zqf.saving"), "half a save");
}

// A link that names no file, or leads round in a loop, is refused and stays a link.
TEST(ReplaceFile, ALinkToNoFileIsRefusedAndStaysALink) {
    const ScratchDir t;
    fs::create_symlink(t.at("gone.zqf"), t.at("dangling.zqf"));
    fs::create_symlink(t.at("loop_b"), t.at("loop_a"));
    fs::create_symlink(t.at("loop_a"), t.at("loop_b"));
    const std::pair<const char*, const char*> cases[] = {
        {"dangling.zqf", "it is a link that leads to no file (No such file or directory)"},
        {"loop_a", "it is a link that leads to no file (Too many levels of symbolic links)"}};
    for (const auto& [name, says] : cases) {
        EXPECT_EQ(replaceFile(t.at(name), "new"), says);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(t.at(name))));
    }
    EXPECT_EQ(entries(t.dir), 3u) << "a file was made";
}

// A file its owner made read-only is refused as a shell's `>` refuses it, though the folder
// would let a rename replace it.
TEST(ReplaceFile, AFileThatMayNotBeWrittenIsRefused) {
    const ScratchDir t;
    fs::permissions(t.dir, fs::perms::all);
    const std::string path = t.put("kept.zqf", "kept");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(testing_files::withoutRoot([&] { return replaceFile(path, "new"); }),
              "refused: it may not be written (Permission denied)");
    EXPECT_EQ(t.read("kept.zqf"), "kept");
    EXPECT_EQ(entries(t.dir), 1u) << "a temporary was left";
}

// A pipe that nothing reads is refused at once rather than waited on for ever; one with a
// reader (standard output into another program) is written in place.
TEST(ReplaceFile, APipeIsWrittenOnlyWhileSomethingReadsIt) {
    using namespace std::chrono_literals;
    const ScratchDir t;
    const std::string pipe = t.at("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto save = std::async(std::launch::async, [&] { return replaceFile(pipe, "text"); });
    if (save.wait_for(10s) == std::future_status::timeout) {
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // frees the save
        save.wait();
        ::close(reader);
        FAIL() << "the save waited for a reader";
    }
    EXPECT_EQ(save.get(), "it is not a file");
    EXPECT_TRUE(fs::is_fifo(pipe));

    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(replaceFile(pipe, "piped"), std::nullopt);
    char read[16] = {};
    EXPECT_EQ(::read(reader, read, sizeof read), 5);
    EXPECT_STREQ(read, "piped");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
}  // namespace zqf
