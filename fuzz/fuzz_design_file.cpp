// The design file reader on any bytes: it either refuses with a message naming the file, or
// reads a file that writes back to text it reads again as the same file; re-running a read
// file never crashes.
#include <string_view>

#include "files/design_file.h"
#include "files/design_session.h"
#include "fuzz_check.h"

using namespace zqf;

namespace {
bool sameInputs(const DesignFile& a, const DesignFile& b) {
    const DesignInputs &x = a.design, &y = b.design;
    const FoqInputs &u = a.foq, &v = b.foq;
    return a.part == b.part && a.screen == b.screen && a.answers == b.answers && x.type == y.type &&
           x.response == y.response && x.fclk == y.fclk && x.fs1 == y.fs1 && x.fp1 == y.fp1 &&
           x.fp2 == y.fp2 && x.fs2 == y.fs2 && x.atten == y.atten && x.mode == y.mode &&
           x.ripple == y.ripple && x.fitFp == y.fitFp && x.askErrors == y.askErrors &&
           u.modeA == v.modeA && u.foA == v.foA && u.fclkA == v.fclkA && u.qA == v.qA &&
           u.modeB == v.modeB && u.foB == v.foB && u.fclkB == v.fclkB && u.qB == v.qB &&
           u.askErrors == v.askErrors;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = readDesignFile(text, "fuzz.zqf");
    if (const auto* refusal = std::get_if<FileRefusal>(&read)) {
        FUZZ_CHECK(refusal->message.rfind("Cannot open \"fuzz.zqf\": ", 0) == 0);
        FUZZ_CHECK(refusal->message.back() == '.');
        return 0;
    }
    const DesignFile& file = std::get<DesignFile>(read);
    const std::string written = writeDesignFile(file);
    const auto again = readDesignFile(written, "fuzz.zqf");
    const auto* back = std::get_if<DesignFile>(&again);
    FUZZ_CHECK(back != nullptr);
    // Texts that are not UTF-8 are written with U+FFFD; only valid texts must come back as is.
    if (written.find("\xEF\xBF\xBD") == std::string::npos) {
        FUZZ_CHECK(sameInputs(file, *back));
        FUZZ_CHECK(file.results == back->results);
    }
    // Long texts make slow designs without finding more; the screens take them all the same.
    if (size < 2048) {
        Globalvariables g;
        ScriptedDialogs dialogs = replaying(file.answers);
        rerun(file, g, dialogs);
    }
    return 0;
}
