#include "analysis/sc_compensation.h"

#include <algorithm>
#include <cmath>

#include "analysis/sc_loop.h"
#include "design/corrections.h"
#include "design/design_messages.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"

namespace zqf {

std::optional<Compensation> compensationFor(int mode, double targetRatio, double q) {
    // Fixed point of R = Rt (1 + eF(R, q')), q' = q / (1 + eQ(R, q')): the errors change slowly
    // with R and q', so a few rounds settle to double precision.
    double ratio = targetRatio, qc = q, change = 1;
    for (int round = 0; round < 60 && change > 1e-15; ++round) {
        const std::optional<ModelledError> e = modelledErrorInMode(mode, ratio, qc);
        if (!e) return std::nullopt;
        const double nextRatio = targetRatio * (1 + e->foPercent / 100);
        const double nextQ = q / (1 + e->qPercent / 100);
        if (!(nextRatio > 0) || !(nextQ > 0)) return std::nullopt;
        change = std::max(std::fabs(nextRatio / ratio - 1), std::fabs(nextQ / qc - 1));
        ratio = nextRatio;
        qc = nextQ;
    }
    // The last rounds may swap the final bits back and forth; anything coarser did not settle.
    if (change > 1e-12) return std::nullopt;
    return Compensation{1 - targetRatio / ratio, qc / q - 1};
}

std::string percentageAnswer(double fraction) {
    // The prompts ignore the sign; a correction the other way cannot be typed, so it is none.
    if (!(fraction > 0)) return "0";
    return fixedText(fraction * 100, 9);
}

CompensationAnswers compensationAnswers(const std::vector<Section>& sections, double fclk) {
    CompensationAnswers answers;
    for (const Section& s : sections) {
        std::optional<Compensation> c;
        if (s.kind != SectionKind::Pole && s.fo > 0 && s.q > 0)
            c = compensationFor(s.mode, fclk / s.fo, s.q);
        answers.fo.push_back(c ? percentageAnswer(c->foFraction) : "0");
        answers.q.push_back(c ? percentageAnswer(c->qFraction) : "0");
    }
    return answers;
}

std::optional<CorrectedValues> corrected(float centre, float q, const std::string& foAnswer,
                                         const std::string& qAnswer) {
    const std::optional<double> pf = parseNumber(foAnswer), pq = parseNumber(qAnswer);
    if (!pf || !pq) return std::nullopt;
    // The sign of an answer is dropped, as the design drops it.
    const std::optional<float> lowered = loweredCentre(centre, std::fabs(*pf / 100.0));
    const std::optional<float> raised = raisedQ(q, std::fabs(*pq / 100.0));
    if (!lowered || !raised) return std::nullopt;
    return CorrectedValues{*lowered, *raised};
}

std::optional<std::string> CompensationPrompts::answer(std::string_view prompt) {
    const auto next = [](const std::vector<std::string>& list, std::size_t& asked) {
        return asked < list.size() ? list[asked++] : std::string("0");
    };
    if (prompt.starts_with(kFoPromptStart)) return next(m_answers.fo, m_foAsked);
    if (prompt.starts_with(kQPromptStart)) return next(m_answers.q, m_qAsked);
    return std::nullopt;
}

void CompensatingDialogs::message(std::string_view text, std::string_view caption) {
    m_inner.message(text, caption);
}

std::optional<std::string> CompensatingDialogs::input(std::string_view prompt,
                                                      std::string_view title,
                                                      std::string_view defaultAnswer) {
    if (auto answer = m_prompts.answer(prompt)) return answer;
    return m_inner.input(prompt, title, defaultAnswer);
}

}  // namespace zqf
