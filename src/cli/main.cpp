// zqfcalc: see cli.h.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "cli/cli.h"

namespace {

// Standard output through stdio, as std::cout writes it, keeping the reason of the first write
// that failed: later calls overwrite errno before the run ends.
class StandardOutput final : public std::streambuf {
   public:
    int failure = 0;

   protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return sync() == 0 ? traits_type::not_eof(c) : failed();
        return std::fputc(c, stdout) == EOF ? failed() : c;
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        const auto done = std::fwrite(text, 1, static_cast<std::size_t>(size), stdout);
        if (done < static_cast<std::size_t>(size)) failed();
        return static_cast<std::streamsize>(done);
    }
    int sync() override { return std::fflush(stdout) == 0 ? 0 : (failed(), -1); }

   private:
    int_type failed() {
        if (failure == 0) failure = errno != 0 ? errno : EIO;
        return traits_type::eof();
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    StandardOutput buffer;
    std::ostream out(&buffer);
    int status = zqf::cli::run(std::vector<std::string>(argv + 1, argv + argc), out, std::cerr);
    // Output cut short (a full disk, a closed file) must not pass for a finished run: a script
    // would take half a report or export for the whole.
    out.flush();
    if (buffer.failure != 0 || std::ferror(stdout)) {
        std::cerr << "zqfcalc: cannot write standard output: "
                  << std::strerror(buffer.failure != 0 ? buffer.failure : EIO) << '\n';
        if (status == zqf::cli::kOk) status = zqf::cli::kRefused;
    }
    return status;
}
