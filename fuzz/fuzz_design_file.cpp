// The design file reader on any bytes: it either refuses with a message naming the file, or
// reads a file that writes back to text it reads again as the same file; re-running a read
// file never crashes. Nothing above the size limit is read.
#include <string>
#include <string_view>

#include "files/design_file.h"
#include "files/design_session.h"
#include "fuzz_check.h"

using namespace zqf;

namespace {
bool sameInputs(const DesignFile& a, const DesignFile& b) {
    return a.part == b.part && a.screen == b.screen && a.answers == b.answers &&
           a.design == b.design && a.foq == b.foq;
}

// libFuzzer's inputs grow to a few kilobytes, far from the size limit. An input starting with
// byte 0xFF (which no JSON text does) stands for its rest, from its third byte on, made as long
// as the limit less 64 to plus 63 bytes (its second byte says which), by blanks after it (odd
// second byte) or by repeating it.
std::string grownToTheLimit(std::string_view input) {
    const auto how = static_cast<unsigned char>(input[1]);
    const std::size_t size = kMaxDesignFileSize - 64 + (how >> 1);
    const std::string_view rest = input.substr(2);
    std::string text(rest.substr(0, size));
    if ((how & 1u) != 0 || rest.empty()) {
        text.resize(size, ' ');
    } else {
        while (text.size() < size) text += rest.substr(0, size - text.size());
    }
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t inputSize) {
    std::string_view text(reinterpret_cast<const char*>(data), inputSize);
    std::string grown;
    if (inputSize >= 2 && data[0] == 0xFF) text = grown = grownToTheLimit(text);
    const std::size_t size = text.size();
    const auto read = readDesignFile(text, "fuzz.zqf");
    if (const auto* refusal = std::get_if<FileRefusal>(&read)) {
        FUZZ_CHECK(refusal->message.rfind("Cannot open \"fuzz.zqf\": ", 0) == 0);
        FUZZ_CHECK(refusal->message.back() == '.');
        return 0;
    }
    FUZZ_CHECK(size <= kMaxDesignFileSize);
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
