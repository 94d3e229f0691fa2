/*
 * Records each message, prompt and picture call as a DialogEvent in call order. Prompts and save
 * questions are answered from two separate queues. Messages, prompts and save questions first run
 * beforeEachBox; picture calls do not. Save questions are kept in m_saveQuestions, not in
 * m_events. messages() and prompts() filter the event log into text lines.
 */
#include "ui/scripted_dialogs.h"

namespace zqf {

void ScriptedDialogs::message(std::string_view text, std::string_view caption) {
    if (beforeEachBox) beforeEachBox();
    m_events.push_back(
        {DialogEvent::Kind::Message, std::string(text), std::string(caption), {}, {}});
}

std::optional<std::string> ScriptedDialogs::input(std::string_view prompt, std::string_view title,
                                                  std::string_view defaultAnswer) {
    if (beforeEachBox) beforeEachBox();
    // Starting from the offered default means an empty queue answers as OK would; a queued nullopt
    // replaces it with a Cancel.
    std::optional<std::string> answer{std::string(defaultAnswer)};
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    // The event keeps both the answer given and the default offered, so a test can tell a scripted
    // answer from the default.
    m_events.push_back({DialogEvent::Kind::Prompt, std::string(prompt), std::string(title), answer,
                        std::string(defaultAnswer)});
    return answer;
}

void ScriptedDialogs::showPicture(Picture picture) {
    m_events.push_back(
        {DialogEvent::Kind::ShowPicture, {}, std::string(pictureName(picture)), {}, {}});
}

void ScriptedDialogs::hidePicture(Picture picture) {
    m_events.push_back(
        {DialogEvent::Kind::HidePicture, {}, std::string(pictureName(picture)), {}, {}});
}

SaveChoice ScriptedDialogs::askSave(std::string_view text, std::string_view caption) {
    if (beforeEachBox) beforeEachBox();
    m_saveQuestions.push_back(std::string(caption) + ": " + std::string(text));
    // An empty queue answers Cancel, the same as the base Dialogs does.
    if (m_saveChoices.empty()) return SaveChoice::Cancel;
    const SaveChoice choice = m_saveChoices.front();
    m_saveChoices.pop_front();
    return choice;
}

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> out;
    for (const auto& e : m_events)
        if (e.kind == DialogEvent::Kind::Message) out.push_back(e.caption + ": " + e.text);
    return out;
}

std::vector<std::string> ScriptedDialogs::prompts() const {
    std::vector<std::string> out;
    for (const auto& e : m_events)
        if (e.kind == DialogEvent::Kind::Prompt) out.push_back(e.text);
    return out;
}

}  // namespace zqf
