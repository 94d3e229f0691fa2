#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cli/report.h"
#include "run_cli.h"

namespace zqf::cli {
namespace {

// Whether every byte sequence of `s` is well-formed UTF-8, as a JSON reader requires.
bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

TEST(Json, StringsKeepUtf8AndReplaceBytesThatAreNone) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Fo \xc3\xa9t\xc3\xa9 \xe2\x82\xac", "\"Fo \xc3\xa9t\xc3\xa9 \xe2\x82\xac\""},
        {"a\xff"
         "b",
         "\"a\\ufffdb\""},                              // a byte no UTF-8 text holds
        {"\xe9t\xe9", "\"\\ufffdt\\ufffd\""},           // Latin-1 letters
        {"\xc3", "\"\\ufffd\""},                        // a sequence cut short
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},             // an overlong '/'
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate half
        {"q\"\\\n\x01", "\"q\\\"\\\\\\n\\u0001\""},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonText(Json(c.in)), c.out) << c.in;
}

// The one-line layout every report has always had, whatever the library's own dump does.
TEST(Json, ReportsKeepTheirOneLineLayout) {
    const Json value = {{"a", Json::array()},
                        {"b", {1, nullptr, true, "x"}},
                        {"c", {{"d", -32768}}},
                        {"Pi", 3.1415901184082031}};
    EXPECT_EQ(jsonText(value),
              "{\"a\": [], \"b\": [1, null, true, \"x\"], \"c\": {\"d\": -32768}, "
              "\"Pi\": 3.1415901184082031}");
    // JSON has no infinity or NaN: such a number is null, so the text still parses.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(jsonText(Json{{"x", inf}, {"y", -inf}, {"z", std::nan("")}}),
              "{\"x\": null, \"y\": null, \"z\": null}");
}

TEST(Json, AnswerTypedInAnotherEncodingStillGivesValidJson) {
    const Result r =
        runCli({"foq", "--part", "ZQF317", "--sc-error", "--answer", "10\xb0", "--json"});
    EXPECT_EQ(r.status, kRefused);
    EXPECT_TRUE(validUtf8(r.out)) << r.out;
    EXPECT_TRUE(contains(r.out, "\"answer\": \"10\\ufffd\"")) << r.out;
}

}  // namespace
}  // namespace zqf::cli
