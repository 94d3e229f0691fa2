/*
 * Builds the seven wiring steps from the selected part's pin table and drives them through a port
 * one at a time, pausing between steps on a caller's callback. wiringSteps names each line with
 * its chip pin, its DB25 pin and its board pin. runWiringCheck claims the port, then writes and
 * finishes each step. After the last step, or after a stop, it writes a default ChipLines{} and
 * releases the port.
 */
#include "program/wiring_check.h"

#include "program/pin_tables.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// The programmer board's pins (firmware/PROTOCOL.md), Arduino names.
constexpr std::array<std::string_view, 7> kBoardPins = {"D8", "D2", "D3", "D4", "D5", "D6", "D7"};

// k indexes the lines in the same order as kLineNames and kDb25Pins, and must be below 7.
ChipLines onlyLine(std::size_t k) {
    std::array<bool, 7> levels{};
    levels[k] = true;
    return linesOfLevels(levels);
}

}  // namespace

std::vector<WiringStep> wiringSteps(const Globalvariables& g) {
    const PinTable& table = pinTableFor(g);
    // With no part selected, the text uses the default part's name.
    const std::string part(profileOf(g.part.value_or(Part::ZQF317)).name);
    std::vector<WiringStep> steps;
    for (std::size_t k = 0; k < kLineNames.size(); ++k) {
        // Steps are numbered from 1, so k = 0 reads "Step 1 of 7".
        const std::string n = std::to_string(k + 1);
        steps.push_back(
            {onlyLine(k), "Step " + n + " of 7: " + std::string(kLineNames[k]) +
                              " is high, every other line low. It must reach pin " +
                              std::to_string(table.chipPins[k]) + " of the " + part +
                              " (parallel cable: DB25 pin " + std::to_string(kDb25Pins[k]) +
                              "; programmer board: " + std::string(kBoardPins[k]) + ")."});
    }
    return steps;
}

std::optional<PortFailure> runWiringCheck(PortWriter& port, const Globalvariables& g,
                                          const std::function<bool(const WiringStep&)>& shown) {
    // If the port cannot be claimed, this returns at once: nothing is written and end() is not
    // called.
    if (auto failure = port.begin()) return failure;
    auto drive = [&port](const ChipLines& lines) -> std::optional<PortFailure> {
        if (auto failure = port.write(lines)) return failure;
        // Each write is followed by finish, so the lines have reached the port before the user is
        // shown the step.
        return port.finish();
    };
    for (const WiringStep& step : wiringSteps(g)) {
        if (auto failure = drive(step.lines)) {
            port.end();
            return failure;
        }
        // A false answer skips the remaining steps but still reaches the resting write below.
        if (!shown(step)) break;
    }
    // Any failure of this final write is what gets returned, and end() runs either way.
    auto failure = drive(ChipLines{});
    port.end();
    return failure;
}

}  // namespace zqf
