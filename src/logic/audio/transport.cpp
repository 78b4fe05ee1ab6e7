/*
 * Turns a frame into bar, beat and tick by finding the beat whose exact span holds it: the track's
 * search for the next click gives a first guess, then at most four steps back or forward correct
 * it. The tick and the tempo both come from that beat's exact length, and the meter from the
 * beat's own fields.
 */
#include "logic/audio/transport.h"

#include "logic/audio/clicktrack.h"

#include <algorithm>
#include <cmath>

namespace core {

std::optional<Bbt> bbtAt(const ClickTrack &track, int sampleRate, int64_t frame)
{
    if (track.empty() || frame >= track.endFrame())
        return std::nullopt;
    const double f = static_cast<double>(frame);
    // The beat whose exact span holds the frame, from the last click sounding by then.
    int64_t n = std::max<int64_t>(1, track.firstClickAtOrAfter(frame + 1) - 1);
    BeatTime beat = track.beatTime(n);
    // Bounded steps back; if the beat still starts after the frame, the frame lies before the
    // first beat and has no position.
    for (int i = 0; i < 4 && n > 1 && beat.exactFrame > f; ++i)
        beat = track.beatTime(--n);
    if (beat.exactFrame > f)
        return std::nullopt;
    BeatTime next = track.beatTime(n + 1);
    // Steps forward while the following beat has already begun.
    for (int i = 0; i < 4 && next.exactFrame <= f; ++i) {
        beat = next;
        next = track.beatTime(++n + 1);
    }
    const double length = next.exactFrame - beat.exactFrame;
    // Also rejects a NaN length.
    if (!(length > 0.0))
        return std::nullopt;
    Bbt b;
    b.bar = static_cast<int>(beat.bar + 1);
    b.beatsPerBar = std::max(beat.beatsInBar, 1);
    b.beat = std::clamp(beat.beatInBar, 1, b.beatsPerBar);
    // Example: a 24000-frame beat (120 bpm at 48 kHz) with the frame 6000 frames in gives tick 480
    // and 120 beats a minute.
    b.tick = std::clamp(static_cast<int>(std::floor(kTicksPerBeat * (f - beat.exactFrame) / length)), 0,
                        static_cast<int>(kTicksPerBeat) - 1);
    // Example: bar 3 in 4/4 starts at 2 × 4 × 1920 = 15360 ticks.
    b.barStartTick = static_cast<double>(b.bar - 1) * b.beatsPerBar * kTicksPerBeat;
    b.beatType = std::max(beat.beatType, 1);
    b.beatsPerMinute = 60.0 * sampleRate / length;
    return b;
}

} // namespace core
