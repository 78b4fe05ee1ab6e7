#pragma once
// The command line. Modes that print or write something and exit (they need no display) run
// before any window exists; a plain start only takes the options of the windowed program.
#include <QStringList>

#include <optional>

namespace cli {

// Options of the windowed program.
struct StartOptions
{
    bool verbose = false;
    bool resetSettings = false; // start from the defaults, not from the remembered settings
};

// Runs a command-line mode when the arguments ask for one (or for --help / --version) and
// returns its exit code: 0 done, 2 bad arguments (one line on standard error, nothing written).
// Returns nothing for a windowed start.
std::optional<int> runMode(int argc, char **argv);

// The windowed program's options, read from the application's arguments (unknown ones are
// left to Qt and ignored).
StartOptions startOptions(const QStringList &arguments);

} // namespace cli
