#pragma once
// The audio clock the metronome places its clicks on: stream frames of one mixer.
//
// heardFrame() is the frame reaching the listener now; safeFrame() the first frame a play
// posted now is sure to start exactly at (the mixer may be rendering the buffer before it);
// framesPerMs() how fast the stream goes against the user-interface thread's clock, which the
// timers run on. The default reads the mixer's own estimates; tests derive from it to run the
// metronome on a simulated clock over a standalone mixer.
#include <cstdint>

namespace core { class Mixer; }

namespace metronome {

class AudioClock
{
public:
    explicit AudioClock(core::Mixer &mixer) : mixer_(mixer) {}
    virtual ~AudioClock() = default;
    AudioClock(const AudioClock &) = delete;
    AudioClock &operator=(const AudioClock &) = delete;

    core::Mixer &mixer() const { return mixer_; }
    int sampleRate() const;

    virtual int64_t heardFrame() const;
    virtual int64_t safeFrame() const;
    // The nominal rate (sampleRate() / 1000) here; measured for the device.
    virtual double framesPerMs() const;

    // How far ahead of the listener the mixer renders (two device buffers): a click must be
    // handed over before that.
    double renderAheadMs() const;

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
