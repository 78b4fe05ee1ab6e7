#pragma once
// The audio clock the metronome places its clicks on: stream frames of one mixer.
//
// heardFrame() is the frame reaching the listener now (the output's own position);
// framesPerMs() how fast the stream goes against the user-interface thread's clock, which the
// timers run on. Tests run the metronome on a standalone mixer with a simulated output.
#include "logic/audio/mixer.h"

#include <cstdint>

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

    // The clock of the device mixer.
    static AudioClock &device();

private:
    core::Mixer &mixer_;
};

// A device's stream runs at its own pace: a sound card's crystal differs slightly from the
// system clock, and SDL's silent "dummy" driver runs a few percent fast. The pace is measured
// from the mixer's buffer stamps while the stream runs: a stretch in which it did not run at
// about its nominal pace (corked while idle, stalled, restarted) starts the measurement again,
// and it reaches back at most about two minutes.
class MeasuredClock : public AudioClock
{
public:
    static constexpr double kMinMs = 1000.0; // measured over less, the nominal pace
    static constexpr double kWindowMs = 60000.0;
    explicit MeasuredClock(core::Mixer &mixer) : AudioClock(mixer), first_(mixer.lastRender()), last_(first_) { }
    double framesPerMs() const override { return paceAt(mixer().lastRender()); }
    // The pace with `now` as the latest stamp (framesPerMs() with the mixer's).
    double paceAt(const core::Mixer::RenderStamp &now) const;

private:
    mutable core::Mixer::RenderStamp first_; // where the measurement starts
    mutable core::Mixer::RenderStamp last_; // the stamp seen before
    mutable core::Mixer::RenderStamp middle_ {-1, {}}; // a later start, once kWindowMs have passed
};

} // namespace metronome
