// The desktop program runs in the user's locale (Qt sets it from the environment), where the C
// library writes a decimal comma. Texts that are read back (clock fields, prompt answers) or
// read by other programs (exports) must keep the point there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis/clock_optimiser.h"
#include "analysis/sc_compensation.h"
#include "num/decimal_text.h"

namespace zqf {
namespace {

namespace fs = std::filesystem;

class CommaLocale : public testing::Test {
   protected:
    void SetUp() override {
        if (std::setlocale(LC_ALL, kName)) return;
        // Not installed: build it from the locales package's sources into a scratch folder.
        m_dir = fs::temp_directory_path() / ("zqf-locale-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        const std::string build =
            "localedef -i de_DE -f UTF-8 '" + (m_dir / kName).string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(build.c_str());
        setenv("LOCPATH", m_dir.c_str(), 1);
        if (!std::setlocale(LC_ALL, kName))
            GTEST_SKIP() << "no comma locale: localedef and the locales package are needed";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        if (!m_dir.empty()) fs::remove_all(m_dir);
    }

   private:
    static constexpr const char* kName = "de_DE.UTF-8";
    fs::path m_dir;
};

TEST_F(CommaLocale, NumbersKeepTheDecimalPoint) {
    // The fixture's locale really writes a comma, so the checks below can fail.
    char c[16];
    std::snprintf(c, sizeof c, "%.1f", 1.5);
    ASSERT_STREQ(c, "1,5");

    EXPECT_EQ(formatNumber(1303.99), "1303.99");
    EXPECT_EQ(fixedText(-2.5, 3), "-2.500");
    EXPECT_EQ(numberText(0.1), "0.1");
    EXPECT_EQ(formatForPrograms(1303.990451, 10), "1303.990451");
    EXPECT_EQ(formatForPrograms(2.5e-7, 17), "2.4999999999999999e-07");
    EXPECT_EQ(clockText(163864.27f), "163864.27");
    EXPECT_EQ(percentageAnswer(0.005), "0.500000000");

    ClockCandidate c1;
    c1.sections.push_back({"1A", 16, 9, 0.25, -1.5});
    EXPECT_EQ(compensationShortfalls(c1),
              std::vector<std::string>{
                  "1A: Fo 0.250 %, Q -1.500 % from the targets; the codes reach no closer here"});
}

}  // namespace
}  // namespace zqf
