#include "cli/json.h"

#include <cstdio>

namespace zqf::cli {

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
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
