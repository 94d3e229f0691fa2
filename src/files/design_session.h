// Between the screens and design files: what a run of Get Results leaves to save, and the run
// that opening a file makes with the stored answers.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/design_file.h"
#include "ui/scripted_dialogs.h"

namespace zqf {

// Passes every call on and keeps the answers given to prompts, for the file to replay.
class AnswerRecorder : public Dialogs {
   public:
    explicit AnswerRecorder(Dialogs& inner) : m_inner(inner) {}
    void message(std::string_view text, std::string_view caption) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override;
    SaveChoice askSave(std::string_view text, std::string_view caption) override {
        return m_inner.askSave(text, caption);
    }
    void showPicture(Picture picture) override { m_inner.showPicture(picture); }
    void hidePicture(Picture picture) override { m_inner.hidePicture(picture); }
    const std::vector<std::optional<std::string>>& answers() const { return m_answers; }

   private:
    Dialogs& m_inner;
    std::vector<std::optional<std::string>> m_answers;
};

// Dialogs answering prompts from a file's answers in order; once they run out a prompt takes
// the answer it offers.
ScriptedDialogs replaying(const std::vector<std::optional<std::string>>& answers);

// The answers given to the prompts a scripted run asked, in order.
std::vector<std::optional<std::string>> answersOf(const ScriptedDialogs& dialogs);

// Get Results of the file's screen on a fresh screen with the file's part and answers; `g`
// receives the part and whatever the run stores. Returns what the run showed and stored;
// `filter`, when given, receives the design the run reached (the design screen's only).
StoredResults rerun(const DesignFile& file, Globalvariables& g, ScriptedDialogs& dialogs,
                    std::optional<DesignedFilter>* filter = nullptr);

// The file reading, in one sentence naming the file when it cannot be read or is refused.
std::variant<DesignFile, FileRefusal> loadDesignFile(const std::string& path);

// Writes the file through a temporary next to it and a rename, so the old file stays whole
// until the new one is. An error sentence naming the file, or nullopt when written.
std::optional<std::string> saveDesignFile(const DesignFile& file, const std::string& path);

// Said when an opened file's recomputed results are not the ones it stored.
inline constexpr std::string_view kResultsDiffer =
    "The results computed now differ from those stored in the file; the screen shows the new "
    "ones.";

}  // namespace zqf
