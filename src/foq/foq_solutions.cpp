#include "foq/foq_solutions.h"

#include <cmath>
#include <limits>

#include "chip/chip_codes.h"
#include "foq/foq_limits.h"
#include "foq/foq_texts.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"
#include "state/part_profiles.h"
#include "state/stored_codes.h"

namespace zqf {

using namespace foq_text;

namespace {

// Working values of one section during Get Results.
struct WorkingSection {
    std::string_view name;  // "A" or "B", as messages and prompts quote it
    std::int16_t mode = 0;
    float fo = 0.0f;
    float fclk = 0.0f;
    float q = 0.0f;
};

// Fclk / Fo as the Single the checks and prompts use.
float singleRatio(float fclk, float fo) {
    return single(static_cast<double>(fclk) / static_cast<double>(fo));
}

// A value in a prompt: rounded half to even to 2 decimals, written without trailing zeros.
std::string promptNumber(float x) {
    return formatNumber(roundToDecimals(static_cast<double>(x), 2));
}

enum class Corrected { Q, Fo };

// The shared body of both correction prompts; `value` is the Q or the Fo to correct.
std::optional<float> askCorrection(Corrected which, float value, const std::string& prompt,
                                   std::string_view name, Dialogs& dialogs) {
    const Picture chart = which == Corrected::Q ? Picture::Qerror : Picture::Foerror;
    const std::string_view quantity = which == Corrected::Q ? "Q" : "Fo";
    dialogs.showPicture(chart);
    const auto answer = dialogs.input(prompt, kPromptTitle, kPromptDefault);
    std::optional<float> result = value;
    if (!answered(answer)) {
        dialogs.message(which == Corrected::Q ? noQError(name) : noFoError(name), kNoErrorCaption);
    } else if (const auto p = parseNumber(*answer); !p) {
        dialogs.message(answerNotNumeric(*answer, quantity, name), kErrorCaption);
        result = std::nullopt;
    } else {
        // The sign of the answer is ignored: the correction only raises Q and only lowers Fo.
        const double share = std::fabs(*p / 100.0);
        const double v = static_cast<double>(value);
        result = toSingle(which == Corrected::Q ? v + v * share : v - v * share);
        if (!result) {
            dialogs.message(answerOutOfRange(*answer, quantity, name), kErrorCaption);
        } else if (which == Corrected::Fo && *result <= 0.0f) {
            // 100 % or more leaves no frequency: a zero or negative Fo gives no usable code.
            dialogs.message(foErrorRemovesFo(*answer, name), kErrorCaption);
            result = std::nullopt;
        }
    }
    dialogs.hidePicture(chart);
    return result;
}

// The notes on the part's limits of a solved run: the frequencies as typed, the Q codes stored.
std::vector<std::string> limitNotes(const WorkingSection (&typed)[2], const std::int16_t (&nQ)[2],
                                    const Globalvariables& g) {
    std::vector<std::string> notes;
    for (std::size_t k = 0; k < 2; ++k) {
        const WorkingSection& s = typed[k];
        if (auto note = partLimitWarning({s.name, s.mode, s.fclk, s.fo, nQ[k]}, g))
            notes.push_back(std::move(*note));
    }
    return notes;
}

}  // namespace

bool ratioAccepted(std::int16_t mode, float fclk, float fo) {
    if (!(fo > 0.0f)) return false;
    const ModeRanges& r = rangesOf(mode);
    const float ratio = singleRatio(fclk, fo);
    return ratio >= r.ratioMin && ratio <= r.ratioMax;
}

std::optional<std::pair<float, float>> acceptedClocks(std::int16_t mode, float fo) {
    if (!(fo > 0.0f) || !std::isfinite(fo)) return std::nullopt;
    const ModeRanges& r = rangesOf(mode);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The Singles nearest Fo times each limit, moved one step at a time onto the edge: the
    // rounding of Fclk / Fo moves the edge by no more than a few steps.
    const auto edge = [&](float limit, bool lowest) {
        const std::optional<float> start =
            toSingle(static_cast<double>(fo) * static_cast<double>(limit));
        if (!start) return std::optional<float>{};
        float f = *start;
        const float inward = lowest ? kInf : 0.0f, outward = lowest ? 0.0f : kInf;
        for (int step = 0; step < 64 && !ratioAccepted(mode, f, fo); ++step)
            f = std::nextafter(f, inward);
        if (!ratioAccepted(mode, f, fo)) return std::optional<float>{};
        for (int step = 0; step < 64 && ratioAccepted(mode, std::nextafter(f, outward), fo); ++step)
            f = std::nextafter(f, outward);
        return std::optional<float>{f};
    };
    const auto lo = edge(r.ratioMin, true), hi = edge(r.ratioMax, false);
    if (!lo || !hi || *hi < *lo) return std::nullopt;
    return std::pair{*lo, *hi};
}

SectionFault checkQAndRatio(float q, float fclk, float fo, std::int16_t mode, std::string_view name,
                            Dialogs& dialogs) {
    const ModeRanges& r = rangesOf(mode);
    const bool mode2 = mode == 2;
    SectionFault first = SectionFault::None;

    if (q < r.qMin || q > r.qMax) {
        dialogs.message(mode2 ? qRangeMode2(name) : qRange(name), kErrorCaption);
        first = SectionFault::Q;
    } else if (name == "A" && q == r.qMin) {
        // The lowest Q is reachable in Filter B only.
        dialogs.message(mode2 ? kDeactivationMode2 : kDeactivation, kDeactivationCaption);
        first = SectionFault::Q;
    }

    // The ratio is tested also after a failed Q test.
    bool ratioFailed = false;
    if (fo == 0.0f) {
        dialogs.message(zeroCentreFrequency("Center Freq " + std::string(name)), kErrorCaption);
        ratioFailed = true;
    } else if (!ratioAccepted(mode, fclk, fo)) {
        dialogs.message(mode2 ? ratioRangeMode2(name) : ratioRange(name), kErrorCaption);
        ratioFailed = true;
    }
    if (ratioFailed && first == SectionFault::None) first = SectionFault::Ratio;
    return first;
}

std::optional<float> qErrorCorrection(float fo, float fclk, float q, std::string_view name,
                                      Dialogs& dialogs) {
    const std::string prompt = qPrompt(name, promptNumber(q), promptNumber(singleRatio(fclk, fo)));
    return askCorrection(Corrected::Q, q, prompt, name, dialogs);
}

std::optional<float> foErrorCorrection(float fo, float fclk, float q, std::string_view name,
                                       Dialogs& dialogs) {
    const std::string prompt = foPrompt(name, promptNumber(q), promptNumber(singleRatio(fclk, fo)));
    return askCorrection(Corrected::Fo, fo, prompt, name, dialogs);
}

std::optional<std::int16_t> qCode(std::int16_t mode, float q) { return chip::foqQCode(mode, q); }

std::optional<std::int16_t> ratioCode(std::int16_t mode, float fclk, float fo) {
    return chip::foqRatioCode(mode, fclk, fo, kPi);
}

namespace {

// The first of the eight fields, in the screen's order, that holds no number.
std::optional<FoqField> firstNonNumeric(const FoqInputs& in) {
    const std::string* const fields[] = {&in.modeA, &in.foA, &in.fclkA, &in.qA,
                                         &in.modeB, &in.foB, &in.fclkB, &in.qB};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        if (!isNumeric(*fields[i])) return static_cast<FoqField>(i);
    return std::nullopt;
}

// The six frequencies and Q's as Singles, in the order of the screen; a value no Single holds
// is refused with its field named.
bool readSingles(const FoqInputs& in, WorkingSection& a, WorkingSection& b, FoqResult& result,
                 Dialogs& dialogs) {
    const struct {
        const std::string& text;
        std::string_view field;
        FoqField id;
        float& value;
    } singles[] = {
        {in.foA, "Center Freq A", FoqField::FoA, a.fo},
        {in.fclkA, "Clock Freq A", FoqField::FclkA, a.fclk},
        {in.qA, "Q for A", FoqField::QA, a.q},
        {in.foB, "Center Freq B", FoqField::FoB, b.fo},
        {in.fclkB, "Clock Freq B", FoqField::FclkB, b.fclk},
        {in.qB, "Q for B", FoqField::QB, b.q},
    };
    for (const auto& s : singles) {
        const auto value = parseSingle(s.text);
        if (!value) {
            dialogs.message(valueOutOfRange(s.field), kValueErrorCaption);
            result.refusedField = s.id;
            return false;
        }
        s.value = *value;
    }
    return true;
}

// The field of the first filter whose Q or ratio the checks refuse (with their message).
// Filter B is not looked at when Filter A fails. A wrong ratio is about the centre frequency
// first, which stands above the clock on the screen.
std::optional<FoqField> firstFaultySection(const WorkingSection& a, const WorkingSection& b,
                                           Dialogs& dialogs) {
    for (const WorkingSection* s : {&a, &b}) {
        const SectionFault fault = checkQAndRatio(s->q, s->fclk, s->fo, s->mode, s->name, dialogs);
        if (fault == SectionFault::None) continue;
        const bool isA = s == &a;
        return fault == SectionFault::Q ? (isA ? FoqField::QA : FoqField::QB)
                                        : (isA ? FoqField::FoA : FoqField::FoB);
    }
    return std::nullopt;
}

// The switched-capacitor prompts of both filters, Q before Fo; false when one was cancelled or
// refused.
bool correctSections(WorkingSection& a, WorkingSection& b, Dialogs& dialogs) {
    for (WorkingSection* s : {&a, &b}) {
        const auto q = qErrorCorrection(s->fo, s->fclk, s->q, s->name, dialogs);
        if (!q) return false;
        s->q = *q;
        const auto fo = foErrorCorrection(s->fo, s->fclk, s->q, s->name, dialogs);
        if (!fo) return false;
        s->fo = *fo;
    }
    return true;
}

// N_Q and N_F of both filters; a code no Integer holds is refused with its filter named.
bool codeSections(const WorkingSection& a, const WorkingSection& b, std::int16_t (&nQ)[2],
                  std::int16_t (&nRatio)[2], Dialogs& dialogs) {
    int i = 0;
    for (const WorkingSection* s : {&a, &b}) {
        const auto q = qCode(s->mode, s->q);
        const auto f = ratioCode(s->mode, s->fclk, s->fo);
        if (!q || !f) {
            dialogs.message(codeOutOfRange(f ? "N for Q" : "N for the Ratio", s->name),
                            kErrorCaption);
            return false;
        }
        nQ[i] = *q;
        nRatio[i] = *f;
        ++i;
    }
    return true;
}

}  // namespace

FoqResult getFoqResults(const FoqInputs& in, Globalvariables& g, Dialogs& dialogs,
                        const std::function<void()>& emptyLists) {
    FoqResult result;
    if (const auto field = firstNonNumeric(in)) {
        dialogs.message(kNotNumeric, kValueErrorCaption);
        result.refusedField = *field;
        return result;  // the lists keep the previous results
    }
    result.listsEmptied = true;
    if (emptyLists) emptyLists();

    // The modes are stored at once and stay stored whatever a later step refuses. A mode that
    // no Integer can hold is refused first, and then neither mode changes.
    const auto modeA = parseInt16(in.modeA);
    const auto modeB = parseInt16(in.modeB);
    if (!modeA || !modeB) {
        dialogs.message(modeOutOfRange(modeA ? "Mode B" : "Mode A"), kErrorCaption);
        result.refusedField = modeA ? FoqField::ModeB : FoqField::ModeA;
        return result;
    }
    g.ModeA = *modeA;
    g.ModeB = *modeB;

    WorkingSection a{"A", *modeA}, b{"B", *modeB};
    if (!readSingles(in, a, b, result, dialogs)) return result;

    // Only the single digits 0 to 4 pass.
    const bool modeAWrong = *modeA > 4 || in.modeA.size() > 1;
    if (modeAWrong || *modeB > 4 || in.modeB.size() > 1) {
        dialogs.message(kModeRange, kErrorCaption);
        result.refusedField = modeAWrong ? FoqField::ModeA : FoqField::ModeB;
        return result;
    }

    if (const auto field = firstFaultySection(a, b, dialogs)) {
        result.refusedField = *field;
        return result;
    }
    const WorkingSection typed[] = {a, b};  // the limits concern the frequencies as typed

    // The corrected values are not checked again; the codes may leave the chip's fields.
    if (in.askErrors && !correctSections(a, b, dialogs)) return result;

    std::int16_t nQ[2] = {}, nRatio[2] = {};
    if (!codeSections(a, b, nQ, nRatio, dialogs)) return result;

    // One chip, Filter A and B as typed; one clock only when both filters were given the same.
    const std::optional<double> fclk =
        a.fclk == b.fclk ? std::optional<double>(static_cast<double>(a.fclk)) : std::nullopt;
    storeCascade(g, singleChip(g.part.value_or(Part::ZQF317), fclk,
                               {{*modeA, nRatio[0], nQ[0]}, {*modeB, nRatio[1], nQ[1]}}));
    result.lists = {formatInteger(g.NRatioA), formatInteger(g.NQA), formatInteger(g.NRatioB),
                    formatInteger(g.NQB)};
    result.solved = true;
    result.warnings = limitNotes(typed, nQ, g);
    return result;
}

}  // namespace zqf
