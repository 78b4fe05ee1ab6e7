#pragma once
// The click track's position as the JACK transport publishes it: bar, beat and tick (1920 ticks
// a beat), the meter and the tempo, computed from a frame alone.
//
// Beat n of the track lasts from its exact, unrounded frame S(n) to S(n + 1); frame f in it is
// tick floor(1920 × (f − S(n)) / (S(n + 1) − S(n))), never a sum of per-cycle tick counts that
// would truncate and drift. The beat in the bar is the track's own, so it never exceeds the bar's
// beats; the tempo is beats (of the meter's note value, beat_type) a minute at that beat.
#include <cstdint>
#include <optional>

namespace core {

class ClickTrack;

inline constexpr double kTicksPerBeat = 1920.0;

struct Bbt
{
    int bar = 1; // 1: the first bar after any count-in; a count-in's bars are 0 and below
    int beat = 1; // 1 .. beatsPerBar
    int tick = 0; // 0 .. 1919
    double barStartTick = 0.0; // ticks before this bar, at this bar's meter
    int beatsPerBar = 4;
    int beatType = 4;
    double beatsPerMinute = 120.0;
};

// The position of frame in track; none before its first click or from its end on.
std::optional<Bbt> bbtAt(const ClickTrack &track, int sampleRate, int64_t frame);

} // namespace core
