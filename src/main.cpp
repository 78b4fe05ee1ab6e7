/*
 * Creates the Metrivo application and returns the exit code of its event loop.
 */
#include "ui/metrivoapp.h"

int main(int argc, char *argv[])
{
    Metrivo app(argc, argv);
    return app.exec();
}
