// Design files: what the design or Fo and Q screen held, as JSON text
// {"format": "zqf-design", "version": 1, ...}. The inputs are what a file restores; the results
// are kept for reference and for scripts, and are recomputed when a file is opened.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design/design_inputs.h"
#include "foq/foq_solutions.h"
#include "state/globalvariables.h"

namespace zqf {

inline constexpr std::string_view kDesignFileFormat = "zqf-design";
inline constexpr int kDesignFileVersion = 1;

enum class FileScreen { Design, Foq };

// The six codes Get Results stored for the programming screen.
struct StoredCodes {
    std::int16_t modeA = 0, nRatioA = 0, nQA = 0;
    std::int16_t modeB = 0, nRatioB = 0, nQB = 0;
    bool operator==(const StoredCodes&) const = default;
};
StoredCodes storedCodesOf(const Globalvariables& g);

// What Get Results showed and stored. Design screen: the pole count, the four result lists and
// the sections; Fo and Q screen: its four lists. `codes` only when the run stored them.
struct StoredResults {
    std::string poles;
    std::array<std::vector<std::string>, 4> lists;
    std::vector<Section> sections;
    std::optional<StoredCodes> codes;
    bool operator==(const StoredResults&) const = default;
};

struct DesignFile {
    Part part = Part::ZQF317;
    FileScreen screen = FileScreen::Design;
    DesignInputs design;  // when screen is Design
    FoqInputs foq;        // when screen is Foq
    // The answers given to the prompts of Get Results, in order; nullopt is a Cancel.
    std::vector<std::optional<std::string>> answers;
    StoredResults results;
};

// The results of a design screen run, and of a Fo and Q screen run.
StoredResults resultsOf(const DesignResult& result, const Globalvariables& g);
StoredResults resultsOf(const FoqResult& result, const Globalvariables& g);

// Why the file may not be saved: a design screen with no filter type names no design, and
// such a file could not be opened again. nullopt when it may.
std::optional<std::string> unsavableReason(const DesignFile& file);

// The file's text: indented JSON ending with a newline.
std::string writeDesignFile(const DesignFile& file);

// A file refused, with one sentence naming the file and what is wrong with it.
struct FileRefusal {
    std::string message;
};

// Design files are about 1.5 KB; a text above this is refused unread, whatever it holds.
inline constexpr std::size_t kMaxDesignFileSize = std::size_t{1} << 20;

// Reads a file's text; `fileName` is only used in the message of a refusal.
std::variant<DesignFile, FileRefusal> readDesignFile(std::string_view text,
                                                     std::string_view fileName);

// Names used in files and by zqfcalc: "lp", "hp", "bp", "notch", "ap" ("none" for no type).
std::string_view filterTypeName(FilterType type);
std::optional<FilterType> filterTypeNamed(std::string_view name);
// "butterworth" or "chebyshev".
std::string_view responseName(Response response);

}  // namespace zqf
