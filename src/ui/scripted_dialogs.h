// Dialogs for tests and fuzzing: records every call in order and answers prompts from a queue.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"

namespace zqf {

struct DialogEvent {
    enum class Kind { Message, Prompt, ShowPicture, HidePicture };
    Kind kind;
    std::string text;                   // message text or prompt
    std::string caption;                // message caption, prompt title, or picture name
    std::optional<std::string> answer;  // prompts: the answer given (nullopt = cancel)
    std::string defaultAnswer;          // prompts: the answer offered

    bool operator==(const DialogEvent&) const = default;
};

class ScriptedDialogs : public Dialogs {
   public:
    // Answers for the coming prompts, in order; nullopt scripts a Cancel. When the queue is
    // empty a prompt takes the answer it offers, as a user pressing OK would.
    void queueAnswer(std::optional<std::string> answer) { m_answers.push_back(std::move(answer)); }

    void message(std::string_view text, std::string_view caption) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override;
    void showPicture(Picture picture) override;
    void hidePicture(Picture picture) override;
    // Save questions: answered from their own queue (Cancel once it is empty), kept as
    // "caption: text" lines.
    SaveChoice askSave(std::string_view text, std::string_view caption) override;
    void queueSaveChoice(SaveChoice choice) { m_saveChoices.push_back(choice); }
    const std::vector<std::string>& saveQuestions() const { return m_saveQuestions; }

    const std::vector<DialogEvent>& events() const { return m_events; }
    // Only the message boxes, as "caption: text" lines, the form tests compare most often.
    std::vector<std::string> messages() const;
    std::vector<std::string> prompts() const;
    void clear() {
        m_events.clear();
        m_answers.clear();
    }

    // Called as each message or prompt comes up, to look at the screen behind it.
    std::function<void()> beforeEachBox;

   private:
    std::vector<DialogEvent> m_events;
    std::deque<std::optional<std::string>> m_answers;
    std::deque<SaveChoice> m_saveChoices;
    std::vector<std::string> m_saveQuestions;
};

}  // namespace zqf
