#include "analysis/clock_optimiser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "analysis/coded_section.h"
#include "analysis/sc_loop.h"
#include "chip/chip_codes.h"
#include "chip/program_codes.h"
#include "foq/foq_solutions.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "num/rounding.h"

namespace zqf {
namespace {

// Clocks that make an N_F the design warns about are not offered; the Fo and Q screen takes
// the whole field (N_F 0 is its lowest ratio) without a word.
constexpr int kRatioCodeMin = kNfDesigned.min, kRatioCodeMax = kNfDesigned.max;
constexpr int kFoqRatioCodeMin = kNfField.min;
static_assert(kNfDesigned.max == kNfField.max);
// Errors closer than this (in percent) are a tie, left to the next criterion: one step of the
// clock field (a Single) moves a centre by about 6e-6 %.
constexpr double kTiePct = 1e-5;
// The grid that ranks a tie of many candidates by their mask margins.
const GridOptions kTieGrid{.points = 24};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();

struct Codes {
    int nf = 0, nq = 0;
    bool operator==(const Codes&) const = default;
};

// How the screen that lists the codes forms them.
enum class Coding {
    Design,     // from the Single centre in rad/s and the clock times 2 Pi
    FoqScreen,  // from Fclk / Fo in hertz, as typed, after the screen's ratio check
};

// A chip section and the Single centre the screen codes it from: rad/s for the design, the
// typed hertz for the Fo and Q screen.
struct ChipSection {
    std::size_t index;
    Section section;
    float centre;
    Coding coding;
};

std::vector<ChipSection> chipSections(const DesignedFilter& design, float pi, Coding coding) {
    std::vector<ChipSection> chips;
    for (std::size_t i = 0; i < design.sections.size(); ++i) {
        const Section& s = design.sections[i];
        if (s.kind == SectionKind::Pole) continue;
        // Section::fo is the Single centre over 2 Pi in double, so this gives that Single back;
        // on the Fo and Q screen it is the typed Single itself.
        const float centre = coding == Coding::Design
                                 ? single(s.fo * (2.0 * static_cast<double>(pi)))
                                 : static_cast<float>(s.fo);
        chips.push_back({i, s, centre, coding});
    }
    return chips;
}

// The Fo and Q screen's codes: its ratio check on the typed values, then the corrections and
// the code formulas.
std::optional<Codes> foqCodesAt(const ChipSection& c, float fclk, float pi,
                                const std::string& foAnswer, const std::string& qAnswer) {
    const auto mode = static_cast<std::int16_t>(c.section.mode);
    if (!ratioAccepted(mode, fclk, c.centre)) return std::nullopt;
    const std::optional<CorrectedValues> v =
        corrected(c.centre, static_cast<float>(c.section.q), foAnswer, qAnswer);
    if (!v) return std::nullopt;
    const std::optional<std::int16_t> nf = chip::foqRatioCode(mode, fclk, v->centre, pi);
    const std::optional<std::int16_t> nq = chip::foqQCode(mode, v->q);
    if (!nf || !nq) return std::nullopt;
    return Codes{*nf, *nq};
}

// The codes Get Results forms for one section at clock `fclk`, its prompts answered with
// `foAnswer` and `qAnswer`; nullopt where it would stop.
std::optional<Codes> codesAt(const ChipSection& c, float fclk, float pi,
                             const std::string& foAnswer, const std::string& qAnswer) {
    if (c.coding == Coding::FoqScreen) return foqCodesAt(c, fclk, pi, foAnswer, qAnswer);
    const std::optional<float> clock =
        toSingle(static_cast<double>(fclk) * static_cast<double>(pi) * 2.0);
    const bool plain = foAnswer == "0" && qAnswer == "0";
    const std::optional<CorrectedValues> v =
        plain ? CorrectedValues{c.centre, static_cast<float>(c.section.q)}
              : corrected(c.centre, static_cast<float>(c.section.q), foAnswer, qAnswer);
    if (!clock || !v) return std::nullopt;
    const float r = single(static_cast<double>(*clock) / static_cast<double>(v->centre));
    if (!std::isfinite(r)) return std::nullopt;
    const float nf = chip::designRatioCode(c.section.mode, r, pi);
    const float nq = chip::designQCode(c.section.mode, v->q);
    if (!std::isfinite(nf) || !std::isfinite(nq) || std::fabs(nf) > 32767.0f ||
        std::fabs(nq) > 32767.0f)
        return std::nullopt;
    return Codes{static_cast<int>(nf), static_cast<int>(nq)};
}

std::optional<Codes> sectionCodes(const ChipSection& c, float fclk, float pi, bool compensate) {
    if (!compensate) return codesAt(c, fclk, pi, "0", "0");
    const CompensationAnswers a = compensationAnswers({c.section}, static_cast<double>(fclk));
    return codesAt(c, fclk, pi, a.fo[0], a.q[0]);
}

// The error the search minimises for one coded section, in percent.
TunedSection tunedSection(const SectionAnalysis& a, Codes codes, bool compensate) {
    TunedSection t{a.slot, codes.nf, codes.nq, kInf, kInf};
    if (!a.foCoded || !a.qCoded || !a.foErrorPct || !a.qErrorPct) return t;
    if (!compensate) {
        t.foErrorPct = *a.foErrorPct;
        t.qErrorPct = *a.qErrorPct;
        return t;
    }
    const std::optional<SectionErrors> e = chipModelErrors(a);
    if (!e) return t;
    t.foErrorPct = e->foPct;
    t.qErrorPct = e->qPct;
    return t;
}

bool codesAllowed(const ClockCandidate& c, int ratioCodeMin) {
    return std::all_of(c.sections.begin(), c.sections.end(), [&](const TunedSection& s) {
        return s.nf >= ratioCodeMin && s.nf <= kRatioCodeMax && std::isfinite(s.foErrorPct) &&
               std::isfinite(s.qErrorPct);
    });
}

bool tiedOnErrors(const ClockCandidate& x, const ClockCandidate& y) {
    return std::fabs(x.worstFoErrorPct - y.worstFoErrorPct) <= kTiePct &&
           std::fabs(x.worstQErrorPct - y.worstQErrorPct) <= kTiePct;
}

// Better first: worst Fo error, then worst Q error, then the chip curve's margin.
bool better(const ClockCandidate& x, const ClockCandidate& y) {
    if (std::fabs(x.worstFoErrorPct - y.worstFoErrorPct) > kTiePct)
        return x.worstFoErrorPct < y.worstFoErrorPct;
    if (std::fabs(x.worstQErrorPct - y.worstQErrorPct) > kTiePct)
        return x.worstQErrorPct < y.worstQErrorPct;
    const double mx = x.chipMarginDb.value_or(-kInf), my = y.chipMarginDb.value_or(-kInf);
    if (mx != my) return mx > my;
    const double cx = x.chipFoErrorPct.value_or(kInf), cy = y.chipFoErrorPct.value_or(kInf);
    if (std::fabs(cx - cy) > kTiePct) return cx < cy;
    return x.fclk < y.fclk;
}

// Positive Singles order as their bit patterns, so a bisection over Singles runs on integers.
std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }
float floatOf(std::uint32_t b) { return std::bit_cast<float>(b); }

// The first Single in (a, b] where the section's codes differ from those at a, given that
// they differ at b and change monotonically with the clock.
float firstChange(const ChipSection& c, float a, float b, float pi, bool compensate) {
    const std::optional<Codes> at = sectionCodes(c, a, pi, compensate);
    std::uint32_t lo = bitsOf(a), hi = bitsOf(b);
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (sectionCodes(c, floatOf(mid), pi, compensate) == at)
            lo = mid;
        else
            hi = mid;
    }
    return floatOf(hi);
}

// Every Single in [lo, hi] where one of the sections' codes changes, ascending, lo first.
std::vector<float> boundaries(const std::vector<ChipSection>& chips, float lo, float hi, float pi,
                              bool compensate, const TuneProgress& progress) {
    std::vector<float> starts{lo};
    for (std::size_t i = 0; i < chips.size(); ++i) {
        float at = lo;
        const std::optional<Codes> last = sectionCodes(chips[i], hi, pi, compensate);
        while (at < hi && sectionCodes(chips[i], at, pi, compensate) != last) {
            at = firstChange(chips[i], at, hi, pi, compensate);
            starts.push_back(at);
        }
        if (progress &&
            !progress(0.5 * static_cast<double>(i + 1) / static_cast<double>(chips.size())))
            break;
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The Singles nearest x within [a, e].
std::vector<float> nearestSingles(double x, float a, float e) {
    const double clamped = std::clamp(x, static_cast<double>(a), static_cast<double>(e));
    const float f = single(clamped);
    std::vector<float> points{std::clamp(f, a, e)};
    const float other =
        static_cast<double>(f) < clamped ? std::nextafter(f, kInfF) : std::nextafter(f, 0.0f);
    if (other >= a && other <= e) points.push_back(other);
    return points;
}

// The divider clocks F_OSC / k in [a, e] nearest x on each side; the worst error is convex in
// the clock between two boundaries, so one of them is the best the divider makes there.
std::vector<std::pair<float, std::int64_t>> nearestDivided(double osc, double x, float a, float e) {
    const double kMax = 1e15;  // beyond, F_OSC / k is no clock in any range searched
    std::vector<std::pair<float, std::int64_t>> points;
    const double ks[] = {std::floor(osc / x), std::floor(osc / x) + 1,
                         std::ceil(osc / static_cast<double>(e)),
                         std::floor(osc / static_cast<double>(a))};
    for (const double k : ks) {
        if (!(k >= 1) || k > kMax) continue;
        const float f = single(osc / k);
        if (f >= a && f <= e) points.emplace_back(f, static_cast<std::int64_t>(k));
    }
    return points;
}

// The default range: every section's N_F inside 1 to 63 (a compensated centre sits lower,
// so the range reaches further down), and no faster than the part takes.
std::pair<double, double> defaultRange(const std::vector<ChipSection>& chips, const TunePart& part,
                                       bool compensate) {
    double lo = 2.0, hi = kInf;
    if (part.clockMaxHz > 0) hi = part.clockMaxHz;
    for (const ChipSection& c : chips) {
        const double fo = c.section.fo;
        const int mode = c.section.mode;
        lo = std::max(lo,
                      fo * chip::ratioOfCode(mode, kRatioCodeMin - 0.5) * (compensate ? 0.9 : 1.0));
        hi = std::min(hi, fo * chip::ratioOfCode(mode, kRatioCodeMax + 0.5));
    }
    return {lo, hi};
}

// One design's chip sections at any clock: the codes, the errors and, for the candidates
// kept, the design with those codes.
class Tuner {
   public:
    Tuner(const DesignedFilter& design, float pi, bool compensate, Coding coding = Coding::Design,
          std::vector<std::string> slots = {})
        : m_design(design),
          m_chips(chipSections(design, pi, coding)),
          m_slots(slots.empty() ? slotsOf(design.sections) : std::move(slots)),
          m_pi(pi),
          m_compensate(compensate),
          m_ratioCodeMin(coding == Coding::Design ? kRatioCodeMin : kFoqRatioCodeMin) {}

    const std::vector<ChipSection>& chips() const { return m_chips; }
    bool allowed(const ClockCandidate& c) const { return codesAllowed(c, m_ratioCodeMin); }

    // Codes and errors at `fclk`; nullopt when the design would stop there.
    std::optional<ClockCandidate> at(float fclk) const {
        if (!(fclk > 0.0f) || !std::isfinite(fclk)) return std::nullopt;
        ClockCandidate c;
        c.fclk = fclk;
        if (m_compensate)
            c.answers = compensationAnswers(m_design.sections, static_cast<double>(fclk));
        else
            c.answers.fo = c.answers.q = std::vector<std::string>(m_design.sections.size(), "0");
        for (const ChipSection& chip : m_chips) {
            const std::optional<Codes> codes =
                codesAt(chip, fclk, m_pi, c.answers.fo[chip.index], c.answers.q[chip.index]);
            if (!codes) return std::nullopt;
            Section s = chip.section;
            s.nf = codes->nf;
            s.nq = codes->nq;
            const TunedSection t =
                tunedSection(analyseCodes(s, m_slots[chip.index], static_cast<double>(fclk)),
                             *codes, m_compensate);
            c.worstFoErrorPct = std::max(c.worstFoErrorPct, std::fabs(t.foErrorPct));
            c.worstQErrorPct = std::max(c.worstQErrorPct, std::fabs(t.qErrorPct));
            c.sections.push_back(t);
        }
        return c;
    }

    // The clock's text and the design at the clock with the candidate's codes.
    void complete(ClockCandidate& c) const {
        c.fclkText = clockText(c.fclk);
        c.filter = m_design;
        c.filter.fclk = static_cast<double>(c.fclk);
        for (std::size_t i = 0; i < m_chips.size(); ++i) {
            Section& s = c.filter.sections[m_chips[i].index];
            s.nf = c.sections[i].nf;
            s.nq = c.sections[i].nq;
        }
    }

   private:
    const DesignedFilter& m_design;
    std::vector<ChipSection> m_chips;
    std::vector<std::string> m_slots;
    float m_pi;
    bool m_compensate;
    int m_ratioCodeMin;
};

void finish(ClockCandidate& c, const GridOptions& grid = {}) {
    c.analysis = analyseDesign(c.filter, grid);
    const auto& m = c.analysis.margin(CurveKind::Chip);
    if (m && m->pass && m->stop) c.chipMarginDb = std::min(*m->pass, *m->stop);
    c.chipFoErrorPct = 0.0;
    for (const SectionAnalysis& s : c.analysis.sections) {
        if (s.designed.kind == SectionKind::Pole) continue;
        const std::optional<SectionErrors> e = chipModelErrors(s);
        if (!e) {
            c.chipFoErrorPct.reset();
            break;
        }
        c.chipFoErrorPct = std::max(*c.chipFoErrorPct, std::fabs(e->foPct));
    }
}

}  // namespace

std::optional<SectionErrors> chipModelErrors(const SectionAnalysis& a) {
    if (!a.foCoded || !a.qCoded) return std::nullopt;
    const auto e = modelledErrorInMode(a.designed.mode, a.fclk / *a.foCoded, *a.qCoded);
    if (!e) return std::nullopt;
    return SectionErrors{(*a.foCoded * (1 + e->foPercent / 100) / a.designed.fo - 1) * 100,
                         (*a.qCoded * (1 + e->qPercent / 100) / a.designed.q - 1) * 100};
}

std::vector<std::string> compensationShortfalls(const ClockCandidate& candidate) {
    std::vector<std::string> lines;
    for (const TunedSection& t : candidate.sections) {
        if (std::fabs(t.foErrorPct) <= kCompensationTolerancePct &&
            std::fabs(t.qErrorPct) <= kCompensationTolerancePct)
            continue;
        lines.push_back(t.slot + ": Fo " + fixedText(t.foErrorPct, 3) + " %, Q " +
                        fixedText(t.qErrorPct, 3) +
                        " % from the targets; the codes reach no closer here");
    }
    return lines;
}

std::string clockText(float fclk) {
    std::string text;
    for (int decimals = 0; decimals <= 9; ++decimals) {
        text = fixedText(static_cast<double>(fclk), decimals);
        if (parseSingle(text) == fclk) break;
    }
    return text;
}

std::optional<ClockCandidate> evaluateClock(const DesignedFilter& design, const TunePart& part,
                                            float fclk, bool compensate) {
    const Tuner tuner(design, part.pi, compensate);
    std::optional<ClockCandidate> c = tuner.at(fclk);
    if (c) tuner.complete(*c);
    return c;
}

namespace {

// The best candidate of each range of constant codes, keyed by its clock's bits (one per clock
// for a list), over the Singles lo to hi.
using FoundCandidates = std::map<std::uint32_t, ClockCandidate>;

FoundCandidates searchIntervals(const Tuner& tuner, const TunePart& part,
                                const TuneOptions& options, const TuneProgress& progress, float lo,
                                float hi, ClockSearch& search) {
    FoundCandidates found;
    const auto consider = [&](float f, std::optional<std::int64_t> divisor) {
        std::optional<ClockCandidate> c = tuner.at(f);
        if (!c || !tuner.allowed(*c)) return std::optional<ClockCandidate>{};
        c->divisor = divisor;
        return c;
    };
    const auto keep = [&](std::optional<ClockCandidate> c) {
        if (c) found.emplace(bitsOf(c->fclk), std::move(*c));
    };

    if (options.source.kind == ClockSource::Kind::List) {
        for (const double f : options.source.clocks) {
            const float s = single(f);
            if (s >= lo && s <= hi) keep(consider(s, std::nullopt));
        }
        return found;
    }
    const std::vector<float> starts =
        boundaries(tuner.chips(), lo, hi, part.pi, options.compensate, progress);
    search.intervals = static_cast<int>(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const float a = starts[i];
        const float e = i + 1 < starts.size() ? std::nextafter(starts[i + 1], 0.0f) : hi;
        const std::optional<ClockCandidate> at = consider(a, std::nullopt);
        if (!at) continue;
        // Each error line is k fclk - 1: where the largest and the smallest k meet.
        double kMin = kInf, kMax = 0;
        for (const TunedSection& t : at->sections) {
            const double k = (1 + t.foErrorPct / 100) / static_cast<double>(a);
            kMin = std::min(kMin, k);
            kMax = std::max(kMax, k);
        }
        const double best = 2 / (kMax + kMin);
        std::optional<ClockCandidate> chosen;
        const auto offer = [&](float f, std::optional<std::int64_t> divisor) {
            std::optional<ClockCandidate> c = consider(f, divisor);
            if (c && (!chosen || better(*c, *chosen))) chosen = std::move(c);
        };
        if (options.source.kind == ClockSource::Kind::Any) {
            for (const float f : nearestSingles(best, a, e)) offer(f, std::nullopt);
        } else {
            for (const auto& [f, k] : nearestDivided(options.source.oscillator, best, a, e))
                offer(f, k);
        }
        keep(std::move(chosen));
        if (progress && i % 16 == 0 &&
            !progress(0.5 + 0.5 * static_cast<double>(i + 1) / static_cast<double>(starts.size())))
            break;
    }
    return found;
}

// The best `top` of the candidates found, ranked with their curves.
std::vector<ClockCandidate> rankCandidates(const Tuner& tuner, FoundCandidates found, int top) {
    std::vector<ClockCandidate> ranked;
    for (auto& [bits, c] : found) ranked.push_back(std::move(c));
    std::sort(ranked.begin(), ranked.end(), better);
    // The mask margin decides only among ties, so only the leaders need their curves.
    const std::size_t wanted = static_cast<std::size_t>(std::max(top, 1));
    std::size_t keepCount = std::min(wanted, ranked.size());
    while (keepCount < ranked.size() && tiedOnErrors(ranked[keepCount], ranked[keepCount - 1]))
        ++keepCount;
    ranked.resize(keepCount);
    // A tie can hold every range of the search (sections with one centre are all exact at
    // once); a coarser grid, which still holds every band edge, ranks it.
    const bool wideTie = keepCount > wanted;
    for (ClockCandidate& c : ranked) {
        tuner.complete(c);
        finish(c, wideTie ? kTieGrid : GridOptions{});
    }
    std::sort(ranked.begin(), ranked.end(), better);
    if (ranked.size() > wanted) ranked.resize(wanted);
    if (wideTie) {
        for (ClockCandidate& c : ranked) finish(c);
        std::sort(ranked.begin(), ranked.end(), better);
    }
    return ranked;
}

// The search over [search.clockMin, search.clockMax] once the range is known; `codesText`
// says in the problems which codes the clocks must give.
void searchRange(const Tuner& tuner, const TunePart& part, const TuneOptions& options,
                 const TuneProgress& progress, const std::string& codesText, ClockSearch& search) {
    // The Singles the clock field can hold inside the range.
    float lo = single(search.clockMin), hi = single(search.clockMax);
    if (static_cast<double>(lo) < search.clockMin) lo = std::nextafter(lo, kInfF);
    if (static_cast<double>(hi) > search.clockMax) hi = std::nextafter(hi, 0.0f);
    if (!(search.clockMin > 0) || !(lo <= hi) || !std::isfinite(hi)) {
        search.problem = "no clock from " + formatNumber(search.clockMin) + " to " +
                         formatNumber(search.clockMax) + " Hz " + codesText + " on this part";
        return;
    }
    search.candidates = rankCandidates(
        tuner, searchIntervals(tuner, part, options, progress, lo, hi, search), options.top);
    if (search.candidates.empty())
        search.problem = "no clock the source makes from " + formatNumber(search.clockMin) +
                         " to " + formatNumber(search.clockMax) + " Hz " + codesText;
}

// One section of the Fo and Q screen as a design of its own.
DesignedFilter sectionDesign(const Section& section) {
    DesignedFilter d;
    d.sections = {section};
    return d;
}

}  // namespace

ClockSearch searchClock(const DesignedFilter& design, const TunePart& part,
                        const TuneOptions& options, const TuneProgress& progress) {
    ClockSearch search;
    search.source = clockSourceText(options.source);
    const Tuner tuner(design, part.pi, options.compensate);
    const auto [defaultLo, defaultHi] = defaultRange(tuner.chips(), part, options.compensate);
    search.clockMin = options.clockMin.value_or(defaultLo);
    search.clockMax = options.clockMax.value_or(defaultHi);
    if (tuner.chips().empty()) {
        search.problem = "the design has no section on the chip";
        return search;
    }
    const std::string within = "codes every section within N_F " + std::to_string(kNfDesigned.min) +
                               " to " + std::to_string(kNfDesigned.max);
    searchRange(tuner, part, options, progress, within, search);
    return search;
}

ClockSearch searchSectionClock(const Section& section, const std::string& slot,
                               const TunePart& part, const TuneOptions& options,
                               const TuneProgress& progress) {
    ClockSearch search;
    search.source = clockSourceText(options.source);
    const DesignedFilter design = sectionDesign(section);
    const Tuner tuner(design, part.pi, options.compensate, Coding::FoqScreen, {slot});
    const auto accepted =
        acceptedClocks(static_cast<std::int16_t>(section.mode), static_cast<float>(section.fo));
    const std::string codesText = "gives Filter " + slot + " a ratio Fclk/Fo its mode takes";
    const auto range = sectionClockRange(section, part);
    if (!accepted || !range || tuner.chips().empty()) {
        search.problem = "no clock up to the part's limit " + codesText;
        return search;
    }
    // The screen refuses every clock outside its ratio limits, so the range stays inside them.
    search.clockMin =
        std::max(options.clockMin.value_or(range->first), static_cast<double>(accepted->first));
    search.clockMax =
        std::min(options.clockMax.value_or(range->second), static_cast<double>(accepted->second));
    searchRange(tuner, part, options, progress, codesText, search);
    return search;
}

std::optional<std::pair<double, double>> sectionClockRange(const Section& section,
                                                           const TunePart& part) {
    const auto accepted =
        acceptedClocks(static_cast<std::int16_t>(section.mode), static_cast<float>(section.fo));
    if (!accepted) return std::nullopt;
    const double lo = static_cast<double>(accepted->first);
    double hi = static_cast<double>(accepted->second);
    if (part.clockMaxHz > 0) hi = std::min(hi, part.clockMaxHz);
    if (hi < lo) return std::nullopt;
    return std::pair{lo, hi};
}

std::optional<ClockCandidate> evaluateSectionClock(const Section& section, const std::string& slot,
                                                   const TunePart& part, float fclk,
                                                   bool compensate) {
    const DesignedFilter design = sectionDesign(section);
    const Tuner tuner(design, part.pi, compensate, Coding::FoqScreen, {slot});
    std::optional<ClockCandidate> c = tuner.at(fclk);
    if (c) tuner.complete(*c);
    return c;
}

}  // namespace zqf
