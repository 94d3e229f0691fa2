/*
 * Turns a finished DesignContext into numbers and text. sectionsOf pairs each coded centre with
 * the Q coded at the same index and marks the real pole. writeResultsArea fills the four result
 * lists from the coded values. Both read poleRows, so the pole is found at the same index in the
 * sections and in the rows.
 */
#include "design/design_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "num/decimal_text.h"
#include "num/rounding.h"

namespace zqf {
namespace {

// A code is a whole number held as a Single. It is listed whatever its size (beyond the chip's
// field it is only warned about); publishing refuses one that does not fit 16 bits.
std::string codeText(float code) {
    const double c = static_cast<double>(code);
    // Below 9e15 every whole double fits exactly in an int64, so the code prints as plain digits;
    // anything larger falls back to formatNumber.
    if (std::fabs(c) < 9.0e15) return formatInteger(static_cast<std::int64_t>(c));
    return formatNumber(c);
}

SectionKind chipKind(FilterType type) {
    switch (type) {
        case FilterType::HighPass:
            return SectionKind::HighPass;
        case FilterType::BandPass:
            return SectionKind::BandPass;
        case FilterType::Notch:
            return SectionKind::Notch;
        case FilterType::AllPass:
            return SectionKind::AllPass;
        default:
            return SectionKind::LowPass;
    }
}

// Finds the pole's index among count pairs. With count 3, BlankFirst matches only index 0 and
// DropLast only index 2.
bool isPole(const DesignContext& ctx, std::size_t i, std::size_t count) {
    if (ctx.poleRows == PoleRows::BlankFirst) return i == 0;
    if (ctx.poleRows == PoleRows::DropLast) return i + 1 == count;
    return false;
}

}  // namespace

double hertz(const Globalvariables& g, float radians) {
    return static_cast<double>(radians) / (2.0 * static_cast<double>(g.Pi));
}

std::vector<Section> sectionsOf(const DesignContext& ctx) {
    // A centre or Q without a partner at the same index gets no section.
    const std::size_t count = std::min(ctx.centres.size(), ctx.qs.size());
    std::vector<Section> sections;
    for (std::size_t i = 0; i < count; ++i) {
        Section s;
        s.fo = hertz(ctx.g, ctx.centres[i].designed);
        if (isPole(ctx, i, count)) {
            s.kind = SectionKind::Pole;
        } else {
            s.kind = chipKind(ctx.type);
            s.q = static_cast<double>(ctx.qs[i].designed);
            s.mode = ctx.mode;
            s.nf = static_cast<double>(ctx.centres[i].code);
            s.nq = static_cast<double>(ctx.qs[i].code);
        }
        sections.push_back(s);
    }
    return sections;
}

void writeResultsArea(const DesignContext& ctx, DesignResult& result) {
    result.poles = ctx.poles ? formatInteger(*ctx.poles) : std::string();
    result.orderEstimate = ctx.orderEstimate;
    const float twoPi = single(2.0 * static_cast<double>(ctx.g.Pi));
    for (const CodedValue& c : ctx.centres) {
        // The Fo rows show the coded centre (after any correction) divided by 2·Pi held as a
        // Single. Section::fo uses the designed centre instead.
        const double hz = static_cast<double>(c.coded) / static_cast<double>(twoPi);
        result.fo.push_back(formatNumber(roundToDecimals(hz, 1)));
        result.nRatio.push_back(codeText(c.code));
    }
    for (const CodedValue& c : ctx.qs) {
        result.q.push_back(formatNumber(roundToDecimals(static_cast<double>(c.coded), 3)));
        result.nQ.push_back(codeText(c.code));
    }
    // The real pole is no section of the chip: its code rows show empty, or go.
    if (ctx.poleRows == PoleRows::BlankFirst) {
        if (!result.nRatio.empty()) result.nRatio.front().clear();
        if (!result.nQ.empty()) result.nQ.front().clear();
    } else if (ctx.poleRows == PoleRows::DropLast) {
        if (!result.nRatio.empty()) result.nRatio.pop_back();
        if (!result.nQ.empty()) result.nQ.pop_back();
    }
}

}  // namespace zqf
