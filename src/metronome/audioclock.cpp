#include "audioclock.h"

#include "core/mixer.h"

#include <cmath>

namespace metronome {

int AudioClock::sampleRate() const { return mixer_.sampleRate(); }

int64_t AudioClock::heardFrame() const { return mixer_.framePlayingNow(); }

int64_t AudioClock::safeFrame() const
{
    // A buffer may be in the making while we post: it ends one buffer after the last one.
    return mixer_.framesRendered() + mixer_.outputLatencyFrames();
}

double AudioClock::msUntilHeard(int64_t frame) const
{
    return static_cast<double>(frame - heardFrame()) * 1000.0 / sampleRate();
}

int64_t AudioClock::framesFromMs(double ms) const
{
    return std::llround(ms * sampleRate() / 1000.0);
}

AudioClock &AudioClock::device()
{
    static AudioClock clock(core::Mixer::instance());
    return clock;
}

} // namespace metronome
