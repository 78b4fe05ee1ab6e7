#pragma once
// The D-Bus session bus, as far as start-up is concerned. Qt's screen-reader bridge and its
// global-menu check ask for the session bus while the first window is built; where no bus is
// configured, libdbus forks to run dbus-launch, and without dbus-launch that can only fail.
#include <QProcessEnvironment>

#include <functional>

namespace app {

// Whether a session bus could answer: an address in the environment (DBUS_SESSION_BUS_ADDRESS,
// even empty), the user bus socket $XDG_RUNTIME_DIR/bus, or a dbus-launch for libdbus to find or
// start one with (it runs /usr/bin/dbus-launch, then searches the PATH, or /bin and /usr/bin
// without one). exists tells whether a file is there.
bool sessionBusMayAnswer(const QProcessEnvironment &env, const std::function<bool(const QString &)> &exists);

// Where no session bus can answer, sets DBUS_SESSION_BUS_ADDRESS to "disabled:", an address
// every D-Bus client refuses at once: the program's clients fail as they would have, without
// a fork on the way to the first window, and so do the programs it starts (a web browser for
// a link), which could not have found a bus either. Changes the environment: call before any
// other thread runs.
void settleSessionBus();

} // namespace app
