/*
 * Loads SDL2's audio functions on first use and hands out the filled table, or null when the
 * library or any one of its functions is missing.
 */
#include "logic/audio/sdlaudio.h"

#include "logic/audio/dynlib.h"

namespace core {

namespace {

using dynlib::load;

const SdlAudio *loadSdl()
{
    // The library's run-time name (its soname), as installed by the SDL2 runtime package.
    static SdlAudio api {};
    // The lambda returns false at the first function that fails to load, because && stops there,
    // and only a true result lets the table be handed out.
    const bool loaded = dynlib::open("libSDL2-2.0.so.0", [](void *lib) {
// Pairs each field with its C name, e.g. api.SetHint with "SDL_SetHint".
#define METRIVO_SDL(f) load(lib, api.f, "SDL_" #f)
        return METRIVO_SDL(SetHint) && METRIVO_SDL(SetHintWithPriority) && METRIVO_SDL(WasInit)
               && METRIVO_SDL(InitSubSystem) && METRIVO_SDL(QuitSubSystem) && METRIVO_SDL(OpenAudioDevice)
               && METRIVO_SDL(CloseAudioDevice) && METRIVO_SDL(PauseAudioDevice) && METRIVO_SDL(LockAudioDevice)
               && METRIVO_SDL(UnlockAudioDevice) && METRIVO_SDL(GetCurrentAudioDriver) && METRIVO_SDL(NewAudioStream)
               && METRIVO_SDL(AudioStreamPut) && METRIVO_SDL(AudioStreamFlush) && METRIVO_SDL(AudioStreamAvailable)
               && METRIVO_SDL(AudioStreamGet) && METRIVO_SDL(FreeAudioStream);
#undef METRIVO_SDL
    });
    return loaded ? &api : nullptr;
}

} // namespace

const SdlAudio *sdlAudio()
{
    // A function-local static is initialised once, thread-safely; a failed load stays null and is
    // never tried again.
    static const SdlAudio *const api = loadSdl();
    return api;
}

} // namespace core
