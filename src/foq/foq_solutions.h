// Get Results of the Fo and Q screen: a section's mode, clock, centre frequency and Q turned
// directly into N_F and N_Q, with the range checks of its mode and the optional
// switched-capacitor corrections. Works in Hz; only the ratio Fclk / Fo enters the codes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/globalvariables.h"
#include "ui/dialogs.h"

namespace zqf {

// The texts of the screen's eight fields and its check box, exactly as typed.
struct FoqInputs {
    std::string modeA = "1";
    std::string foA = "3000";
    std::string fclkA = "400000";
    std::string qA = "1.307";
    std::string modeB = "1";
    std::string foB = "3000";
    std::string fclkB = "400000";
    std::string qB = "0.541";
    bool askErrors = false;
    bool operator==(const FoqInputs&) const = default;
};

// The screen's eight fields, in the order of the screen: Filter A's, then Filter B's.
enum class FoqField { ModeA, FoA, FclkA, QA, ModeB, FoB, FclkB, QB };
// Their texts in FoqInputs, in that order.
inline constexpr std::array<std::string FoqInputs::*, 8> kFoqTexts = {
    &FoqInputs::modeA, &FoqInputs::foA, &FoqInputs::fclkA, &FoqInputs::qA,
    &FoqInputs::modeB, &FoqInputs::foB, &FoqInputs::fclkB, &FoqInputs::qB};

struct FoqResult {
    // Every run that gets past the numeric test starts by emptying List1 to List4.
    bool listsEmptied = false;
    // The codes were computed, stored and listed; Command1 and Command2 become enabled.
    bool solved = false;
    // The one item of List1 (N_F of A), List2 (N_Q of A), List3 (N_F of B), List4 (N_Q of B)
    // when solved.
    std::array<std::string, 4> lists;
    // When solved: the notes on the selected part's clock and centre limits, one a section
    // beyond them (the screen's status line; no box).
    std::vector<std::string> warnings;
    // The first field a refusal was about, so the screen can put the focus there.
    std::optional<FoqField> refusedField;
};

// The Click of Command3. Writes ModeA and ModeB as soon as they are read (they stay even when
// a later step refuses), and the four codes only when every step succeeds.
// `emptyLists`, when given, is called at the moment the run empties the four lists, so that no
// later box of the run stands over the previous codes.
FoqResult getFoqResults(const FoqInputs& inputs, Globalvariables& g, Dialogs& dialogs,
                        const std::function<void()>& emptyLists = {});

// Ranges of a mode, each bound held as the Single nearest it: Q and the ratio are Singles, so
// a Q typed as 0.707 equals its bound and 10053 Hz over 100 Hz lies on 100.53.
struct ModeRanges {
    float qMin, qMax;          // accepted Q; qMin itself is refused in Filter A
    float ratioMin, ratioMax;  // accepted Fclk / Fo
};
inline constexpr ModeRanges kMode2Ranges{0.707f, 90.5f, 71.09f, 141.06f};
inline constexpr ModeRanges kOtherModeRanges{0.5f, 64.0f, 100.53f, 199.49f};
inline const ModeRanges& rangesOf(std::int16_t mode) {
    return mode == 2 ? kMode2Ranges : kOtherModeRanges;
}

// Whether the ratio check takes the clock and centre (Hz, as typed): Fclk / Fo as a Single
// within the mode's limits, and a centre above 0.
bool ratioAccepted(std::int16_t mode, float fclk, float fo);

// The lowest and the highest Single clock the ratio check takes with centre `fo` (Hz); nullopt
// when it takes none.
std::optional<std::pair<float, float>> acceptedClocks(std::int16_t mode, float fo);

// Which check of a section failed first: its Q, else its ratio (or a centre frequency of 0).
enum class SectionFault { None, Q, Ratio };

// Shows a message for every failed check of one section (Q first, then the ratio) and returns
// the first that failed. `name` is "A" or "B".
SectionFault checkQAndRatio(float q, float fclk, float fo, std::int16_t mode, std::string_view name,
                            Dialogs& dialogs);

// The percentage-error prompts. Each shows its chart while the prompt is open. An empty answer
// leaves the value as it was (with a "No % Error" message); a number p gives
// Q + Q * |p / 100| or Fo - Fo * |p / 100| as a Single. nullopt when the answer cannot be used
// (not a number, or a result that is no usable value); its message has been shown.
std::optional<float> qErrorCorrection(float fo, float fclk, float q, std::string_view name,
                                      Dialogs& dialogs);
std::optional<float> foErrorCorrection(float fo, float fclk, float q, std::string_view name,
                                       Dialogs& dialogs);

// The code formulas. nullopt when the whole number lies outside the 16-bit Integer range.
//   mode 2:      N_Q = 128 - 90.51 / Q,  N_F = (Fclk / Fo) / 1.11072 - 64, in double;
//   other modes: N_Q = 128 - 64 / Q,     N_F = (Fclk / Fo) * 2 / pi - 64, in double, then
//                rounded to a Single before the whole number.
// Whole numbers take halves to the even neighbour.
std::optional<std::int16_t> qCode(std::int16_t mode, float q);
std::optional<std::int16_t> ratioCode(std::int16_t mode, float fclk, float fo);

}  // namespace zqf
