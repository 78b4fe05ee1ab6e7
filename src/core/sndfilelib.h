#pragma once
// libsndfile's functions, loaded with dlopen() the first time a sound file is read or written.
//
// The click files are decoded on the mixer's side and the export is a command of its own: neither
// belongs on the way to the first window, so the library (and the codecs it brings) is not linked.
// The types come from libsndfile's own header, the code from the library.
#include <sndfile.h>

namespace core {

struct SndfileLib
{
    decltype(&sf_open_virtual) open_virtual;
    decltype(&sf_close) close;
    decltype(&sf_readf_float) readf_float;
    decltype(&sf_readf_int) readf_int;
    decltype(&sf_writef_float) writef_float;
    decltype(&sf_command) command;
    decltype(&sf_strerror) strerror;
};

// The loaded functions, or null when libsndfile is not installed or lacks one of them. Loaded
// once (thread-safe) and never unloaded.
const SndfileLib *sndfileLib();

} // namespace core
