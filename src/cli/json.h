// A small JSON writer: each function returns the JSON text of one value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zqf::cli {

std::string jsonString(std::string_view s);
std::string jsonStrings(const std::vector<std::string>& items);   // array of strings
std::string jsonArray(const std::vector<std::string>& rawItems);  // items already JSON
std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& rawMembers);
inline std::string jsonInt(std::int64_t v) { return std::to_string(v); }

}  // namespace zqf::cli
