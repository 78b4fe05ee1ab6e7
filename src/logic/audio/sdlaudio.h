#pragma once
// SDL2's audio functions, loaded with dlopen() the first time they are needed.
//
// SDL is the fallback output (and the resampler for a click file whose rate differs from the
// mixer's). Linking it would load it and its ~20 video and input libraries at every start, for
// a program that normally plays through PulseAudio; loading it on demand keeps that time and
// memory off the start. The types come from SDL's own headers, the code from the library.
#include <SDL.h>

namespace core {

struct SdlAudio
{
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&SDL_WasInit) WasInit;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver;
    decltype(&SDL_NewAudioStream) NewAudioStream;
    decltype(&SDL_AudioStreamPut) AudioStreamPut;
    decltype(&SDL_AudioStreamFlush) AudioStreamFlush;
    decltype(&SDL_AudioStreamAvailable) AudioStreamAvailable;
    decltype(&SDL_AudioStreamGet) AudioStreamGet;
    decltype(&SDL_FreeAudioStream) FreeAudioStream;
};

// The loaded functions, or null when SDL2 is not installed or lacks one of them. Loaded once
// (thread-safe) and never unloaded.
const SdlAudio *sdlAudio();

} // namespace core
