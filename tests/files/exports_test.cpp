/*
 * Checks the exports of a pair of filter codes. programImage turns the codes into 16 bytes and 48
 * writes, which are replayed through ChipModel to confirm what the chip ends up holding.
 * exportText renders JSON, CSV, a C header and an Arduino sketch: the first two are parsed here,
 * and the last two are compiled and run with gcc, g++ and avr-g++ in a scratch folder.
 * exportSourceOf builds an ExportSource from a design file by re-running it.
 */
#include "files/exports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "chip/chip_model.h"
#include "design/presets.h"
#include "files/design_session.h"
#include "port/parallel_cable.h"
#include "scratch_dir.h"

namespace zqf {
namespace {

namespace fs = std::filesystem;

// Mode 0 is sent as mode 2, and mode 3 exchanges the field's bits: both show in the bytes.
ExportSource source(std::optional<double> fclk = 400000) {
    ExportSource s;
    s.part = Part::ZQF318;
    // The design text holds a comment end, a comma, quotes, a newline and a backslash, so every
    // format's escaping is exercised.
    s.design = "test */ design, \"quoted\"\nsecond line \\";
    s.fclk = fclk;
    // Filter A is mode 3, n_f 19, n_q 99 and filter B is mode 0, n_f 63, n_q 127, as the JSON test
    // below reads them back.
    s.codes = {{3, 19, 99}, {0, 63, 127}};
    s.sections = {{SectionKind::LowPass, 1153.25, 2.183, 1, 19.0, 99.0}};
    return s;
}

// What the chip holds after the writes.
ChipModel chipAfter(const std::vector<std::uint8_t>& writes) {
    ChipModel chip;
    // Each write is decoded into the chip's lines before the model applies it.
    for (std::uint8_t w : writes) chip.apply(linesOfDataByte(w));
    return chip;
}

TEST(Exports, TheWritesProgramTheCodesWithACleanStrobe) {
    const ProgramImage image = programImage(source().codes);
    // 48 writes are three for each of the 16 bytes.
    ASSERT_EQ(image.writes.size(), 48u);
    const ChipModel chip = chipAfter(image.writes);
    EXPECT_TRUE(chip.violations().empty());
    EXPECT_EQ(chip.section(0), (SectionCodes{3, 19, 99}));
    // Filter B was given mode 0 and the chip holds mode 2.
    EXPECT_EQ(chip.section(1), (SectionCodes{2, 63, 127}));
    for (std::size_t a = 0; a < 16; ++a) {
        // Byte a is first written as it stands, then with bit 0 cleared. Bit 0 is the WR line, as
        // the host pin layer packs the lines. The third write of each group is checked only
        // through ChipModel.
        EXPECT_EQ(image.writes[3 * a], image.bytes[a]);
        EXPECT_EQ(image.writes[3 * a + 1], image.bytes[a] & 0xFE);
        // Byte a carries address a on the address lines.
        EXPECT_EQ(linesOfDataByte(image.bytes[a]).a, a);
    }
}

TEST(Exports, JsonHoldsCodesBytesAndWrites) {
    const auto j = nlohmann::json::parse(exportText(ExportFormat::Json, source()));
    const ProgramImage image = programImage(source().codes);
    EXPECT_EQ(j["part"], "ZQF318");
    EXPECT_EQ(j["clock_hz"], 400000.0);
    EXPECT_EQ(j["filters"]["A"], (nlohmann::json{{"mode", 3}, {"n_f", 19}, {"n_q", 99}}));
    EXPECT_EQ(j["filters"]["B"]["n_q"], 127);
    EXPECT_EQ(j["designed_sections"][0]["fo"], 1153.25);
    EXPECT_EQ(j["bytes"].get<std::vector<int>>(),
              std::vector<int>(image.bytes.begin(), image.bytes.end()));
    EXPECT_EQ(j["writes"].get<std::vector<std::uint8_t>>(), image.writes);
}

std::vector<std::vector<std::string>> csvRows(const std::string& text, const std::string& table) {
    // Splits on every comma and ignores quotes, so it only suits tables of plain cells. The quoted
    // design text is checked as a substring instead.
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(table + ",", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(Exports, CsvHasATableForCodesSectionsBytesAndWrites) {
    const std::string text = exportText(ExportFormat::Csv, source());
    const ProgramImage image = programImage(source().codes);
    // CSV quoting: the field is wrapped in quotes, each quote inside is doubled, and the newline
    // and backslash are kept as they are.
    EXPECT_NE(text.find("info,design,\"test */ design, \"\"quoted\"\"\nsecond line \\\"\n"),
              std::string::npos);
    const auto codes = csvRows(text, "codes");
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], (std::vector<std::string>{"codes", "A", "3", "19", "99"}));
    EXPECT_EQ(codes[1], (std::vector<std::string>{"codes", "B", "0", "63", "127"}));
    EXPECT_EQ(csvRows(text, "section")[0],
              (std::vector<std::string>{"section", "1", "lp", "1153.25", "2.183"}));
    const auto bytes = csvRows(text, "byte");
    const auto writes = csvRows(text, "write");
    ASSERT_EQ(bytes.size(), 16u);
    ASSERT_EQ(writes.size(), 48u);
    std::vector<std::uint8_t> written;
    for (const auto& w : writes) {
        // Each write row holds the byte in cell 2 and, in cells 3 and 4, its WR and address lines
        // as the chip decodes them.
        const ChipLines l = linesOfDataByte(static_cast<std::uint8_t>(std::stoi(w[2])));
        EXPECT_EQ(w[3], std::to_string(int(l.wr)));
        EXPECT_EQ(w[4], std::to_string(int(l.a)));
        written.push_back(static_cast<std::uint8_t>(std::stoi(w[2])));
    }
    EXPECT_EQ(written, image.writes);
    EXPECT_EQ(bytes[5][2], std::to_string(image.bytes[5]));
}

// A scratch directory for compiler runs.
using Scratch = testing_files::ScratchDir;

// std::system returns 0 when the command ran and exited with status 0.
int shell(const std::string& command) { return std::system(command.c_str()); }

// The header compiles without a warning as C and as C++, and what it defines is the codes.
TEST(Exports, CHeaderCompilesWarningFreeAsCAndCxxAndHoldsTheBytes) {
    const Scratch s;
    // main.c includes the header twice, so it must survive repeated inclusion under -Werror.
    // ZQF_CLOCK_HZ is printed with %lu, so -Wall warns unless it has type unsigned long.
    s.put("zqf_program.h", exportText(ExportFormat::C, source()));
    s.put("main.c", R"(#include <stdio.h>
#include "zqf_program.h"
#include "zqf_program.h"
static const unsigned char bytes[ZQF_PROGRAM_BYTE_COUNT] = ZQF_PROGRAM_BYTES;
int main(void) {
    unsigned i;
    printf("%s %lu %d %d %d %d %d %d", ZQF_PART, ZQF_CLOCK_HZ, ZQF_MODE_A, ZQF_N_F_A, ZQF_N_Q_A,
           ZQF_MODE_B, ZQF_N_F_B, ZQF_N_Q_B);
    for (i = 0; i < sizeof bytes; ++i) printf(" %d", bytes[i]);
    return 0;
}
)");
    const std::string d = s.dir.string();
    ASSERT_EQ(shell("cd " + d + " && gcc -std=c99 -Wall -Wextra -Wpedantic -Werror main.c -o c"),
              0);
    // The same main.c is compiled as C++ with -x c++, so the header must be valid in both
    // languages.
    ASSERT_EQ(shell("cd " + d + " && g++ -Wall -Wextra -Wpedantic -Werror -x c++ main.c -o cxx"),
              0);
    ASSERT_EQ(shell("cd " + d + " && ./c > c.out && ./cxx > cxx.out"), 0);
    // The part, the clock and the six codes, with filter B's mode still 0 as given, followed by
    // the 16 bytes.
    std::string expected = "ZQF318 400000 3 19 99 0 63 127";
    for (std::uint8_t b : programImage(source().codes).bytes) expected += " " + std::to_string(b);
    EXPECT_EQ(s.read("c.out"), expected);
    EXPECT_EQ(s.read("cxx.out"), expected);
}

// A pin layer of our own: on the host it records the seven lines at each settle delay, so the
// sketch's writes can be compared with Send's; on the AVR it drives real port registers.
const char* kPinLayer = R"(#pragma once
#include <stdint.h>
#ifdef __AVR__
#include <avr/io.h>
#endif
#define HIGH 1
#define LOW 0
#define OUTPUT 1
void pinMode(uint8_t pin, uint8_t mode);
void digitalWrite(uint8_t pin, uint8_t value);
void delayMicroseconds(unsigned int us);
)";

// The host layer prints the seven lines at each delay, packed as WR in bit 0, D0 in bit 1, D1 in
// bit 2 and A0 to A3 in bits 3 to 6. Each delay in the sketch therefore prints one write. pinMode
// counts the pins made outputs, and loop runs once.
const char* kHostPins = R"(#include "Arduino.h"
#include <stdio.h>
static uint8_t level[20];
static int outputs;
void pinMode(uint8_t pin, uint8_t) { ++outputs; (void)pin; }
void digitalWrite(uint8_t pin, uint8_t value) { level[pin] = value; }
// The sketch's default pins: WR 2, D0 3, D1 4, A0 5 .. A3 8.
void delayMicroseconds(unsigned int) {
    printf("%d ", level[2] | level[3] << 1 | level[4] << 2 | level[5] << 3 | level[6] << 4 |
                      level[7] << 5 | level[8] << 6);
}
void setup();
void loop();
int main() { setup(); loop(); printf("outputs %d", outputs); return 0; }
)";

// The AVR layer maps every pin onto a PORTD bit by pin & 7. It is built only, never run.
const char* kAvrPins = R"(#include "Arduino.h"
#include <util/delay.h>
void pinMode(uint8_t pin, uint8_t mode) { if (mode) DDRD |= (uint8_t)(1u << (pin & 7)); }
void digitalWrite(uint8_t pin, uint8_t value) {
    if (value) PORTD |= (uint8_t)(1u << (pin & 7)); else PORTD &= (uint8_t)~(1u << (pin & 7));
}
void delayMicroseconds(unsigned int us) { while (us--) _delay_us(1); }
void setup();
void loop();
int main() { setup(); for (;;) loop(); }
)";

TEST(Exports, ArduinoSketchMakesSendsWritesAndBuildsForTheAvr) {
    const Scratch s;
    const ProgramImage image = programImage(source().codes);
    s.put("sketch.ino", exportText(ExportFormat::Arduino, source()));
    s.put("Arduino.h", kPinLayer);
    s.put("host.cpp", kHostPins);
    s.put("avr.cpp", kAvrPins);
    const std::string d = s.dir.string();
    // -include supplies Arduino.h to a sketch that does not include it. -x none returns host.cpp
    // to language by suffix.
    ASSERT_EQ(shell("cd " + d +
                    " && g++ -Wall -Wextra -Werror -include Arduino.h -x c++ "
                    "sketch.ino -x none host.cpp -o host && ./host > host.out"),
              0);
    std::string expected;
    for (std::uint8_t w : image.writes) expected += std::to_string(w) + " ";
    // The sketch must make exactly the writes Send would make, and set all seven lines as outputs.
    EXPECT_EQ(s.read("host.out"), expected + "outputs 7");

    ASSERT_EQ(shell("cd " + d +
                    " && avr-g++ -mmcu=atmega328p -DF_CPU=16000000UL -Os -Wall "
                    "-Wextra -Werror -include Arduino.h -x c++ sketch.ino -x none avr.cpp -o "
                    "sketch.elf"),
              0);
    EXPECT_TRUE(fs::file_size(s.dir / "sketch.elf") > 0);
}

TEST(Exports, ArduinoMakesOnlyClocksTheTimerCanDivide) {
    // 400000 divides 8 MHz by 20 and 8e6 by 1. 150000 would need 53.3 and 8e6/65537 would need
    // 65537, so both are refused. 16e6 would need 0.5 and is refused too.
    EXPECT_EQ(arduinoClockDivider(400000), 20);
    EXPECT_EQ(arduinoClockDivider(8e6), 1);
    EXPECT_EQ(arduinoClockDivider(150000), std::nullopt);  // 53.3
    EXPECT_EQ(arduinoClockDivider(8e6 / 65537), std::nullopt);
    EXPECT_EQ(arduinoClockDivider(16e6), std::nullopt);
    const std::string made = exportText(ExportFormat::Arduino, source(400000));
    // CLOCK_TOP is the divider less one: 20 − 1 = 19.
    EXPECT_NE(made.find("const bool MAKE_CLOCK = true;\nconst unsigned int CLOCK_TOP = 19;"),
              std::string::npos);
    const std::string not_made = exportText(ExportFormat::Arduino, source(150000));
    EXPECT_NE(not_made.find("const bool MAKE_CLOCK = false;"), std::string::npos);
}

// A design file exports the codes its re-run stores, after the programming screen's checks.
TEST(Exports, DesignFileSourceUsesTheRerunsCodes) {
    DesignInputs in;
    applyType(in, FilterType::LowPass);
    applyResponse(in, Response::Chebyshev);
    DesignFile f;
    f.part = Part::ZQF318;
    f.design = in;
    // The file holds no answers or results, so the codes come from the re-run alone.
    const auto made = exportSourceOf(f);
    ASSERT_TRUE(std::holds_alternative<ExportSource>(made));
    const ExportSource& s = std::get<ExportSource>(made);
    EXPECT_EQ(s.codes, (ProgramCodes{{1, 19, 99}, {1, 57, 25}}));
    // The clock is the preset's 150000. The Arduino clock test shows the timer cannot make it, yet
    // the source is still built.
    EXPECT_EQ(s.fclk, 150000.0);
    EXPECT_EQ(s.sections.size(), 2u);

    // A run that stores no codes, and codes the programming screen would refuse, are refused.
    f.design.fclk = "abc";
    const auto none = exportSourceOf(f);
    // A clock of "abc" stores no codes, which is refused under the caption "Export".
    ASSERT_TRUE(std::holds_alternative<Refusal>(none));
    EXPECT_EQ(std::get<Refusal>(none).caption, "Export");
    f.design.fclk = "2000000";
    const auto refused = exportSourceOf(f);
    ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
    // A run that does store codes, but codes the programming screen refuses, is refused under that
    // screen's own caption.
    EXPECT_NE(std::get<Refusal>(refused).caption, "Export");
}

}  // namespace
}  // namespace zqf
