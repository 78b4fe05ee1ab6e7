/*
 * Loads SDL2's audio functions once at run time and hands out a table of them. It gives null when
 * the library or any listed symbol is missing.
 */
#include "sdlaudio.h"

#include "dynlib.h"

namespace core {

namespace {

using dynlib::load;

const SdlAudio *loadSdl()
{
    // The library's run-time name (its soname), as installed by the SDL2 runtime package.
    static SdlAudio api {};
    // The loads are chained with &&, so the first missing symbol stops the rest and the table is
    // not returned. api is static, so the returned pointer stays valid.
    const bool loaded = dynlib::open("libSDL2-2.0.so.0", [](void *lib) {
        return load(lib, api.SetHint, "SDL_SetHint") && load(lib, api.SetHintWithPriority, "SDL_SetHintWithPriority")
               && load(lib, api.WasInit, "SDL_WasInit") && load(lib, api.InitSubSystem, "SDL_InitSubSystem")
               && load(lib, api.QuitSubSystem, "SDL_QuitSubSystem")
               && load(lib, api.OpenAudioDevice, "SDL_OpenAudioDevice")
               && load(lib, api.CloseAudioDevice, "SDL_CloseAudioDevice")
               && load(lib, api.PauseAudioDevice, "SDL_PauseAudioDevice")
               && load(lib, api.LockAudioDevice, "SDL_LockAudioDevice")
               && load(lib, api.UnlockAudioDevice, "SDL_UnlockAudioDevice")
               && load(lib, api.GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver")
               && load(lib, api.NewAudioStream, "SDL_NewAudioStream")
               && load(lib, api.AudioStreamPut, "SDL_AudioStreamPut")
               && load(lib, api.AudioStreamFlush, "SDL_AudioStreamFlush")
               && load(lib, api.AudioStreamAvailable, "SDL_AudioStreamAvailable")
               && load(lib, api.AudioStreamGet, "SDL_AudioStreamGet")
               && load(lib, api.FreeAudioStream, "SDL_FreeAudioStream");
    });
    return loaded ? &api : nullptr;
}

} // namespace

const SdlAudio *sdlAudio()
{
    // Function-local static: the load runs once, on the first call, and every later call gets the
    // same result, null included.
    static const SdlAudio *const api = loadSdl();
    return api;
}

} // namespace core
