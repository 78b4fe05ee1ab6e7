/*
 * Loads libsndfile's functions once on demand, and supplies read-only virtual I/O callbacks that
 * read a file held in memory through a SndMemory, whose pos is the cursor that seek, read and tell
 * share.
 */
#include "logic/audio/sndfilelib.h"

#include "logic/audio/dynlib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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
    // The table is handed out only when every listed function was found.
    return loaded ? &api : nullptr;
}

} // namespace

SF_VIRTUAL_IO sndMemoryIo()
{
    SF_VIRTUAL_IO io {};
    io.get_filelen = [](void *user) -> sf_count_t { return static_cast<SndMemory *>(user)->bytes.size(); };
    io.seek = [](sf_count_t offset, int whence, void *user) -> sf_count_t {
        auto *m = static_cast<SndMemory *>(user);
        // The origin depends on whence, e.g. SEEK_END with offset -4 on 100 bytes gives 96.
        const sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->bytes.size() : 0;
        const sf_count_t to = base + offset;
        // A target before the start or past the end fails with -1 and leaves pos unchanged;
        // exactly at the end is allowed.
        if (to < 0 || to > m->bytes.size())
            return -1;
        m->pos = to;
        return m->pos;
    };
    io.read = [](void *ptr, sf_count_t count, void *user) -> sf_count_t {
        auto *m = static_cast<SndMemory *>(user);
        // Copies at most what remains, e.g. 100 bytes, pos 96, count 10 gives 4; at the end it
        // gives 0.
        const sf_count_t n = std::clamp<sf_count_t>(m->bytes.size() - m->pos, 0, count);
        std::memcpy(ptr, m->bytes.constData() + m->pos, static_cast<size_t>(n));
        m->pos += n;
        return n;
    };
    // Writing is refused: zero bytes are reported written.
    io.write = [](const void *, sf_count_t, void *) -> sf_count_t { return 0; };
    io.tell = [](void *user) -> sf_count_t { return static_cast<SndMemory *>(user)->pos; };
    return io;
}

const SndfileLib *sndfileLib()
{
    // Loaded once, as for SDL; a failure is not retried.
    static const SndfileLib *const api = loadSndfile();
    return api;
}

} // namespace core
