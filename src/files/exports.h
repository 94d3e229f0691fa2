// Exports: the codes the programming screen would send, with the 16 program bytes and the 48
// strobed writes, as JSON, CSV, a C header or an Arduino sketch. Every byte is the data byte of
// the parallel cable: bit 0 WR, bit 1 D0, bit 2 D1, bits 3 to 6 A0 to A3. The SPICE netlist
// simulates the coded sections instead (see spice_netlist.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design/section.h"
#include "files/design_file.h"
#include "program/send_checks.h"

namespace zqf {

enum class ExportFormat { Json, Csv, C, Arduino, Spice };

// The format named "json", "csv", "c", "arduino" or "spice".
std::optional<ExportFormat> exportFormatNamed(std::string_view name);

struct ExportSource {
    Part part = Part::ZQF317;
    std::string design;          // one line saying where the codes come from
    std::optional<double> fclk;  // Hz, when known
    ProgramCodes codes;
    std::vector<Section> sections;  // the designed sections, when the codes come from a design
    std::optional<DesignedFilter> filter;  // the whole design, from the design screen
    std::optional<double> fclkB;  // Filter B's own clock, when it has one (the Fo and Q screen)
    // False when the design stored no codes (a real pole, or more than two sections): only the
    // SPICE netlist, which takes each section's own codes, can be made.
    bool codesStored = true;
};

// What an export holds, derived from the codes.
struct ProgramImage {
    std::array<std::uint8_t, 16> bytes;  // each address at rest, WR high
    std::vector<std::uint8_t> writes;    // the 48 writes of Send, in order
};
ProgramImage programImage(const ProgramCodes& codes);

// The source of a design file: it is re-run with its answers, and the codes it stores pass
// the programming screen's checks, or the refusal's message and caption are returned. A design
// that reached its sections but stored no codes gives a source for the SPICE netlist only.
std::variant<ExportSource, Refusal> exportSourceOf(const DesignFile& file);

// The source of the programming screen's six texts: they pass Send's checks or the refusal's
// message and caption are returned.
std::variant<ExportSource, Refusal> exportSourceOf(Part part, const ProgramFields& fields);

// Why `source` cannot be exported as `format` (the programming formats need stored codes, a
// SPICE netlist a clock and coded sections that have a response), or nullopt when it can.
std::optional<std::string> exportProblem(ExportFormat format, const ExportSource& source);

// The export; empty for a source that exportProblem refuses.
std::string exportText(ExportFormat format, const ExportSource& source);

// The Arduino sketch's clock: Timer 1 toggling pin 9 of a 16 MHz board divides 8 MHz by a
// whole number from 1 to 65536; the divider when the clock is one of those, else nullopt.
std::optional<long> arduinoClockDivider(double fclk);

}  // namespace zqf
