#pragma once
// libsndfile's functions, loaded with dlopen() the first time they are needed.
//
// The click files the program ships are plain WAVE files read without it (logic/audio/sound.cpp); the
// library (and the codecs it brings) serves other sound files and the click-track export, so it
// is not linked and stays off the way to the first window. The types come from libsndfile's own
// header, the code from the library.
#include <QByteArray>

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

// A file's bytes in memory, read through libsndfile's virtual I/O (sf_open_virtual with
// sndMemoryIo() and a SndMemory as its user data).
struct SndMemory
{
    const QByteArray &bytes;
    sf_count_t pos = 0;
};
SF_VIRTUAL_IO sndMemoryIo();

// The loaded functions, or null when libsndfile is not installed or lacks one of them. Loaded
// once (thread-safe) and never unloaded.
const SndfileLib *sndfileLib();

} // namespace core
