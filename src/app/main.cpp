#include "app/commandline.h"
#include "app/metrivoapp.h"
#include "app/sessionbus.h"

#include <fontconfig/fontconfig.h>

#include <QList>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

// While the application object is made, Qt connects to the display; without one it would
// abort with a page of plugin advice. The messages of that moment are held back: a fatal one
// ends the program with one plain line and exit code 1; otherwise they are passed on.
QtMessageHandler passOn = nullptr;
QList<std::pair<QtMsgType, QString>> *heldBack = nullptr;

void holdBack(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs("metrivo: no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?); "
                   "the command-line modes need none: metrivo --help\n",
                   stderr);
        std::_Exit(1);
    }
    if (heldBack && type != QtFatalMsg)
        heldBack->append({type, message});
    else if (passOn)
        passOn(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    if (std::optional<int> code = cli::runMode(argc, argv))
        return *code;
    app::settleSessionBus();
    // Reading fontconfig's configuration (dozens of XML files and the font caches) takes a few
    // milliseconds on the way to the first window. It is done here, on a second core, while Qt
    // starts; the font database later finds it loaded (fontconfig's set-up is thread-safe: if
    // Qt gets there first, one of the two copies is dropped).
    std::thread fonts([] { FcInit(); });
    QList<std::pair<QtMsgType, QString>> held;
    heldBack = &held;
    passOn = qInstallMessageHandler(holdBack);
    Metrivo app(argc, argv);
    heldBack = nullptr;
    qInstallMessageHandler(passOn);
    for (const auto &[type, message] : held)
        qt_message_output(type, QMessageLogContext(), message);
    fonts.join();
    return app.exec();
}
