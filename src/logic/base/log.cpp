#include "logic/base/log.h"

#include <atomic>
#include <cstdio>

namespace core {

namespace {
std::atomic<bool> verboseOn {false};
}

void setVerbose(bool on) { verboseOn.store(on, std::memory_order_relaxed); }

bool verbose() { return verboseOn.load(std::memory_order_relaxed); }

void verboseLine(const QString &line)
{
    if (!verbose())
        return;
    std::fprintf(stderr, "metrivo: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace core
