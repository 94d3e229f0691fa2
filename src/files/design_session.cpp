/*
 * Links the screens to design files. AnswerRecorder wraps the live dialogs and keeps each prompt's
 * answer, Cancels included, so a saved file can replay them. `replaying` and `answersOf` convert
 * between such answer lists and ScriptedDialogs. `rerun` puts the file's part into `g` and repeats
 * Get Results for the file's screen. `loadDesignFile` reads at most one byte past the size limit
 * with POSIX calls and hands the text to `readDesignFile`. `saveDesignFile` checks
 * `unsavableReason` before anything is written.
 */
#include "files/design_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "design/get_results.h"
#include "files/replace_file.h"
#include "state/part_profiles.h"

namespace zqf {

void AnswerRecorder::message(std::string_view text, std::string_view caption) {
    m_inner.message(text, caption);
}

std::optional<std::string> AnswerRecorder::input(std::string_view prompt, std::string_view title,
                                                 std::string_view defaultAnswer) {
    auto answer = m_inner.input(prompt, title, defaultAnswer);
    // A Cancel (nullopt) is kept as well, so each answer stays at the position of its prompt when
    // replayed.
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
    // Only prompt events count; messages and other events are skipped, so the list lines up with
    // the prompts in the order they were asked.
    for (const DialogEvent& e : dialogs.events())
        if (e.kind == DialogEvent::Kind::Prompt) answers.push_back(e.answer);
    return answers;
}

StoredResults rerun(const DesignFile& file, Globalvariables& g, ScriptedDialogs& dialogs,
                    std::optional<DesignedFilter>* filter) {
    // The part goes into `g` before the run, so Get Results works with the file's part.
    selectPart(g, file.part);
    if (file.screen == FileScreen::Design) {
        DesignMembers members;
        const DesignResult r = getResults(file.design, members, g, dialogs);
        // Only the design screen sets `*filter`; a Fo and Q run leaves it untouched.
        if (filter) *filter = r.filter;
        return resultsOf(r, g);
    }
    return resultsOf(getFoqResults(file.foq, g, dialogs), g);
}

std::variant<DesignFile, FileRefusal> loadDesignFile(const std::string& path) {
    const auto refuse = [&](const std::string& why) {
        return FileRefusal{"Cannot open \"" + path + "\": " + why + "."};
    };
    // Opened without waiting, so that a pipe is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(std::strerror(errno));
    struct stat status {};
    // Directories, devices and pipes are refused here; thanks to O_NONBLOCK, a pipe already got
    // through `open` without blocking.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse("it is not a file");
    }
    // One byte past the largest file read is enough to refuse a larger one, which is never
    // read whole.
    std::string text(kMaxDesignFileSize + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // errno is saved before `close`, which may change it.
            const int why = errno;
            ::close(fd);
            return refuse(std::strerror(why));
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(size);
    return readDesignFile(text, path);
}

std::optional<std::string> saveDesignFile(const DesignFile& file, const std::string& path) {
    // The reason is returned as it stands, with no path added, and nothing is written.
    if (auto why = unsavableReason(file)) return why;
    if (const auto why = replaceFile(path, writeDesignFile(file)))
        return "Cannot save \"" + path + "\": " + *why + ".";
    return std::nullopt;
}

}  // namespace zqf
