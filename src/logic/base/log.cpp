#include "logic/base/log.h"

#include <atomic>
#include <cstdio>

namespace core {

namespace {
// Set once from the command line, read by any thread.
std::atomic<bool> &verboseOn()
{
    static std::atomic<bool> on {false};
    return on;
}
} // namespace

void setVerbose(bool on) { verboseOn().store(on, std::memory_order_relaxed); }

bool verbose() { return verboseOn().load(std::memory_order_relaxed); }

void verboseLine(const QString &line)
{
    if (!verbose())
        return;
    std::fprintf(stderr, "metrivo: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace core
