#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// Options that select a mode run without a window.
const char *const kModeOptions[] = {"--help", "-h", "--help-all", "--version", "-v"};

bool wantsMode(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *mode : kModeOptions) {
            if (std::strcmp(argv[i], mode) == 0)
                return true;
        }
    }
    return false;
}

void addStartOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("verbose"), QStringLiteral("Print what the program chose at start-up (such as the audio output).")});
    parser.addOption({QStringLiteral("reset-settings"), QStringLiteral("Start from the default settings instead of the remembered ones.")});
}

} // namespace

std::optional<int> runMode(int argc, char **argv)
{
    if (!wantsMode(argc, argv))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("metrivo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(METRIVO_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Music calculator, metronome and direct-to-disk calculator. Without a mode option the window opens."));
    parser.addHelpOption();
    parser.addVersionOption();
    addStartOptions(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        QTextStream(stderr) << "metrivo: " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0); // exits
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion(); // exits
    return std::nullopt;
}

StartOptions startOptions(const QStringList &arguments)
{
    StartOptions options;
    options.verbose = arguments.contains(QStringLiteral("--verbose"));
    options.resetSettings = arguments.contains(QStringLiteral("--reset-settings"));
    return options;
}

} // namespace cli
