// Answers the design's switched-capacitor prompts with the compensation's percentages while a
// Get Results runs on the desktop: each prompt box still comes up as it always does, is filled
// in with the next answer of its kind and accepted.
#pragma once

#include <QObject>

#include "analysis/sc_compensation.h"

namespace zqf {

class PromptAnswerer : public QObject {
    Q_OBJECT
   public:
    // Watches every window of the application until destroyed.
    explicit PromptAnswerer(CompensationAnswers answers, QObject* parent = nullptr);
    ~PromptAnswerer() override;

    int answered() const { return m_answered; }

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    CompensationAnswers m_answers;
    std::size_t m_fo = 0, m_q = 0;
    int m_answered = 0;
};

}  // namespace zqf
