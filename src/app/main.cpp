#include "commandline.h"
#include "metrivoapp.h"

int main(int argc, char *argv[])
{
    if (std::optional<int> code = cli::runMode(argc, argv))
        return *code;
    Metrivo app(argc, argv);
    return app.exec();
}
