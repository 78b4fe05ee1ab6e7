#include "logic/audio/audiodevice.h"

#include "logic/audio/mixer.h"
#include "logic/audio/outputchoice.h"
#include "logic/audio/sdlaudio.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <unistd.h>

namespace core {

namespace {

// Asks once, from the audio thread itself, for real-time (FIFO) scheduling, so that a busy
// machine cannot starve the output. Allowed for root and for users with an RLIMIT_RTPRIO (the
// "audio" group on most distributions); elsewhere the call fails and nothing changes.
void raiseAudioThreadPriority()
{
#ifdef __linux__
    sched_param param {};
    param.sched_priority = std::max(sched_get_priority_min(SCHED_FIFO), 10);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
#endif
}

void callback(void *userdata, Uint8 *stream, int len)
{
    static thread_local bool raised = false;
    if (!raised) {
        raised = true;
        raiseAudioThreadPriority();
    }
    auto *mixer = static_cast<Mixer *>(userdata);
    mixer->render(reinterpret_cast<float *>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// True when nothing suggests a playable device: no ALSA card, no PulseAudio or PipeWire socket.
bool nothingToPlayOn()
{
#ifdef __linux__
    const VisibleServers servers = visibleSoundServers();
    if (servers.pulse || servers.pipeWire)
        return false;
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    if (cards && std::getline(cards, line) && line.find("no soundcards") == std::string::npos)
        return false;
    return true;
#else
    return false;
#endif
}

SDL_AudioDeviceID openWith(const SdlAudio &sdl, const char *driver, Mixer &mixer, int &bufferFrames)
{
    if (sdl.WasInit(SDL_INIT_AUDIO))
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
    if (driver)
        sdl.SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec want {};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 2048 frames (about 43 ms at 48 kHz): with shorter buffers a sound server such as
    // PulseAudio starves between callbacks and inserts silence, which shifts every later click.
    want.samples = 2048;
    want.callback = callback;
    want.userdata = &mixer;
    SDL_AudioSpec have {};
    // No changes allowed: SDL converts to the hardware's format after our callback.
    const SDL_AudioDeviceID id = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    bufferFrames = have.samples;
    return id;
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(Mixer &mixer)
{
    const SdlAudio *api = sdlAudio();
    if (!api)
        return nullptr;
    const SdlAudio &sdl = *api;
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The mixing thread runs with real-time scheduling where the system allows it (directly or
    // through RealtimeKit), so a busy machine does not starve the output.
    sdl.SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1");
    const char *env = std::getenv("SDL_AUDIODRIVER");
    const bool driverChosen = env && *env;
    int bufferFrames = 0;
    SDL_AudioDeviceID id = 0;
    if (driverChosen || !nothingToPlayOn())
        id = openWith(sdl, nullptr, mixer, bufferFrames);
    if (id == 0)
        id = openWith(sdl, "dummy", mixer, bufferFrames);
    if (id == 0)
        return nullptr;
    mixer.attachDevice(bufferFrames);
    sdl.PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id, mixer));
}

AudioDevice::AudioDevice(unsigned id, Mixer &mixer) : id_(id), mixer_(mixer)
{
    name_ = std::string("sdl (") + driverName() + ")";
}

// An open device means SDL was loaded: sdlAudio() is not null from here on.
void AudioDevice::holdStill() { sdlAudio()->LockAudioDevice(id_); }

void AudioDevice::letGo() { sdlAudio()->UnlockAudioDevice(id_); }

int64_t AudioDevice::changeableFrame() { return mixer_.framesRendered(); }

int64_t AudioDevice::heardFrame() const { return mixer_.framePlayingNow(); }

AudioDevice::~AudioDevice()
{
    sdlAudio()->CloseAudioDevice(id_);
    sdlAudio()->QuitSubSystem(SDL_INIT_AUDIO);
}

const char *AudioDevice::driverName() const
{
    const char *name = sdlAudio()->GetCurrentAudioDriver();
    return name ? name : "";
}

} // namespace core
