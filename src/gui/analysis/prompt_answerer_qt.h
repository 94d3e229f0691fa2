// Answers the switched-capacitor prompts with the compensation's percentages while a Get Results
// runs on the desktop: each prompt box still comes up as it always does, is filled in with its
// answer and accepted. The design screen's prompts take the next answer of their kind; the Fo
// and Q screen's are told apart by the filter they name.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "analysis/sc_compensation.h"

namespace zqf {

class PromptAnswerer : public QObject {
    Q_OBJECT
   public:
    // The answer for a prompt; nullopt leaves the box to the user.
    using Answer = std::function<std::optional<std::string>(const std::string& prompt)>;

    // Watches every window of the application until destroyed.
    explicit PromptAnswerer(CompensationAnswers answers, QObject* parent = nullptr);
    explicit PromptAnswerer(Answer answer, QObject* parent = nullptr);
    ~PromptAnswerer() override;

    int answered() const { return m_answered; }

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    Answer m_answer;
    int m_answered = 0;
};

}  // namespace zqf
