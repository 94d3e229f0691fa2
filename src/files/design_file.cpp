/*
 * Writes design files as indented JSON and reads them back with every member checked.
 * `writeDesignFile` lays out the inputs, answers and results through the same name tables the
 * reader uses, so the names match both ways. `readDesignFile` caps the size, then parses through
 * TreeBuilder, which refuses duplicate members, excessive nesting and bad JSON. It then walks the
 * tree with Reader, whose checks throw Bad with a sentence naming the member's path. Every refusal
 * becomes one "Cannot open" sentence. `resultsOf` and `storedCodesOf` collect what a screen's
 * result and the globals put into a file.
 */
#include "files/design_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "design/presets.h"
#include "design/section.h"
#include "state/part_profiles.h"

namespace zqf {
namespace {

// Written with the members in the order a reader expects them; read into sorted objects, whose
// lookups stay fast however many members a file holds.
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

// The longest text a field of the screens can hold.
constexpr std::size_t kMaxFieldText = 32767;
// Far more prompts, rows or sections than any design makes; a longer list cannot come from the
// program.
constexpr std::size_t kMaxItems = 4096;
// A design file nests four deep; a deeper text is refused before its tree costs time and memory.
constexpr std::size_t kMaxDepth = 16;

struct TypeName {
    std::string_view name;
    FilterType type;
};
// Serves both writing and reading. "none" is kept so that filterTypeName can name it, but readType
// leaves it out.
constexpr TypeName kTypeNames[] = {{"none", FilterType::None},   {"lp", FilterType::LowPass},
                                   {"hp", FilterType::HighPass}, {"bp", FilterType::BandPass},
                                   {"notch", FilterType::Notch}, {"ap", FilterType::AllPass}};

// Paired with kindName when reading, so the accepted names are exactly the ones written.
constexpr SectionKind kSectionKinds[] = {SectionKind::LowPass,  SectionKind::HighPass,
                                         SectionKind::BandPass, SectionKind::Notch,
                                         SectionKind::AllPass,  SectionKind::Pole};

// The design screen's seven fields and the Fo and Q screen's eight, by their names in a file.
struct DesignFieldName {
    const char* name;
    // A pointer to member lets one loop both write and read every field.
    std::string DesignInputs::*text;
};
constexpr DesignFieldName kDesignFields[] = {
    {"fclk", &DesignInputs::fclk}, {"row2", &DesignInputs::fs1}, {"row3", &DesignInputs::fp1},
    {"row4", &DesignInputs::fp2},  {"row5", &DesignInputs::fs2}, {"atten", &DesignInputs::atten},
    {"mode", &DesignInputs::mode}};
struct FoqFieldName {
    const char* name;
    std::string FoqInputs::*text;
};
constexpr FoqFieldName kFoqFields[] = {{"mode_a", &FoqInputs::modeA}, {"fo_a", &FoqInputs::foA},
                                       {"fclk_a", &FoqInputs::fclkA}, {"q_a", &FoqInputs::qA},
                                       {"mode_b", &FoqInputs::modeB}, {"fo_b", &FoqInputs::foB},
                                       {"fclk_b", &FoqInputs::fclkB}, {"q_b", &FoqInputs::qB}};

// Entry i names StoredResults list i; for the design screen resultsOf fills them as Fo, N ratio,
// Q, N_Q.
constexpr const char* kListNames[] = {"fo", "n_ratio", "q", "n_q"};
constexpr const char* kFoqListNames[] = {"n_f_a", "n_q_a", "n_f_b", "n_q_b"};

struct CodeName {
    const char* name;
    std::int16_t StoredCodes::*value;
};
// The codes are 16-bit, so reading checks them against -32768 to 32767.
constexpr CodeName kCodeNames[] = {
    {"mode_a", &StoredCodes::modeA},  {"n_f_a", &StoredCodes::nRatioA},
    {"n_q_a", &StoredCodes::nQA},     {"mode_b", &StoredCodes::modeB},
    {"n_f_b", &StoredCodes::nRatioB}, {"n_q_b", &StoredCodes::nQB}};

// An absent code is written as null, which readOptionalNumber turns back into nullopt.
Json optionalNumber(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

// Design files carry "poles", "rows" and "sections"; Fo and Q files carry only "lists". "codes" is
// null when no codes were stored.
Json resultsJson(const StoredResults& r, FileScreen screen) {
    Json j = Json::object();
    const auto& names = screen == FileScreen::Design ? kListNames : kFoqListNames;
    if (screen == FileScreen::Design) j["poles"] = r.poles;
    Json lists = Json::object();
    for (std::size_t i = 0; i < r.lists.size(); ++i) lists[names[i]] = r.lists[i];
    j[screen == FileScreen::Design ? "rows" : "lists"] = lists;
    if (screen == FileScreen::Design) {
        Json sections = Json::array();
        for (const Section& s : r.sections)
            sections.push_back({{"kind", kindName(s.kind)},
                                {"fo", s.fo},
                                {"q", s.q},
                                {"mode", s.mode},
                                {"n_f", optionalNumber(s.nf)},
                                {"n_q", optionalNumber(s.nq)}});
        j["sections"] = sections;
    }
    if (r.codes) {
        Json codes = Json::object();
        for (const CodeName& c : kCodeNames) codes[c.name] = (*r.codes).*c.value;
        j["codes"] = codes;
    } else {
        j["codes"] = nullptr;
    }
    return j;
}

// ---- reading: each check throws one sentence about the member it looks at.

struct Bad {
    std::string what;
};

// Pairs a reference to one node of the parsed tree with its dotted path, such as
// "design.fields.row2" or "results.sections[3]". The tree must outlive every Reader taken from it.
class Reader {
   public:
    Reader(const ReadJson& value, std::string path) : m_value(value), m_path(std::move(path)) {}

    // Checks that this node is an object before the lookup; a missing member is reported by its
    // full path.
    Reader member(const char* name) const {
        const std::string path = m_path.empty() ? name : m_path + "." + name;
        if (!m_value.is_object()) fail("is not an object");
        const auto it = m_value.find(name);
        if (it == m_value.end()) throw Bad{"the member \"" + path + "\" is missing"};
        return Reader(*it, path);
    }
    bool isNull() const { return m_value.is_null(); }
    // Refuses text longer than any field holds before copying it.
    std::string text(std::size_t maxSize = kMaxFieldText) const {
        if (!m_value.is_string()) fail("must be a text");
        const auto& s = m_value.get_ref<const std::string&>();
        if (s.size() > maxSize) fail("is longer than any field holds");
        return s;
    }
    bool flag() const {
        if (!m_value.is_boolean()) fail("must be true or false");
        return m_value.get<bool>();
    }
    double number() const {
        if (!m_value.is_number()) fail("must be a number");
        const double v = m_value.get<double>();
        if (!std::isfinite(v)) fail("must be a finite number");
        return v;
    }
    // A value written as 5.0 is not an integer and is refused. An unsigned value above hi is
    // caught first, because get<long long> would wrap it, for example to -1, and let it pass the
    // range test.
    long long whole(long long lo, long long hi) const {
        if (!m_value.is_number_integer()) fail("must be a whole number");
        const bool tooLarge =
            m_value.is_number_unsigned() &&
            m_value.get<unsigned long long>() > static_cast<unsigned long long>(hi);
        if (tooLarge || m_value.get<long long>() < lo || m_value.get<long long>() > hi)
            fail("must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
        return m_value.get<long long>();
    }
    // The count is checked before any Reader is built, so an oversized list costs nothing further.
    std::vector<Reader> items(std::size_t maxCount) const {
        if (!m_value.is_array()) fail("must be a list");
        if (m_value.size() > maxCount) fail("has more items than the program ever writes");
        std::vector<Reader> r;
        for (std::size_t i = 0; i < m_value.size(); ++i)
            r.emplace_back(m_value[i], m_path + "[" + std::to_string(i) + "]");
        return r;
    }
    // Marked noreturn so that pick can end on it without a return.
    [[noreturn]] void fail(const std::string& what) const {
        throw Bad{"the member \"" + m_path + "\" " + what};
    }

   private:
    const ReadJson& m_value;
    std::string m_path;
};

// On no match the message lists the names in table order, for example "must be one of butterworth,
// chebyshev".
template <class T, std::size_t N>
T pick(const Reader& r, const std::array<std::pair<std::string_view, T>, N>& names) {
    const std::string name = r.text();
    std::string all;
    for (const auto& [n, v] : names) {
        if (n == name) return v;
        all += (all.empty() ? "" : ", ") + std::string(n);
    }
    r.fail("must be one of " + all);
}

// Part names come from the profiles, the same source writeDesignFile uses.
Part readPart(const Reader& r) {
    constexpr Part kParts[] = {Part::ZQF317, Part::ZQF318, Part::ZQF319};
    std::array<std::pair<std::string_view, Part>, std::size(kParts)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = {profileOf(kParts[i]).name, kParts[i]};
    return pick(r, names);
}

// A file holds a design of a chosen type; "none" names no design to open.
FilterType readType(const Reader& r) {
    // One slot fewer than kTypeNames because None is skipped, so a file naming "none" is refused.
    std::array<std::pair<std::string_view, FilterType>, std::size(kTypeNames) - 1> names{};
    std::size_t n = 0;
    for (const TypeName& t : kTypeNames)
        if (t.type != FilterType::None) names[n++] = {t.name, t.type};
    return pick(r, names);
}

SectionKind readKind(const Reader& r) {
    std::array<std::pair<std::string_view, SectionKind>, std::size(kSectionKinds)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = {kindName(kSectionKinds[i]), kSectionKinds[i]};
    return pick(r, names);
}

// Every one of the seven fields must be present as text. An empty ripple is accepted, and any
// other ripple must be an item of the list.
DesignInputs readDesignInputs(const Reader& r) {
    DesignInputs in;
    in.type = readType(r.member("type"));
    in.response =
        pick(r.member("response"),
             std::array<std::pair<std::string_view, Response>, 2>{
                 {{"butterworth", Response::Butterworth}, {"chebyshev", Response::Chebyshev}}});
    const Reader fields = r.member("fields");
    for (const DesignFieldName& f : kDesignFields) in.*f.text = fields.member(f.name).text();
    const Reader ripple = r.member("ripple");
    in.ripple = ripple.text();
    if (!in.ripple.empty() && !rippleIndex(in.ripple))
        ripple.fail("must be \"\" or an item of the ripple list (.01 to 3.0)");
    in.fitFp = r.member("fit_fp").flag();
    in.askErrors = r.member("sc_error").flag();
    return in;
}

FoqInputs readFoqInputs(const Reader& r) {
    FoqInputs in;
    const Reader fields = r.member("fields");
    for (const FoqFieldName& f : kFoqFields) in.*f.text = fields.member(f.name).text();
    in.askErrors = r.member("sc_error").flag();
    return in;
}

std::optional<double> readOptionalNumber(const Reader& r) {
    if (r.isNull()) return std::nullopt;
    return r.number();
}

Section readSection(const Reader& r) {
    Section s;
    s.kind = readKind(r.member("kind"));
    s.fo = r.member("fo").number();
    s.q = r.member("q").number();
    s.mode = static_cast<int>(r.member("mode").whole(-32768, 32767));
    s.nf = readOptionalNumber(r.member("n_f"));
    s.nq = readOptionalNumber(r.member("n_q"));
    return s;
}

// Each list and the sections are capped at kMaxItems. A null "codes" leaves res.codes empty, as
// writing does when nothing was published.
StoredResults readResults(const Reader& r, FileScreen screen) {
    StoredResults res;
    const bool design = screen == FileScreen::Design;
    if (design) res.poles = r.member("poles").text();
    const Reader lists = r.member(design ? "rows" : "lists");
    for (std::size_t i = 0; i < res.lists.size(); ++i)
        for (const Reader& item :
             lists.member(design ? kListNames[i] : kFoqListNames[i]).items(kMaxItems))
            res.lists[i].push_back(item.text());
    if (design)
        for (const Reader& s : r.member("sections").items(kMaxItems))
            res.sections.push_back(readSection(s));
    const Reader codes = r.member("codes");
    if (!codes.isNull()) {
        StoredCodes c;
        for (const CodeName& n : kCodeNames)
            c.*n.value = static_cast<std::int16_t>(codes.member(n.name).whole(-32768, 32767));
        res.codes = c;
    }
    return res;
}

// The checks run in a fixed order: object at the top, then format, then version, then everything
// else. A file of a later format therefore gets the version message rather than a complaint about
// some member.
DesignFile readFile(const ReadJson& root) {
    const Reader top(root, "");
    if (!root.is_object()) throw Bad{"it is JSON but not a design file (no object at the top)"};
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kDesignFileFormat)
        throw Bad{"it is not a design file (its \"format\" is not \"zqf-design\")"};
    // Versions start at 1. Versions up to kDesignFileVersion are all read by this same code.
    const long long version = top.member("version").whole(1, std::numeric_limits<int>::max());
    if (version > kDesignFileVersion)
        throw Bad{"it was written by a newer version of the program (file version " +
                  std::to_string(version) + "; this one reads version " +
                  std::to_string(kDesignFileVersion) + ")"};
    DesignFile f;
    f.part = readPart(top.member("part"));
    f.screen =
        pick(top.member("screen"), std::array<std::pair<std::string_view, FileScreen>, 2>{
                                       {{"design", FileScreen::Design}, {"foq", FileScreen::Foq}}});
    if (f.screen == FileScreen::Design)
        f.design = readDesignInputs(top.member("design"));
    else
        f.foq = readFoqInputs(top.member("foq"));
    // A null answer stands for a prompt left unanswered.
    for (const Reader& a : top.member("answers").items(kMaxItems))
        f.answers.push_back(a.isNull() ? std::nullopt : std::optional(a.text()));
    f.results = readResults(top.member("results"), f.screen);
    return f;
}

// Where a parse error sits, and whether the text simply stopped.
std::string notJson(std::size_t byte, std::size_t size) {
    // A parse error at or past the last byte means the text stopped early; otherwise the byte
    // offset is given.
    if (size == 0) return "it is empty";
    if (byte >= size) return "it ends in the middle of its JSON text (is it cut short?)";
    return "it is not valid JSON (error at byte " + std::to_string(byte) + ")";
}

// Builds the tree the Reader checks from the parser's events, refusing on the way what JSON
// allows but no design file holds: a member given twice in one object (a tree keeps only one
// of them, silently) and nesting deeper than kMaxDepth.
class TreeBuilder final : public nlohmann::json_sax<ReadJson> {
   public:
    explicit TreeBuilder(std::size_t textSize) : m_textSize(textSize) {}

    ReadJson root;
    std::optional<std::string> refusal;  // why the text is refused, once it is

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(ReadJson::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(ReadJson::object()); }
    bool start_array(std::size_t) override { return open(ReadJson::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // m_member points at the new slot in the open object, which the next value event fills through
    // place.
    bool key(string_t& name) override {
        const Open& object = m_open.back();
        m_memberPath = object.path.empty() ? name : object.path + "." + name;
        if (object.value->contains(name))
            return refuse("the member \"" + m_memberPath + "\" is given twice");
        m_member = &(*object.value)[name];
        return true;
    }

    // nlohmann reports a number that does not fit any type, such as 1e400, as out_of_range 406.
    bool parse_error(std::size_t byte, const std::string&,
                     const nlohmann::detail::exception& e) override {
        constexpr int kNumberOutOfRange = 406;
        return refuse(e.id == kNumberOutOfRange ? "it holds a number beyond the range of any value"
                                                : notJson(byte, m_textSize));
    }

   private:
    // An object or list whose members are still being read, and its name in messages.
    struct Open {
        ReadJson* value;
        std::string path;
    };

    bool refuse(std::string why) {
        refusal = std::move(why);
        return false;
    }
    // Puts `v` where the text has reached: the top, the end of a list, or the member just named.
    ReadJson* place(ReadJson&& v) {
        // The first value becomes the root. Pointers kept in m_open stay valid because a parent
        // gets no new member until its open child has closed.
        if (m_open.empty()) return &(root = std::move(v));
        ReadJson& parent = *m_open.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        return &(*m_member = std::move(v));
    }
    bool put(ReadJson&& v) {
        place(std::move(v));
        return true;
    }
    bool open(ReadJson&& v) {
        // The count is of containers already open, so the seventeenth nested level is refused.
        if (m_open.size() >= kMaxDepth)
            return refuse("it nests lists and objects deeper than any design file does");
        std::string path;
        // An item of a list takes the parent's size before the push as its index, so the third
        // item is named "[2]".
        if (!m_open.empty())
            path =
                m_open.back().value->is_array()
                    ? m_open.back().path + "[" + std::to_string(m_open.back().value->size()) + "]"
                    : m_memberPath;
        ReadJson* placed = place(std::move(v));
        m_open.push_back({placed, std::move(path)});
        return true;
    }
    bool close() {
        m_open.pop_back();
        return true;
    }

    std::size_t m_textSize;
    std::vector<Open> m_open;
    ReadJson* m_member = nullptr;  // the value of the member named last
    std::string m_memberPath;
};

}  // namespace

StoredCodes storedCodesOf(const Globalvariables& g) {
    return {g.ModeA, g.NRatioA, g.NQA, g.ModeB, g.NRatioB, g.NQB};
}

// Sections are stored only when the design reached its filter, and codes only when it published
// them.
StoredResults resultsOf(const DesignResult& result, const Globalvariables& g) {
    StoredResults r;
    r.poles = result.poles;
    r.lists = {result.fo, result.nRatio, result.q, result.nQ};
    if (result.filter) r.sections = result.filter->sections;
    if (result.published) r.codes = storedCodesOf(g);
    return r;
}

// A solved Fo and Q result stores one value per list; an unsolved one stores empty lists and null
// codes.
StoredResults resultsOf(const FoqResult& result, const Globalvariables& g) {
    StoredResults r;
    if (result.solved) {
        for (std::size_t i = 0; i < r.lists.size(); ++i) r.lists[i] = {result.lists[i]};
        r.codes = storedCodesOf(g);
    }
    return r;
}

// readType refuses "none", so a design saved with no type could never be opened again.
std::optional<std::string> unsavableReason(const DesignFile& file) {
    if (file.screen == FileScreen::Design && file.design.type == FilterType::None)
        return std::string("No filter type is chosen: choose one before saving the design.");
    return std::nullopt;
}

// ordered_json keeps this order in the text: format, version, part, screen, then the inputs,
// answers and results.
std::string writeDesignFile(const DesignFile& file) {
    Json j = {{"format", kDesignFileFormat},
              {"version", kDesignFileVersion},
              {"part", profileOf(file.part).name},
              {"screen", file.screen == FileScreen::Design ? "design" : "foq"}};
    if (file.screen == FileScreen::Design) {
        const DesignInputs& in = file.design;
        Json fields = Json::object();
        for (const DesignFieldName& f : kDesignFields) fields[f.name] = in.*f.text;
        j["design"] = {{"type", filterTypeName(in.type)},
                       {"response", responseName(in.response)},
                       {"fields", fields},
                       {"ripple", in.ripple},
                       {"fit_fp", in.fitFp},
                       {"sc_error", in.askErrors}};
    } else {
        Json fields = Json::object();
        for (const FoqFieldName& f : kFoqFields) fields[f.name] = file.foq.*f.text;
        j["foq"] = {{"fields", fields}, {"sc_error", file.foq.askErrors}};
    }
    Json answers = Json::array();
    for (const auto& a : file.answers) answers.push_back(a ? Json(*a) : Json(nullptr));
    j["answers"] = answers;
    j["results"] = resultsJson(file.results, file.screen);
    // A typed text that is not UTF-8 is written with U+FFFD in place of its bad bytes, so that the
    // file stays valid JSON.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::variant<DesignFile, FileRefusal> readDesignFile(std::string_view text,
                                                     std::string_view fileName) {
    const auto refuse = [&](const std::string& what) {
        return FileRefusal{"Cannot open \"" + std::string(fileName) + "\": " + what + "."};
    };
    // Size is checked before parsing, so an oversized text is never tokenised.
    if (text.size() > kMaxDesignFileSize)
        return refuse("it is far too large to be a design file (more than 1 MiB)");
    TreeBuilder tree(text.size());
    try {
        // A false return means TreeBuilder stopped the parse and usually left its reason. The
        // catch covers any exception the library throws instead.
        if (!ReadJson::sax_parse(text.begin(), text.end(), &tree))
            return refuse(tree.refusal.value_or("it is not valid JSON"));
    } catch (const nlohmann::json::exception&) {
        return refuse("it is not valid JSON");
    }
    try {
        // A Bad from any check becomes the refusal sentence; nothing partly read is returned.
        return readFile(tree.root);
    } catch (const Bad& bad) {
        return refuse(bad.what);
    }
}

std::string_view filterTypeName(FilterType type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type) return t.name;
    // Any value outside the table is written as "none".
    return "none";
}

std::optional<FilterType> filterTypeNamed(std::string_view name) {
    for (const TypeName& t : kTypeNames)
        if (t.name == name) return t.type;
    return std::nullopt;
}

std::string_view responseName(Response r) {
    // Every response other than Chebyshev is named "butterworth".
    return r == Response::Chebyshev ? "chebyshev" : "butterworth";
}

}  // namespace zqf
