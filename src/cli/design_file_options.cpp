// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_file_options.h"

#include <ostream>

#include "files/design_session.h"

namespace zqf::cli {

CLI::Option* addLoadOption(CLI::App& command, std::string& path,
                           const std::vector<CLI::Option*>& replaces) {
    CLI::Option* load = command.add_option(
        "--load", path,
        "a design file (zqf317's File > Save); its screen is run again with its answers, in "
        "place of the other input options");
    load->type_name("FILE");
    // Checked here rather than with CLI11's excludes, which would print "Excludes: --load" on
    // every option of the help; the usage error reads the same.
    command.parse_complete_callback([load, replaces] {
        if (load->count() == 0) return;
        for (const CLI::Option* other : replaces)
            if (other->count() > 0) throw CLI::ExcludesError(other->get_name(), "--load");
    });
    return load;
}

CLI::Option* addSaveOption(CLI::App& command, std::string& path) {
    return command
        .add_option("--save", path,
                    "also save the inputs, answers and results as a design file that "
                    "zqf317 opens")
        ->type_name("FILE");
}

std::optional<DesignFile> loadForCommand(const std::string& path, std::ostream& err) {
    // The result holds either a FileRefusal, whose message is printed, or the DesignFile itself.
    auto loaded = loadDesignFile(path);
    if (const auto* refusal = std::get_if<FileRefusal>(&loaded)) {
        err << "zqfcalc: " << refusal->message << '\n';
        return std::nullopt;
    }
    return std::get<DesignFile>(std::move(loaded));
}

bool saveForCommand(const DesignFile& file, const std::string& path, std::ostream& err) {
    // An empty optional from saveDesignFile means the file was written.
    if (const auto error = saveDesignFile(file, path)) {
        err << "zqfcalc: " << *error << '\n';
        return false;
    }
    return true;
}

}  // namespace zqf::cli
