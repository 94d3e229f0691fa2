// Every text that Get Results, NF and NQ show, kept in one place so the screen, zqfcalc and
// the tests compare the same strings. The first group is the program's own wording, kept
// letter for letter (typos and double spaces included); the second group ends a design whose
// inputs would make a value undefined.
#pragma once

#include <string_view>

#include "ui/dialogs.h"

namespace zqf {

// A box's text and its caption. Each constant below points at string literals, which last for the
// whole run, so a DesignMessage can be constexpr and passed by value.
struct DesignMessage {
    std::string_view text;
    std::string_view caption;
};

// The one step from a message constant to the dialog interface: the text goes first and the
// caption second, matching Dialogs::message.
inline void show(Dialogs& dialogs, const DesignMessage& m) { dialogs.message(m.text, m.caption); }

// --- Input checks and order estimation --------------------------------------------------------
inline constexpr DesignMessage kFrequencyMissing{"Frequency input missing!", "Freq Error"};
// Shown when the attenuation or mode text is missing or is not a number, before any order is
// estimated.
inline constexpr DesignMessage kAmplitudeMissing{"Missing Amplitude input!", "Amplitude Error"};
// Refuses a notch in mode 4 outright, before any frequency is checked.
inline constexpr DesignMessage kNotchMode4{
    "Notch Function is not available in Mode 4.  See Datasheet for details.", "Mode Error"};
inline constexpr DesignMessage kModeRange{"Mode must be a whole number between 1 and 4", "Error"};
inline constexpr DesignMessage kClockMinimum{"Input clock minumum is 2Hz!", "Fclk Error"};
// The name gives the type that was selected; the text names the type that the entered edges
// actually describe.
inline constexpr DesignMessage kLowPassReversed{
    "This is a highpass with Fp1 being greater than Fs1!", "Frequency error"};
// The mirror case: high-pass was selected, but Fs1 lies above Fp1.
inline constexpr DesignMessage kHighPassReversed{
    "This is a lowpass with Fs1 being greater than Fp1!", "Frequency error"};
inline constexpr DesignMessage kBandOrder{
    "Frequencies are not correctly ordered.  Please follow diagram provided.", "Frequency Error"};
inline constexpr DesignMessage kEdgesEqual{"Stop Freqency cannot equal Pass Frequency", "Error"};
// The Butterworth band check covers both the pass pair and the stop pair in one text; the
// Chebyshev checks below test one pair each.
inline constexpr DesignMessage kButterBandEdges{
    "Fp1 can not be > or = to Fp2 and Fs1 can not be > or = to Fs2.", "Error"};
inline constexpr DesignMessage kChebyBandPassEdges{"Fp1 can not be great or equal to Fp2", "Error"};
// Used for a Chebyshev notch, where the stop edges define the band instead of the pass edges.
inline constexpr DesignMessage kChebyNotchEdges{"Fs1 can not be great or equal to Fs2", "Error"};
inline constexpr std::string_view kPoleLimitCaption = "Pole Limit";
// "Design has " & n & " poles.  Calculation limit is 8."
inline constexpr std::string_view kPoleLimitBefore = "Design has ";
// The count goes between the two parts, so 10 poles read "Design has 10 poles.  Calculation limit
// is 8.", keeping the double space.
inline constexpr std::string_view kPoleLimitAfter = " poles.  Calculation limit is 8.";

// --- NF and NQ ----------------------------------------------------------------------------------
inline constexpr std::string_view kPromptTitle = "Error Correction";
// The prompt opens on 0, which leaves the centre or Q unchanged (loweredCentre and raisedQ return
// it as it is for 0).
inline constexpr std::string_view kPromptDefault = "0";
inline constexpr std::string_view kFoPromptStart =
    "Please enter percentage error for Fo due to switching capacitors. Q is ";
inline constexpr std::string_view kQPromptStart =
    "Please enter percentage error for Q due to switching capacitors. Q is ";
// Either prompt start is followed by a Q value, and this text then leads into the ratio, so the
// user sees both numbers the charts are read with.
inline constexpr std::string_view kPromptRatio = " and the Ratio is ";
// Shown when the correction prompt is cancelled. The design context then clears askCorrection, so
// no further prompts appear.
inline constexpr DesignMessage kCorrectionCanceled{"Switched Capacitor Error was Canceled",
                                                   "No % Error"};
// "Frequencies are not within " & part & " limits (see Table 2 in Datasheet)"
inline constexpr std::string_view kTable2Before = "Frequencies are not within ";
// The part's name goes between these two parts, as in the comment above.
inline constexpr std::string_view kTable2After = " limits (see Table 2 in Datasheet)";
inline constexpr std::string_view kTable2Caption = "Exceeds Limits";
inline constexpr DesignMessage kBelowMinimum{"Center Frequency is Below Minimum (.01Hz)",
                                             "Fo Error!"};
// The two Table 1 texts differ in which datasheet tables they cite.
inline constexpr DesignMessage kTable1{
    "Frequencies are not within the limits (see Table 1 in Datasheet on page 9)", "Exceeds Limits"};
inline constexpr DesignMessage kTable1And3{
    "Frequencies are not within the limits (see Table 1 and 3 in Datasheet)", "Exceeds Limits"};

// --- Ours: a design that cannot be computed ends here and stores nothing ------------------------
inline constexpr std::string_view kStoppedCaption = "Design Stopped";
// The percentage answer could not be read as a number. The design ends rather than guessing a
// value.
inline constexpr DesignMessage kAnswerNotNumber{
    "The percentage error must be a number, such as 5 or 2.5. The design was stopped and no "
    "codes were stored.",
    kStoppedCaption};
// Matches loweredCentre returning nullopt for a fraction of 1 or more: 100 % would leave no
// frequency to divide by.
inline constexpr DesignMessage kFoErrorTooLarge{
    "A percentage error of 100 or more would lower the centre frequency to zero or below. The "
    "design was stopped and no codes were stored.",
    kStoppedCaption};
// Matches raisedQ returning nullopt when Q times (1 + fraction) leaves a Single's range.
inline constexpr DesignMessage kQCorrectionTooLarge{
    "The percentage error raises Q beyond the range that can be computed. The design was "
    "stopped and no codes were stored.",
    kStoppedCaption};
// The default message of DesignContext::stored, used when a centre cannot be held as a Single.
inline constexpr DesignMessage kFoUndefined{
    "A section's centre frequency is zero or too small to compute a frequency code. Check the "
    "frequencies. The design was stopped and no codes were stored.",
    kStoppedCaption};
inline constexpr DesignMessage kQUndefined{
    "A section's Q is zero or too large to compute a Q code. Check the Q value and the "
    "frequencies. The design was stopped and no codes were stored.",
    kStoppedCaption};
// The range quoted is that of a 16-bit signed integer. Codes outside it are still listed in the
// results, but they cannot be stored.
inline constexpr DesignMessage kCodeBeyondRange{
    "A code lies outside the range of a whole number (-32768 to 32767), so it cannot be stored. "
    "Check the clock and the frequencies. The design was stopped and no codes were stored.",
    kStoppedCaption};
// Aimed at frequencies typed so large that the computation cannot hold them. The example value is
// the clock field's default.
inline constexpr DesignMessage kFrequencyTooLarge{
    "A frequency is too large to compute with. Enter the frequencies in Hz, such as 150000.",
    "Freq Error"};
// Half of the highest clock any part takes (4 MHz).
inline constexpr double kHighestUpperEdgeHz = 2000000.0;
// Its limit is kHighestUpperEdgeHz, the constant just above.
inline constexpr DesignMessage kUpperEdgeTooLarge{
    "The two upper band edges (rows 4 and 5) must be whole hertz from 0 to 2000000 Hz, half the "
    "highest clock of any part.",
    "Freq Error"};
inline constexpr DesignMessage kRippleMissing{"Select a Passband Ripple (R) in the list.",
                                              "Amplitude Error"};
// The band designs' version of the amplitude check. It names both fields because either one can
// fail to parse.
inline constexpr DesignMessage kBandAmplitudeMissing{
    "Stopband Attenuation (A) and Mode must be numbers.", "Amplitude Error"};
inline constexpr DesignMessage kAttenuationRange{
    "Stopband Attenuation (A) must be at least 1 dB and at most 32767 dB.", "Amplitude Error"};
// Equal A and R give no order at all, so this is caught before the order is estimated.
inline constexpr DesignMessage kAttenuationEqualsRipple{
    "Stopband Attenuation (A) equals Passband Ripple (R), so the filter would have no poles. "
    "Raise the attenuation or choose a smaller ripple.",
    "Amplitude Error"};
// The Chebyshev rule is stricter than the Butterworth one: A must be above R, not just different
// from it.
inline constexpr DesignMessage kChebyAttenuationBelowRipple{
    "For a Chebyshev design the Stopband Attenuation (A) must be larger than the Passband "
    "Ripple (R).",
    "Amplitude Error"};
inline constexpr DesignMessage kInnerWidthZero{
    "The two inner band edges (rows 3 and 4) are too close together: their distance rounds to "
    "0 rad/s. Move them apart.",
    "Frequency Error"};
// Equal widths would leave a ratio of 1 in the order estimate, which gives no order.
inline constexpr DesignMessage kWidthsEqual{
    "The inner and the outer band widths are equal, so no order can be estimated. Move the "
    "outer edges (rows 2 and 5) further out.",
    "Frequency Error"};
// Reuses the pole-limit caption, so this box looks like the counted-limit box even though no count
// can be shown.
inline constexpr DesignMessage kOrderTooLarge{
    "The pass and stop edges are too close together for these amplitudes: the number of poles "
    "cannot be counted.  Calculation limit is 8.",
    kPoleLimitCaption};
inline constexpr DesignMessage kOrderUndefined{
    "No filter order can be estimated from these inputs. Check that no edge is 0 Hz and that "
    "the attenuation is larger than the ripple.",
    "Error"};

}  // namespace zqf
