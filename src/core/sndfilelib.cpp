/*
 * Opens libsndfile with dlopen and fills a SndfileLib table once. It gives null when the library
 * or any function is missing.
 */
#include "sndfilelib.h"

#include <dlfcn.h>

namespace core {

namespace {

// Casts the dlsym result to the pointer type F and reports whether the symbol was found.
template <typename F> bool load(void *lib, F &fn, const char *name)
{
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

const SndfileLib *loadSndfile()
{
    // The library's run-time name (its soname), as installed by the libsndfile1 package.
    void *lib = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return nullptr;
    static SndfileLib api {};
#define METRIVO_SF(f) load(lib, api.f, "sf_" #f)
    const bool ok = METRIVO_SF(open_virtual) && METRIVO_SF(close) && METRIVO_SF(readf_float) && METRIVO_SF(readf_int)
                    && METRIVO_SF(writef_float) && METRIVO_SF(command) && METRIVO_SF(strerror);
#undef METRIVO_SF
    // A partial table is not handed out: the library is closed and null returned.
    if (!ok) {
        dlclose(lib);
        return nullptr;
    }
    return &api;
}

} // namespace

const SndfileLib *sndfileLib()
{
    static const SndfileLib *const api = loadSndfile();
    return api;
}

} // namespace core
