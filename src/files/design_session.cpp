#include "files/design_session.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "design/get_results.h"
#include "files/replace_file.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {
constexpr std::uintmax_t kMaxDesignFileSize = 16u << 20;
}  // namespace

void AnswerRecorder::message(std::string_view text, std::string_view caption) {
    m_inner.message(text, caption);
}

std::optional<std::string> AnswerRecorder::input(std::string_view prompt, std::string_view title,
                                                 std::string_view defaultAnswer) {
    auto answer = m_inner.input(prompt, title, defaultAnswer);
    m_answers.push_back(answer);
    return answer;
}

ScriptedDialogs replaying(const std::vector<std::optional<std::string>>& answers) {
    ScriptedDialogs dialogs;
    for (const auto& a : answers) dialogs.queueAnswer(a);
    return dialogs;
}

std::vector<std::optional<std::string>> answersOf(const ScriptedDialogs& dialogs) {
    std::vector<std::optional<std::string>> answers;
    for (const DialogEvent& e : dialogs.events())
        if (e.kind == DialogEvent::Kind::Prompt) answers.push_back(e.answer);
    return answers;
}

StoredResults rerun(const DesignFile& file, Globalvariables& g, ScriptedDialogs& dialogs,
                    std::optional<DesignedFilter>* filter) {
    selectPart(g, file.part);
    if (file.screen == FileScreen::Design) {
        DesignMembers members;
        const DesignResult r = getResults(file.design, members, g, dialogs);
        if (filter) *filter = r.filter;
        return resultsOf(r, g);
    }
    return resultsOf(getFoqResults(file.foq, g, dialogs), g);
}

std::variant<DesignFile, FileRefusal> loadDesignFile(const std::string& path) {
    const auto refuse = [&](const std::string& why) {
        return FileRefusal{"Cannot open \"" + path + "\": " + why + "."};
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return refuse("it is not a file");
    // Design files are a few kilobytes; reading a huge file whole could exhaust memory.
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(path, error) > kMaxDesignFileSize)
        return refuse("it is far too large to be a design file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return refuse("it could not be read");
    return readDesignFile(text.str(), path);
}

std::optional<std::string> saveDesignFile(const DesignFile& file, const std::string& path) {
    if (const auto why = replaceFile(path, writeDesignFile(file)))
        return "Cannot save \"" + path + "\": " + *why + ".";
    return std::nullopt;
}

}  // namespace zqf
