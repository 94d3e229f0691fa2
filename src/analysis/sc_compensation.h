// Automatic switched-capacitor compensation: the designed centre and Q that make the sampled-data
// loop's effective centre and Q equal the targets, expressed as the two percentages the design's
// correction prompts take, so the prompts keep working as they do and Get Results codes them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/section.h"
#include "ui/dialogs.h"

namespace zqf {

// How much to lower the centre and raise Q (fractions, >= 0) so that the loop built for the
// lowered centre and raised Q at clock ratio `targetRatio` = fclk / fo has effective centre fo
// and Q q. nullopt where the model has no section or the inversion does not settle.
struct Compensation {
    double foFraction;  // the centre is multiplied by 1 - foFraction
    double qFraction;   // Q is multiplied by 1 + qFraction
};
std::optional<Compensation> compensationFor(int mode, double targetRatio, double q);

// A fraction as the percentage text a correction prompt takes ("0" for none).
std::string percentageAnswer(double fraction);

// The answers for one design at one clock, per section in order (a Pole takes "0").
struct CompensationAnswers {
    std::vector<std::string> fo, q;
};
CompensationAnswers compensationAnswers(const std::vector<Section>& sections, double fclk);

// The centre (Single rad/s) and Q the design codes after a correction prompt answered with
// `foAnswer` and `qAnswer`, as its correction steps form them; nullopt when the design would
// stop on them.
struct CorrectedValues {
    float centre, q;
};
std::optional<CorrectedValues> corrected(float centre, float q, const std::string& foAnswer,
                                         const std::string& qAnswer);

// The answer to the k-th Fo prompt is fo[k], to the k-th Q prompt q[k]; "0" once they run out.
class CompensationPrompts {
   public:
    explicit CompensationPrompts(CompensationAnswers answers) : m_answers(std::move(answers)) {}
    // nullopt for a prompt that is not a correction prompt.
    std::optional<std::string> answer(std::string_view prompt);

   private:
    CompensationAnswers m_answers;
    std::size_t m_foAsked = 0, m_qAsked = 0;
};

// Answers the correction prompts so, and passes everything else (messages, pictures) on to
// `inner`.
class CompensatingDialogs : public Dialogs {
   public:
    CompensatingDialogs(Dialogs& inner, CompensationAnswers answers)
        : m_inner(inner), m_prompts(std::move(answers)) {}

    void message(std::string_view text, std::string_view caption) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultAnswer) override;
    void showPicture(Picture picture) override { m_inner.showPicture(picture); }
    void hidePicture(Picture picture) override { m_inner.hidePicture(picture); }

   private:
    Dialogs& m_inner;
    CompensationPrompts m_prompts;
};

}  // namespace zqf
