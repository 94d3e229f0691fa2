// zqf317: the desktop design tool for the ZQF317, ZQF318 and ZQF319 filter chips.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/app_shell_qt.h"

namespace {
// Qt's own report of a missing display is a plug-in dump; say it plainly instead.
bool displayAvailable() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}
}  // namespace

int main(int argc, char* argv[]) {
    if (!displayAvailable()) {
        std::fputs(
            "zqf317: no display (DISPLAY is not set): start it from a desktop session or "
            "under Xvfb (xvfb-run build/zqf317), or use build/zqfcalc on the command line\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    zqf::AppShell shell;
    shell.start();
    return QApplication::exec();
}
