/*
 * Turns a section's N_F and N_Q codes into the centre frequency and Q they ask for at a given
 * clock, with their errors against the designed values, and decides whether the chip can make that
 * section. analyseCodes does the code arithmetic and the mode-output check. analyseSection runs it
 * first and then asks the sampled-data loop for a stable section. slotsOf numbers the chip
 * sections two per chip and skips poles.
 */
#include "analysis/coded_section.h"

#include <cmath>
#include <string>

#include "analysis/sc_loop.h"
#include "chip/chip_codes.h"
#include "num/decimal_text.h"

namespace zqf {
namespace {

const char* kindCaption(SectionKind kind) {
    switch (kind) {
        case SectionKind::LowPass:
            return "low-pass";
        case SectionKind::HighPass:
            return "high-pass";
        case SectionKind::BandPass:
            return "band-pass";
        case SectionKind::Notch:
            return "notch";
        case SectionKind::AllPass:
            return "all-pass";
        case SectionKind::Pole:
            return "pole";
    }
    return "";
}

std::string number(double v) { return formatNumber(v); }

}  // namespace

std::optional<std::string> missingOutput(SectionKind kind, int mode) {
    // Modes outside 0..4 are rejected before any output check.
    if (mode < 0 || mode > 4) return "the chip has no mode " + std::to_string(mode);
    const char* needs = nullptr;
    switch (kind) {
        case SectionKind::HighPass:
            if (mode != 3) needs = " (high-pass needs mode 3)";
            break;
        case SectionKind::Notch:
            if (mode == 3 || mode == 4) needs = " (notch needs mode 1 or 2)";
            break;
        case SectionKind::AllPass:
            if (mode != 4) needs = " (all-pass needs mode 4)";
            break;
        default:
            break;
    }
    // Low-pass, band-pass and the other unlisted kinds take any valid mode.
    if (!needs) return std::nullopt;
    return "mode " + std::to_string(mode) + " has no " + kindCaption(kind) + " output" + needs;
}

double notchZeroFactor(int mode) { return mode == 2 ? 0.5 : 1.0; }

std::vector<std::string> slotsOf(const std::vector<Section>& sections) {
    std::vector<std::string> slots;
    int chipSections = 0;
    for (const Section& s : sections) {
        if (s.kind == SectionKind::Pole) {
            slots.emplace_back("external");
            continue;
        }
        // Poles do not advance the count, so sections LP, Pole, BP, HP get the slots 1A, external,
        // 1B, 2A.
        slots.push_back(std::to_string(chipSections / 2 + 1) + (chipSections % 2 ? "B" : "A"));
        ++chipSections;
    }
    return slots;
}

SectionAnalysis analyseCodes(const Section& section, const std::string& slot, double fclk) {
    SectionAnalysis a;
    a.designed = section;
    a.slot = slot;
    a.fclk = fclk;
    if (section.kind == SectionKind::Pole) return a;
    const int mode = section.mode;
    // If either code is absent, the coded values and both errors stay unset.
    if (!section.nf || !section.nq) {
        a.codedMissing = "no codes were listed";
    } else {
        // The centre is the clock divided by the code's ratio; a ratio of 100 at 1 MHz gives 10
        // kHz.
        a.foCoded = fclk / chip::ratioOfCode(mode, *section.nf);
        a.qCoded = chip::qOfCode(mode, *section.nq);
        // Errors are computed only against positive designed values; 10.1 kHz coded against 10 kHz
        // designed gives 1 %.
        if (section.fo > 0) a.foErrorPct = (*a.foCoded / section.fo - 1) * 100;
        if (a.qCoded && section.q > 0) a.qErrorPct = (*a.qCoded / section.q - 1) * 100;
        // The checks run in order: no Q first, then a non-positive or infinite Q, then the centre
        // frequency. Only the first failure is reported.
        if (!a.qCoded)
            a.codedMissing = "N_Q = " + number(*section.nq) +
                             (*section.nq == 128 ? " gives no finite Q" : " gives no positive Q");
        else if (!(*a.qCoded > 0) || !std::isfinite(*a.qCoded))
            a.codedMissing = "N_Q = " + number(*section.nq) + " gives no positive Q";
        else if (!(*a.foCoded > 0) || !std::isfinite(*a.foCoded))
            a.codedMissing = "N_F = " + number(*section.nf) + " gives no positive centre frequency";
    }
    // The mode check runs only when the codes gave a usable section, so a code problem is reported
    // before a wrong mode.
    if (a.codedMissing.empty()) {
        if (const auto missing = missingOutput(section.kind, mode)) a.codedMissing = *missing;
    }
    // chipMissing starts as a copy of codedMissing, so analyseSection has to test only one field.
    a.chipMissing = a.codedMissing;
    return a;
}

SectionAnalysis analyseSection(const Section& section, const std::string& slot, double fclk) {
    SectionAnalysis a = analyseCodes(section, slot, fclk);
    // An empty chipMissing means analyseCodes set foCoded and qCoded and found them positive and
    // finite, so both dereferences below are sound.
    if (section.kind == SectionKind::Pole || !a.chipMissing.empty()) return a;
    const int mode = section.mode;
    const double ratio = fclk / *a.foCoded;
    if (!loopBiquad(mode, ratio, *a.qCoded))
        a.chipMissing = "the sampled-data loop has no stable section at clock ratio " +
                        number(std::round(ratio * 100) / 100) + " and Q " +
                        number(std::round(*a.qCoded * 1000) / 1000);
    return a;
}

}  // namespace zqf
