#pragma once
// Libraries opened with dlopen() on first use, their functions copied into a table of pointers
// (sdlaudio.h, pulselib.h, sndfilelib.h): a library that is not installed, or lacks one of the
// functions, leaves no table, and the caller goes on without it.
#include <dlfcn.h>

namespace core::dynlib {

// Sets fn to the library's function `name`; false when it has none.
template <typename F> bool load(void *lib, F &fn, const char *name)
{
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

// Opens the library by its run-time name (its soname) and lets fill(lib) load the functions.
// True when both succeed; otherwise the library is closed again. Never unloaded after success.
template <typename Fill> bool open(const char *soname, Fill fill)
{
    void *lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return false;
    if (!fill(lib)) {
        dlclose(lib);
        return false;
    }
    return true;
}

} // namespace core::dynlib
