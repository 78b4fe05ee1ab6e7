/*
 * Picks the device mixer's output from an environment override, or else from which sound server
 * sockets exist, and gives the sample rate to match. A forced choice is followed as given, except
 * that JACK falls back to the usual choice.
 */
#include "logic/audio/outputchoice.h"

#include "logic/audio/audiodevice.h"
#include "logic/audio/jackoutput.h"
#include "logic/audio/pulseoutput.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

bool exists(const std::string &path)
{
    struct stat st
    { };
    return ::stat(path.c_str(), &st) == 0;
}

std::string envString(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

VisibleServers visibleSoundServers()
{
    std::string runtime = envString("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR unset or empty, the usual per-user runtime directory for the current
    // user id is assumed.
    if (runtime.empty())
        runtime = "/run/user/" + std::to_string(::getuid());
    const std::string path = envString("PULSE_RUNTIME_PATH");
    VisibleServers v;
    // A non-empty PULSE_SERVER counts as a visible server without any socket being checked.
    v.pulse = !envString("PULSE_SERVER").empty() || (!path.empty() && exists(path + "/native"))
              || exists(runtime + "/pulse/native");
    v.pipeWire = exists(runtime + "/pipewire-0");
    return v;
}

std::unique_ptr<AudioOutput> openAudioOutput(Mixer &mixer)
{
    const std::string forced = envString("METRIVO_AUDIO");
    if (forced == "none")
        return nullptr;
    // A forced pulse or sdl output is returned even when it is null, with no fallback; an unknown
    // value gets the usual choice.
    if (forced == "pulse")
        return PulseOutput::create(mixer);
    if (forced == "sdl")
        return AudioDevice::open(mixer);
    if (forced == "jack") {
        std::string why;
        if (auto jack = JackOutput::create(mixer, &why))
            return jack;
        std::fprintf(stderr, "metrivo: JACK output: %s; using the usual sound output\n", why.c_str());
    }
    if (visibleSoundServers().pulse) {
        if (auto pulse = PulseOutput::create(mixer))
            return pulse;
    }
    // Also reached when a server is visible but PulseOutput::create() gives null, for instance
    // without libpulse.
    return AudioDevice::open(mixer);
}

int deviceSampleRate()
{
    if (envString("METRIVO_AUDIO") == "jack") {
        if (const int rate = JackOutput::serverRate(); rate > 0)
            return rate;
    }
    return 48000;
}

} // namespace core
