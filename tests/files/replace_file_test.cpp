#include "files/replace_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zqf {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ReplaceFile, NewTextReplacesTheFileWholeOrNotAtAll) {
    const fs::path dir = fs::temp_directory_path() / ("zqf_replace_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "codes.h";

    ASSERT_EQ(replaceFile(path.string(), "first\n"), std::nullopt);
    EXPECT_EQ(contents(path), "first\n");
    ASSERT_EQ(replaceFile(path.string(), "second"), std::nullopt);
    EXPECT_EQ(contents(path), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "a temporary was left";

    // Where the new text cannot be written, the old file stays as it was.
    fs::create_directory(path.string() + ".saving");
    const auto failure = replaceFile(path.string(), "third");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "Is a directory");
    EXPECT_EQ(contents(path), "second");
    EXPECT_TRUE(replaceFile((dir / "missing" / "x.h").string(), "x").has_value());
    fs::remove(path.string() + ".saving");

    // The replaced file keeps its permissions; a link stays a link to the file it names.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = dir / "link.h";
    fs::create_symlink(path, link);
    ASSERT_EQ(replaceFile(link.string(), "fourth"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(path), "fourth");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::remove_all(dir);

    // A device is written in place, never renamed over.
    ASSERT_EQ(replaceFile("/dev/null", "discarded"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace zqf
