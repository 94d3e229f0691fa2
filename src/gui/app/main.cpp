// zqf317: the desktop design tool for the ZQF317, ZQF318 and ZQF319 filter chips.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "gui/app/app_shell_qt.h"

namespace {
// Qt's own report of a missing display is a plug-in dump; say it plainly instead.
bool displayAvailable() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// Options QApplication takes from the command line itself; accepted here so they reach it.
void acceptQtOptions(QCommandLineParser& parser) {
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Reads the command line before any window is made, so --help and --version need no display.
// Returns the exit status when the program should stop here.
std::optional<int> readCommandLine(int argc, char* argv[], QString& designFile) {
    QCoreApplication::setApplicationName(QStringLiteral("zqf317"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZQF_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Design tool for the ZQF317, ZQF318 and ZQF319 switched-capacitor filter chips.\n"
        "zqfcalc runs the same actions from a shell."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("design file to open"),
                                 QStringLiteral("[FILE]"));
    acceptQtOptions(parser);

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString error = parser.errorText().isEmpty() ? QStringLiteral("give at most one FILE")
                                                           : parser.errorText();
        std::fprintf(stderr, "zqf317: %s (see zqf317 --help)\n", qPrintable(error));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object Qt cannot know the program's name.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("zqf317"));
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("zqf317 %s\n", ZQF_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) designFile = parser.positionalArguments().first();
    return std::nullopt;
}
}  // namespace

int main(int argc, char* argv[]) {
    QString designFile;
    if (const auto status = readCommandLine(argc, argv, designFile)) return *status;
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
    if (!designFile.isEmpty()) zqf::openFileAtStart(shell, designFile);
    return QApplication::exec();
}
