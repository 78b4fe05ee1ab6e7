#pragma once
// The audio clock the metronome places its clicks on: stream frames of one mixer.
//
// heardFrame() is the frame reaching the listener now (the output's own position);
// framesPerMs() how fast the stream goes against the user-interface thread's clock, which the
// timers run on. Tests run the metronome on a standalone mixer with a simulated output.
#include <cstdint>

namespace core {
class Mixer;
}

namespace metronome {

class AudioClock
{
public:
    explicit AudioClock(core::Mixer &mixer) : mixer_(mixer) { }
    virtual ~AudioClock() = default;
    AudioClock(const AudioClock &) = delete;
    AudioClock &operator=(const AudioClock &) = delete;

    core::Mixer &mixer() const { return mixer_; }
    int sampleRate() const;

    virtual int64_t heardFrame() const;
    // The nominal rate (sampleRate() / 1000) here; measured for the device.
    virtual double framesPerMs() const;

    // Milliseconds of the timers' clock from now until frame is heard (negative once it has been).
    double msUntilHeard(int64_t frame) const;
    // Stream frames in `ms` of the timers' clock.
    int64_t framesIn(double ms) const;

    // The clock of the device mixer.
    static AudioClock &device();

private:
    core::Mixer &mixer_;
};

} // namespace metronome
