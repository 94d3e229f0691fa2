// zqf317: the desktop design tool for the ZQF317, ZQF318 and ZQF319 filter chips.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gui/app/app_shell_qt.h"

namespace {
const char* variable(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Qt's own report of a display it cannot reach is a plug-in dump and an abort; say it plainly
// in one line instead, naming the installed commands.
[[noreturn]] void noDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "zqf317: no display (%s): start it from a desktop session or under Xvfb "
                 "(xvfb-run -a zqf317), or use zqfcalc on the command line\n",
                 why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

std::string displayNamed() {
    if (const char* platform = variable("QT_QPA_PLATFORM"))
        return std::string("cannot open the platform QT_QPA_PLATFORM=") + platform;
    if (const char* x = variable("DISPLAY")) return std::string("cannot connect to DISPLAY=") + x;
    if (const char* wayland = variable("WAYLAND_DISPLAY"))
        return std::string("cannot connect to WAYLAND_DISPLAY=") + wayland;
    return "DISPLAY is not set";
}

// While QApplication starts, the platform's messages are held back: a fatal one means no
// display could be opened; otherwise they are passed on once the start succeeded.
QtMessageHandler g_passOn = nullptr;
bool g_starting = false;
std::vector<std::tuple<QtMsgType, QString, QString>> g_held;

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (g_starting && type == QtFatalMsg) noDisplay(displayNamed());
    if (g_starting) {
        g_held.emplace_back(type, QString::fromUtf8(context.category), text);
        return;
    }
    g_passOn(type, context, text);
}

void passOnHeldMessages() {
    for (const auto& [type, category, text] : g_held) {
        const QByteArray name = category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, name.constData());
        g_passOn(type, context, text);
    }
    g_held.clear();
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
    if (!variable("DISPLAY") && !variable("WAYLAND_DISPLAY") && !variable("QT_QPA_PLATFORM"))
        noDisplay(displayNamed());
    g_passOn = qInstallMessageHandler(startupMessages);
    g_starting = true;
    QApplication app(argc, argv);
    g_starting = false;
    passOnHeldMessages();
    zqf::AppShell shell;
    shell.start();
    if (!designFile.isEmpty()) zqf::openFileAtStart(shell, designFile);
    return QApplication::exec();
}
