// A scratch folder for a test's files, made empty and removed with everything in it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zqf::testing_files {

struct ScratchDir {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zqf_files_test_" + std::to_string(::getpid()) + "_" + std::to_string(++made()));
    ScratchDir() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ScratchDir() { std::filesystem::remove_all(dir); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string at(const std::string& name) const { return (dir / name).string(); }
    // Writes `text` as the file `name`; its path.
    std::string put(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return at(name);
    }
    std::string read(const std::string& name) const { return readAll(at(name)); }

    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

   private:
    static int& made() {
        static int count = 0;
        return count;
    }
};

}  // namespace zqf::testing_files
