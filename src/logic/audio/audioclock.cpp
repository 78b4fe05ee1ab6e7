#include "logic/audio/audioclock.h"

#include "logic/audio/mixer.h"

#include <chrono>
#include <cmath>

namespace metronome {

int AudioClock::sampleRate() const { return mixer_.sampleRate(); }

int64_t AudioClock::heardFrame() const { return mixer_.heardFrame(); }

double AudioClock::framesPerMs() const { return sampleRate() / 1000.0; }

double AudioClock::msUntilHeard(int64_t frame) const
{
    // In doubles: a clock gone wild must not overflow into a "now" that never comes.
    return (static_cast<double>(frame) - static_cast<double>(heardFrame())) / framesPerMs();
}

int64_t AudioClock::framesIn(double ms) const { return std::llround(ms * framesPerMs()); }

namespace {

// A device's stream runs at its own pace: a sound card's crystal differs slightly from the
// system clock, and SDL's silent "dummy" driver runs a few percent fast. The pace is measured
// from the mixer's buffer stamps over the whole run, so it converges quickly and stays steady.
class DeviceClock : public AudioClock
{
public:
    explicit DeviceClock(core::Mixer &mixer) : AudioClock(mixer), first_(mixer.lastRender()) { }

    double framesPerMs() const override
    {
        const double nominal = AudioClock::framesPerMs();
        const core::Mixer::RenderStamp now = mixer().lastRender();
        const double ms = std::chrono::duration<double, std::milli>(now.time - first_.time).count();
        if (ms < 1000.0)
            return nominal;
        const double measured = static_cast<double>(now.firstFrame - first_.firstFrame) / ms;
        // Anything far off is a stalled or restarted device, not a pace.
        return measured > 0.8 * nominal && measured < 1.25 * nominal ? measured : nominal;
    }

private:
    core::Mixer::RenderStamp first_;
};

} // namespace

AudioClock &AudioClock::device()
{
    static DeviceClock clock(core::Mixer::instance());
    return clock;
}

} // namespace metronome
