/*
 * Reads and writes the clock-source text. parseClockSource turns "any", "divider:F" or
 * "list:F1,F2,..." into a ClockSource, checking each frequency with parsePositiveHz, and
 * clockSourceText writes the same forms back from the kind and the stored numbers. On a failed
 * parse the reason goes into `error` as one line.
 */
#include "analysis/clock_source.h"

#include <cmath>

#include "num/decimal_text.h"
#include "num/numeric_text.h"

namespace zqf {

std::optional<double> parsePositiveHz(std::string_view text) {
    const std::optional<double> v = parseNumber(text);
    // `!(*v > 0)` also rejects NaN, since every comparison with NaN is false; isfinite then drops
    // the infinities.
    if (!v || !(*v > 0) || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<ClockSource> parseClockSource(std::string_view text, std::string& error) {
    constexpr std::string_view kDivider = "divider:", kList = "list:";
    ClockSource source;
    // Only the exact text "any" matches; a default ClockSource is already Kind::Any.
    if (text == "any") return source;
    if (text.starts_with(kDivider)) {
        const std::optional<double> f = parsePositiveHz(text.substr(kDivider.size()));
        if (!f) {
            error = "divider:F_OSC needs a positive oscillator frequency in Hz";
            return std::nullopt;
        }
        source.kind = ClockSource::Kind::Divider;
        source.oscillator = *f;
        return source;
    }
    if (text.starts_with(kList)) {
        source.kind = ClockSource::Kind::List;
        std::string_view rest = text.substr(kList.size());
        // Each comma-separated piece must pass parsePositiveHz on its own, and one bad piece fails
        // the whole list. The loop parses at least once, so a successful list holds at least one
        // frequency.
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::optional<double> f = parsePositiveHz(rest.substr(0, comma));
            if (!f) {
                error = "list:F1,F2,... needs positive frequencies in Hz, separated by commas";
                return std::nullopt;
            }
            source.clocks.push_back(*f);
            // substr(0, npos) takes the rest of the text, so the last piece is parsed before the
            // loop stops.
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
        return source;
    }
    error =
        "unknown clock source '" + std::string(text) + "' (any, divider:F_OSC or list:F1,F2,...)";
    return std::nullopt;
}

std::string clockSourceText(const ClockSource& source) {
    switch (source.kind) {
        case ClockSource::Kind::Any:
            break;
        case ClockSource::Kind::Divider:
            return "divider:" + formatNumber(source.oscillator);
        case ClockSource::Kind::List: {
            std::string text = "list:";
            for (std::size_t i = 0; i < source.clocks.size(); ++i)
                text += (i ? "," : "") + formatNumber(source.clocks[i]);
            return text;
        }
    }
    // Kind::Any breaks out of the switch to reach this line.
    return "any";
}

}  // namespace zqf
