/*
 * Builds an ExportSource either from a design file, by replaying its answers on a fresh state, or
 * from six typed codes, and renders it as JSON, CSV, a C header, an Arduino sketch or a SPICE
 * netlist. Both paths to a source pass the codes through `checkFields`. `exportText` first asks
 * `exportProblem`, then builds the ProgramImage (the 16 address bytes with WR high and the strobed
 * write sequence) and hands it to one writer per format. The writers share the part name, the
 * filter pairs and the comment block.
 */
#include "files/exports.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "files/design_session.h"
#include "files/spice_netlist.h"
#include "num/decimal_text.h"
#include "num/numeric_text.h"
#include "port/parallel_cable.h"
#include "program/program_bytes.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kNoCodes =
    "The design stores no codes: its Get Results stops before it reaches them.";
constexpr std::string_view kExportCaption = "Export";

// Looked up in order by `exportFormatNamed`; each name maps to one format.
constexpr std::pair<std::string_view, ExportFormat> kFormats[] = {
    {"json", ExportFormat::Json},
    {"csv", ExportFormat::Csv},
    {"c", ExportFormat::C},
    {"arduino", ExportFormat::Arduino},
    {"spice", ExportFormat::Spice}};

// Two uppercase hex digits, so 10 becomes "0x0A"; eight chars hold "0xFF" and its terminator.
std::string hex(std::uint8_t b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

std::string number(double v) { return formatForPrograms(v, 10); }

std::string partName(const ExportSource& s) { return std::string(profileOf(s.part).name); }

// The pointers refer into `s.codes`, so they are valid only while `s` is alive.
const std::array<std::pair<char, const SectionCodes*>, 2> filters(const ExportSource& s) {
    return {{{'A', &s.codes.a}, {'B', &s.codes.b}}};
}

// "lp" and so on; the same names as design files use.
Json designedJson(const std::vector<Section>& sections) {
    Json j = Json::array();
    for (const Section& s : sections)
        j.push_back({{"kind", kindName(s.kind)}, {"fo", s.fo}, {"q", s.q}});
    return j;
}

// The clock is written as JSON null when it is not given. `bytes` and `writes` are plain number
// arrays, and ordered_json keeps the keys in the order written here.
std::string jsonExport(const ExportSource& s, const ProgramImage& image) {
    Json filtersJson = Json::object();
    for (const auto& [name, c] : filters(s))
        filtersJson[std::string(1, name)] = {{"mode", c->mode}, {"n_f", c->nf}, {"n_q", c->nq}};
    Json j = {{"format", "zqf-codes"},
              {"part", partName(s)},
              {"design", s.design},
              {"clock_hz", s.fclk ? Json(*s.fclk) : Json(nullptr)},
              {"filters", filtersJson},
              {"designed_sections", designedJson(s.sections)},
              {"byte_bits", "bit 0 WR, bit 1 D0, bit 2 D1, bits 3-6 A0-A3"},
              {"bytes", image.bytes},
              {"writes", image.writes}};
    // With the replace handler, text that is not valid UTF-8 (the design text copied from a file,
    // say) is replaced rather than making `dump` throw.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Fields with commas or quotes are quoted, quotes doubled.
std::string csvField(const std::string& text) {
    // A newline also forces quoting. For example, `a"b` becomes `"a""b"`.
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// One table: every row starts with the table's name, so a reader can pick the rows it wants.
std::string csvExport(const ExportSource& s, const ProgramImage& image) {
    // Five tables follow, separated by blank lines, and each has its own header row beginning with
    // "table".
    std::string out = "table,key,value\n";
    out += "info,part," + partName(s) + "\n";
    out += "info,design," + csvField(s.design) + "\n";
    // When no clock is given the value field is left empty.
    out += "info,clock_hz," + (s.fclk ? number(*s.fclk) : std::string()) + "\n";
    out += "\ntable,filter,mode,n_f,n_q\n";
    for (const auto& [name, c] : filters(s))
        out += "codes," + std::string(1, name) + "," + std::to_string(c->mode) + "," +
               std::to_string(c->nf) + "," + std::to_string(c->nq) + "\n";
    out += "\ntable,index,kind,fo_hz,q\n";
    // Section indexes are one-based, while byte addresses below start at 0.
    for (std::size_t i = 0; i < s.sections.size(); ++i)
        out += "section," + std::to_string(i + 1) + "," +
               std::string(kindName(s.sections[i].kind)) + "," + number(s.sections[i].fo) + "," +
               number(s.sections[i].q) + "\n";
    out += "\ntable,address,byte,wr,d0,d1\n";
    for (std::size_t a = 0; a < image.bytes.size(); ++a) {
        const ChipLines l = linesOfDataByte(image.bytes[a]);
        out += "byte," + std::to_string(a) + "," + std::to_string(image.bytes[a]) + "," +
               std::to_string(int(l.wr)) + "," + std::to_string(int(l.d0)) + "," +
               std::to_string(int(l.d1)) + "\n";
    }
    out += "\ntable,write,byte,wr,address,d0,d1\n";
    // Write rows are numbered from 1. Unlike byte rows, they include the address line `a` from
    // each strobed write.
    for (std::size_t w = 0; w < image.writes.size(); ++w) {
        const ChipLines l = linesOfDataByte(image.writes[w]);
        out += "write," + std::to_string(w + 1) + "," + std::to_string(image.writes[w]) + "," +
               std::to_string(int(l.wr)) + "," + std::to_string(int(l.a)) + "," +
               std::to_string(int(l.d0)) + "," + std::to_string(int(l.d1)) + "\n";
    }
    return out;
}

// Text for a C comment: no "*/" can end it early, no backslash, nothing but printable ASCII.
std::string commentText(const std::string& text) {
    std::string out;
    // A backslash ending a // line would carry the comment on to the next line.
    for (char c : text) out += c == '\\' ? '/' : (c >= 0x20 && c < 0x7F) ? c : '?';
    for (std::size_t at; (at = out.find("*/")) != std::string::npos;) out[at + 1] = '_';
    return out;
}

// Eight bytes per line, each line starting with `indent`. For 16 bytes that gives two lines joined
// by ",\n" and no trailing comma.
std::string byteList(const std::array<std::uint8_t, 16>& bytes, const std::string& indent) {
    std::string out;
    for (std::size_t a = 0; a < bytes.size(); ++a)
        out += (a % 8 == 0 ? (a ? ",\n" : "") + indent : ", ") + hex(bytes[a]);
    return out;
}

std::string commentBlock(const ExportSource& s, const char* prefix) {
    std::string out;
    out += std::string(prefix) + "Part:   " + partName(s) + "\n";
    out += std::string(prefix) + "Design: " + commentText(s.design) + "\n";
    out +=
        std::string(prefix) + "Clock:  " + (s.fclk ? number(*s.fclk) + " Hz" : "not given") + "\n";
    // Without stored codes the block stops after the clock line and shows no filter lines.
    if (!s.codesStored)
        return out + prefix +
               "Codes:  none for the programming screen (a real pole or more than two "
               "sections)\n";
    for (const auto& [name, c] : filters(s))
        out += std::string(prefix) + "Filter " + name + ": mode " + std::to_string(c->mode) +
               ", N_F " + std::to_string(c->nf) + ", N_Q " + std::to_string(c->nq) + "\n";
    return out;
}

// Macros only, so that including the header anywhere defines nothing unused.
std::string cExport(const ExportSource& s, const ProgramImage& image) {
    std::string out = "/* Program codes for a " + partName(s) + ", written by zqf317.\n";
    out += commentBlock(s, " * ");
    out +=
        " *\n * ZQF_PROGRAM_BYTES: the data at addresses 0 to 15 with WR high; each byte is\n"
        " * bit 0 WR, bit 1 D0, bit 2 D1, bits 3 to 6 A0 to A3. Program the chip by writing\n"
        " * each byte, then the byte with WR low (byte & ~1), then the byte again.\n */\n";
    out += "#ifndef ZQF_PROGRAM_H\n#define ZQF_PROGRAM_H\n\n";
    out += "#define ZQF_PART \"" + partName(s) + "\"\n";
    // ZQF_CLOCK_HZ is defined only for a whole-number clock from 1 up to below 1e15; any other
    // clock, or none, leaves it undefined.
    if (s.fclk && *s.fclk >= 1 && *s.fclk < 1e15 && std::nearbyint(*s.fclk) == *s.fclk)
        out += "#define ZQF_CLOCK_HZ " + number(*s.fclk) + "UL\n";
    for (const auto& [name, c] : filters(s)) {
        const std::string f(1, name);
        out += "#define ZQF_MODE_" + f + " " + std::to_string(c->mode) + "\n";
        out += "#define ZQF_N_F_" + f + " " + std::to_string(c->nf) + "\n";
        out += "#define ZQF_N_Q_" + f + " " + std::to_string(c->nq) + "\n";
    }
    out += "#define ZQF_PROGRAM_BYTE_COUNT 16\n";
    // Every line of the byte list but the last must end in a backslash to continue the macro. So
    // each ",\n" becomes ", \" and a temporary '\r', and the next loop turns each '\r' back into a
    // newline.
    out += "#define ZQF_PROGRAM_BYTES { \\\n";
    std::string list = byteList(image.bytes, "    ");
    for (std::size_t at; (at = list.find(",\n")) != std::string::npos;)
        list.replace(at, 2, ", \\\r");
    for (char& c : list) c = c == '\r' ? '\n' : c;
    out += list + " }\n\n#endif\n";
    return out;
}

std::string arduinoClock(const ExportSource& s) {
    // There is no divider when the clock is missing or `arduinoClockDivider` rejects it.
    const auto divider = s.fclk ? arduinoClockDivider(*s.fclk) : std::nullopt;
    if (!divider)
        return "// The clock (" + (s.fclk ? number(*s.fclk) + " Hz" : std::string("not given")) +
               ") is not 8 MHz divided by a whole number, so the sketch does not make it;\n"
               "// feed the chip's clock input from elsewhere.\n"
               "const bool MAKE_CLOCK = false;\nconst unsigned int CLOCK_TOP = 0;\n";
    // Timer 1 toggles the pin on each match, so a 16 MHz board gives 8 MHz / (CLOCK_TOP + 1). For
    // example, a 1 MHz clock has divider 8, so CLOCK_TOP is 7.
    return "// The clock, " + number(*s.fclk) +
           " Hz, comes from Timer 1 on pin 9 (OC1A) of a 16 MHz ATmega328P\n"
           "// board; set MAKE_CLOCK to false to feed the chip's clock from elsewhere.\n"
           "const bool MAKE_CLOCK = true;\nconst unsigned int CLOCK_TOP = " +
           std::to_string(*divider - 1) + ";  // 8 MHz / (CLOCK_TOP + 1)\n";
}

// The sketch's pin assignments: one line to change for each pin.
constexpr std::string_view kArduinoPins = R"(//
// Wiring: one line to change for each pin.
const uint8_t PIN_WR = 2;  // write strobe, high at rest
const uint8_t PIN_D0 = 3;
const uint8_t PIN_D1 = 4;
const uint8_t PIN_A0 = 5;
const uint8_t PIN_A1 = 6;
const uint8_t PIN_A2 = 7;
const uint8_t PIN_A3 = 8;

)";

// The sketch's code after its program bytes: strobing each address as Send does, the clock.
constexpr std::string_view kArduinoProgram = R"(
// Sets all seven lines as the byte says.
void writeLines(uint8_t b) {
    digitalWrite(PIN_D0, (b >> 1) & 1);
    digitalWrite(PIN_D1, (b >> 2) & 1);
    digitalWrite(PIN_A0, (b >> 3) & 1);
    digitalWrite(PIN_A1, (b >> 4) & 1);
    digitalWrite(PIN_A2, (b >> 5) & 1);
    digitalWrite(PIN_A3, (b >> 6) & 1);
    digitalWrite(PIN_WR, b & 1);
    delayMicroseconds(10);
}

// As Send does: each address presented, strobed with WR low, presented again; the chip
// latches as WR rises.
void programChip() {
    for (uint8_t a = 0; a < 16; ++a) {
        writeLines(PROGRAM_BYTES[a]);
        writeLines(PROGRAM_BYTES[a] & 0xFE);
        writeLines(PROGRAM_BYTES[a]);
    }
}

void startClock() {
#if defined(__AVR_ATmega328P__)
    if (!MAKE_CLOCK) return;
    pinMode(9, OUTPUT);
    TCCR1A = _BV(COM1A0);             // toggle OC1A on compare match
    TCCR1B = _BV(WGM12) | _BV(CS10);  // CTC, no prescaler
    OCR1A = CLOCK_TOP;
#endif
}

void setup() {
    const uint8_t pins[7] = {PIN_WR, PIN_D0, PIN_D1, PIN_A0, PIN_A1, PIN_A2, PIN_A3};
    digitalWrite(PIN_WR, HIGH);
    for (uint8_t i = 0; i < 7; ++i) pinMode(pins[i], OUTPUT);
    startClock();
    programChip();
}

void loop() {}
)";

// The order matters: the pin and clock constants and PROGRAM_BYTES must come before
// kArduinoProgram, whose functions use them.
std::string arduinoExport(const ExportSource& s, const ProgramImage& image) {
    std::string out =
        "// Programs a " + partName(s) + " through seven digital pins, written by zqf317.\n";
    out += commentBlock(s, "// ");
    out += kArduinoPins;
    out += arduinoClock(s);
    out +=
        "\n// The data at addresses 0 to 15 with WR high: bit 0 WR, bit 1 D0, bit 2 D1, "
        "bits 3-6 A0-A3.\nconst uint8_t PROGRAM_BYTES[16] = {\n" +
        byteList(image.bytes, "    ") + "};\n";
    out += kArduinoProgram;
    return out;
}

std::string spiceExport(const ExportSource& s) {
    std::string problem;
    const std::optional<SpiceCircuit> circuit = spiceCircuit(s, problem);
    // An empty text when no circuit can be built; `exportProblem` reports the reason.
    if (!circuit) return {};
    std::string comments =
        "* SPICE netlist of the coded sections of a " + partName(s) + ", written by zqf317.\n";
    comments += commentBlock(s, "* ");
    // The Clock B line appears only when B's clock is given and differs from A's, including when
    // A's clock is missing.
    if (s.fclkB && s.fclkB != s.fclk) comments += "* Clock B: " + number(*s.fclkB) + " Hz\n";
    return spiceNetlist(*circuit, comments);
}

}  // namespace

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
    for (const auto& [n, f] : kFormats)
        if (n == name) return f;
    return std::nullopt;
}

// `image{}` starts every byte at zero. Bytes are stored by address as `programLines` orders them,
// and `writes` holds the whole strobe sequence.
ProgramImage programImage(const ProgramCodes& codes) {
    ProgramImage image{};
    const auto lines = programLines(codes);
    for (std::size_t a = 0; a < lines.size(); ++a) image.bytes[a] = parallelDataByte(lines[a]);
    for (const ChipLines& w : strobedWrites(lines)) image.writes.push_back(parallelDataByte(w));
    return image;
}

// The replay runs on a fresh Globalvariables, so the screens' own state is left alone. Stored
// codes are turned back into text and checked by the typed-code overload, which applies the same
// checks as typed codes. With no codes but a designed filter, the source keeps default codes and
// `codesStored` false, which `exportProblem` accepts only for SPICE.
std::variant<ExportSource, Refusal> exportSourceOf(const DesignFile& file) {
    Globalvariables g;
    ScriptedDialogs dialogs = replaying(file.answers);
    std::optional<DesignedFilter> filter;
    const StoredResults results = rerun(file, g, dialogs, &filter);
    std::variant<ExportSource, Refusal> checked = ExportSource{};
    if (results.codes) {
        const StoredCodes c = *results.codes;
        const auto text = [](int v) { return std::to_string(v); };
        checked = exportSourceOf(file.part, {text(c.modeA), text(c.nRatioA), text(c.nQA),
                                             text(c.modeB), text(c.nRatioB), text(c.nQB)});
        if (std::holds_alternative<Refusal>(checked)) return checked;
    } else if (!filter) {
        // Neither codes nor a designed filter leaves nothing to export.
        return Refusal{kNoCodes, kExportCaption};
    }
    ExportSource& s = std::get<ExportSource>(checked);
    s.part = file.part;
    s.codesStored = results.codes.has_value();
    s.sections = results.sections;
    s.filter = std::move(filter);
    if (file.screen == FileScreen::Design) {
        const DesignInputs& in = file.design;
        // A one-line summary of the inputs, e.g. "design screen, lp butterworth, rows …", using
        // the same type and response names as design files.
        s.design = "design screen, " + std::string(filterTypeName(in.type)) + " " +
                   std::string(responseName(in.response)) + ", rows " + in.fs1 + " / " + in.fp1 +
                   " / " + in.fp2 + " / " + in.fs2 + ", atten " + in.atten + ", ripple " +
                   in.ripple + ", mode " + in.mode;
        // `fclk` holds whatever `parseNumber` returns for the clock text.
        s.fclk = parseNumber(in.fclk);
    } else {
        const FoqInputs& in = file.foq;
        s.design = "Fo and Q screen, A: Fo " + in.foA + " Hz, Q " + in.qA + ", Fclk " + in.fclkA +
                   " Hz; B: Fo " + in.foB + " Hz, Q " + in.qB + ", Fclk " + in.fclkB + " Hz";
        // The Fo and Q screen has a clock per filter; B's clock is kept separately for the SPICE
        // comment.
        s.fclk = parseNumber(in.fclkA);
        s.fclkB = parseNumber(in.fclkB);
    }
    return checked;
}

std::variant<ExportSource, Refusal> exportSourceOf(Part part, const ProgramFields& fields) {
    const auto checked = checkFields(fields);
    // A refusal from `checkFields` is passed on unchanged.
    if (const auto* refusal = std::get_if<Refusal>(&checked)) return *refusal;
    ExportSource s;
    s.part = part;
    s.codes = std::get<ProgramCodes>(checked);
    s.design = "codes as typed";
    return s;
}

std::string exportText(ExportFormat format, const ExportSource& source) {
    // An empty text when `exportProblem` finds something; callers take the reason from
    // `exportProblem` itself.
    if (exportProblem(format, source)) return {};
    const ProgramImage image = programImage(source.codes);
    switch (format) {
        case ExportFormat::Json:
            return jsonExport(source, image);
        case ExportFormat::Csv:
            return csvExport(source, image);
        case ExportFormat::C:
            return cExport(source, image);
        case ExportFormat::Arduino:
            return arduinoExport(source, image);
        case ExportFormat::Spice:
            return spiceExport(source);
    }
    // Reached only for a format value outside the enum.
    return {};
}

std::optional<std::string> exportProblem(ExportFormat format, const ExportSource& source) {
    // Every format but SPICE needs stored codes; SPICE needs only a circuit that `spiceCircuit`
    // can build.
    if (format != ExportFormat::Spice)
        return source.codesStored ? std::nullopt
                                  : std::optional<std::string>(std::string(kNoCodes));
    std::string problem;
    if (spiceCircuit(source, problem)) return std::nullopt;
    return problem;
}

std::optional<long> arduinoClockDivider(double fclk) {
    // The negated test also rejects NaN.
    if (!(fclk > 0)) return std::nullopt;
    const double divider = 8e6 / fclk;
    // The divider must be a whole number from 1 to 65536, so CLOCK_TOP falls within 0 to 65535.
    // For example, 500 kHz gives 16 and is accepted, while 3 MHz gives 2.67 and is refused.
    if (divider < 1 || divider > 65536 || std::nearbyint(divider) != divider) return std::nullopt;
    return static_cast<long>(divider);
}

}  // namespace zqf
