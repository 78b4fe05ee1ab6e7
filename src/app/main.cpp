#include "app/commandline.h"
#include "app/metrivoapp.h"
#include "app/sessionbus.h"

#include <fontconfig/fontconfig.h>

#include <thread>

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
    Metrivo app(argc, argv);
    fonts.join();
    return app.exec();
}
