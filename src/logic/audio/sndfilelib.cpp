#include "logic/audio/sndfilelib.h"

#include "logic/audio/dynlib.h"

namespace core {

namespace {

using dynlib::load;

const SndfileLib *loadSndfile()
{
    // The library's run-time name (its soname), as installed by the libsndfile1 package.
    static SndfileLib api {};
    const bool loaded = dynlib::open("libsndfile.so.1", [](void *lib) {
#define METRIVO_SF(f) load(lib, api.f, "sf_" #f)
        return METRIVO_SF(open_virtual) && METRIVO_SF(close) && METRIVO_SF(readf_float) && METRIVO_SF(readf_int)
               && METRIVO_SF(writef_float) && METRIVO_SF(command) && METRIVO_SF(strerror);
#undef METRIVO_SF
    });
    return loaded ? &api : nullptr;
}

} // namespace

const SndfileLib *sndfileLib()
{
    static const SndfileLib *const api = loadSndfile();
    return api;
}

} // namespace core
