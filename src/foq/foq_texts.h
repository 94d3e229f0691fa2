// Every text the Fo and Q screen shows in a message box or prompt, in one place, so the screen,
// zqfcalc and the tests compare the same strings.
#pragma once

#include <string>
#include <string_view>

namespace zqf::foq_text {

inline constexpr std::string_view kNotNumeric = "Values must be numerical!";
inline constexpr std::string_view kValueErrorCaption = "Value Error";

inline constexpr std::string_view kErrorCaption = "Error";
inline constexpr std::string_view kModeRange = "Enter a whole value between 0 and 4 for Modes!";

inline std::string qRangeMode2(std::string_view name) {
    return "Enter a Q value between 0.707 and 90.5 for Filter " + std::string(name) + "!";
}
inline std::string qRange(std::string_view name) {
    return "Enter a Q value between 0.5 and 64 for Filter " + std::string(name) + "!";
}

inline constexpr std::string_view kDeactivationCaption = "Deactivation";
inline constexpr std::string_view kDeactivationMode2 =
    "Q=.707 in Filter A deactivates BOTH filters, only achievable in Filter B";
inline constexpr std::string_view kDeactivation =
    "Q=0.5 in Filter A deactivates BOTH filters, only achievable in Filter B";

inline std::string ratioRangeMode2(std::string_view name) {
    return "Frequency Ratio(Fclk/Fo) must be between 71.09 and 141.06 for Filter " +
           std::string(name) + "!";
}
inline std::string ratioRange(std::string_view name) {
    return "Frequency Ratio(Fclk/Fo) must be between 100.53 and 199.49 for Filter " +
           std::string(name) + "!";
}

// The percentage-error prompts. The runs of spaces push the values onto a line of their own
// in the input box.
inline constexpr std::string_view kPromptTitle = "Error Correction";
inline constexpr std::string_view kPromptDefault = "0";
inline std::string qPrompt(std::string_view name, std::string_view q, std::string_view ratio) {
    return "Please enter value of percentage error for Q in Filter " + std::string(name) +
           " due to switching capacitors." + std::string(45, ' ') + "Q is " + std::string(q) +
           " and the Ratio is " + std::string(ratio);
}
inline std::string foPrompt(std::string_view name, std::string_view q, std::string_view ratio) {
    return "Please enter value of percentage error for Fo in Filter " + std::string(name) +
           " due to switching capacitors. " + std::string(42, ' ') + "Q is " + std::string(q) +
           " and the Ratio is " + std::string(ratio);
}

inline constexpr std::string_view kNoErrorCaption = "No % Error";
inline std::string noQError(std::string_view name) {
    return "No %error calculated for Q, Filter " + std::string(name);
}
inline std::string noFoError(std::string_view name) {
    return "No %error calculated for Fo, Filter " + std::string(name);
}

// Refusals of inputs that cannot be computed at all. Each names the field or the answer.
inline std::string modeOutOfRange(std::string_view field) {
    return "The value of " + std::string(field) +
           " is out of range. Enter a whole value between 0 and 4 for Modes!";
}
inline std::string valueOutOfRange(std::string_view field) {
    return "The value of " + std::string(field) + " is out of range!";
}
inline std::string zeroCentreFrequency(std::string_view field) {
    return std::string(field) + " must not be 0: no frequency ratio Fclk/Fo can be formed!";
}
// `quantity` is "Q" or "Fo".
inline std::string answerNotNumeric(std::string_view answer, std::string_view quantity,
                                    std::string_view name) {
    return "The answer \"" + std::string(answer) + "\" for the percentage error of " +
           std::string(quantity) + " in Filter " + std::string(name) + " is not a number!";
}
inline std::string answerOutOfRange(std::string_view answer, std::string_view quantity,
                                    std::string_view name) {
    return "The percentage error " + std::string(answer) + " for " + std::string(quantity) +
           " in Filter " + std::string(name) + " gives a value out of range!";
}
inline std::string foErrorRemovesFo(std::string_view answer, std::string_view name) {
    return "The percentage error " + std::string(answer) + " for Fo in Filter " +
           std::string(name) + " leaves no centre frequency!";
}
// `code` is "N for the Ratio" or "N for Q".
inline std::string codeOutOfRange(std::string_view code, std::string_view name) {
    return "The corrected values of Filter " + std::string(name) + " give a " + std::string(code) +
           " out of range!";
}

}  // namespace zqf::foq_text
