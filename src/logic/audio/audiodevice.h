#pragma once
// The mixer's output through SDL, where no sound server answers (ALSA-only systems) and in tests
// (SDL's silent "dummy" driver): 48 kHz stereo float, SDL calling the mixer from its own thread.
//
// SDL's signal handlers are switched off (the program keeps Ctrl+C). When no sound card or
// sound server is visible and SDL_AUDIODRIVER is not set, SDL's silent "dummy" driver is used
// straight away, which spares the user a page of ALSA complaints; when the chosen driver cannot
// open a device, the dummy driver is tried before giving up; the main window then says that the
// metronome is silent (silent()).
#include "logic/audio/audiooutput.h"

#include <memory>
#include <string>

namespace core {

class Mixer;

class AudioDevice : public AudioOutput
{
public:
    // Opens a device that calls mixer.render(), or returns null (the mixer then runs silent).
    static std::unique_ptr<AudioDevice> open(Mixer &mixer);
    ~AudioDevice() override; // closes the device; the callback has returned when this returns
    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    // Name of the SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
    const char *driverName() const;

    // SDL cannot take back what it was given: changes reach the frames not rendered yet.
    const char *name() const override { return name_.c_str(); }
    bool silent() const override { return name_ == "sdl (dummy)"; }
    void holdStill() override;
    void letGo() override;
    int64_t changeableFrame() override;
    void commit() override { }
    int64_t heardFrame() const override;

private:
    AudioDevice(unsigned id, Mixer &mixer);
    unsigned id_;
    Mixer &mixer_;
    std::string name_;
};

} // namespace core
