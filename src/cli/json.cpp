/*
 * Builds JSON text by hand from strings. jsonString quotes and escapes one text and checks its
 * bytes as UTF-8 on the way. jsonArray and jsonObject only join values that are already JSON, so a
 * caller renders each item or member value first, as jsonStrings does with jsonString. Only object
 * keys are escaped by the joiners.
 */
#include "cli/json.h"

#include <cstdio>

namespace zqf::cli {
namespace {

// Length of the well-formed UTF-8 sequence that starts s[i], or 0 when none does there.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    // at reads with no bounds check; the size test below runs before any byte past the lead is
    // read.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned lead = at(0);
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 could only start overlong forms, 0xF5 and up lie beyond U+10FFFF, and a
    // stray continuation byte 0x80 to 0xBF starts nothing, so all of them return 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    else
        return 0;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    // A sequence cut off by the end fails here: "\xE2\x82" at the end has n = 3, and i + 3 passes
    // the size.
    if (i + n > s.size() || at(1) < lo || at(1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // A text typed in another encoding must not make the whole report unreadable.
            const std::size_t n = utf8Length(s, i);
            if (n == 0) {
                out += "\\ufffd";
            } else {
                out += s.substr(i, n);
                // n - 1, because the loop's ++i steps over the last byte.
                i += n - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string jsonArray(const std::vector<std::string>& rawItems) {
    std::string out = "[";
    for (std::size_t i = 0; i < rawItems.size(); ++i) out += (i ? ", " : "") + rawItems[i];
    return out + "]";
}

std::string jsonStrings(const std::vector<std::string>& items) {
    std::vector<std::string> raw;
    for (const auto& s : items) raw.push_back(jsonString(s));
    return jsonArray(raw);
}

std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& rawMembers) {
    std::string out = "{";
    for (std::size_t i = 0; i < rawMembers.size(); ++i)
        out += (i ? ", " : "") + jsonString(rawMembers[i].first) + ": " + rawMembers[i].second;
    return out + "}";
}

}  // namespace zqf::cli
