/*
 * Gives a part's beat levels and the exact timing of a song's beats. The SongTiming constructor
 * walks the parts once and stores for each one its first beat, its start in seconds and what its
 * shape needs: a steady beat length, ramp tempos, or the cumulative starts of per-beat tempos.
 * position and tempoAt find the part of a beat with partOfBeat, a binary search over first beats,
 * and then work inside that part, offset for seconds and the stored tempos for tempo, measuring
 * from the part's stored start rather than adding up steps.
 */
#include "logic/songs/song.h"

#include <algorithm>
#include <cmath>

namespace songs {

// A pattern shorter than the bar leaves the remaining beats normal. For example, levels "Xs" in
// 4/4 give accent, soft, normal, normal. With no levels at all, only beat 0 is an accent.
metronome::BeatLevel Part::level(int beatInBar) const
{
    if (beatInBar >= 0 && size_t(beatInBar) < levels.size())
        return levels[size_t(beatInBar)];
    return beatInBar == 0 ? metronome::BeatLevel::Accent : metronome::BeatLevel::Normal;
}

SongTiming::SongTiming(const Song &song)
{
    // A unit of 0 or less is timed as quarter notes.
    const double unit = song.unit > 0 ? song.unit : 4;
    parts_.reserve(song.parts.size());
    for (const Part &p : song.parts) {
        Timed t;
        t.firstBeat = beats_;
        t.beats = std::max<int64_t>(p.beats(), 0);
        t.start = seconds_;
        // scale is the seconds-times-tempo of one beat. For example, unit 4 in 7/8 gives 4 / 8 ×
        // 60 = 30, so at tempo 120 a beat lasts 0.25 s.
        t.scale = unit / std::max(p.denominator, 1) * 60.0;
        t.perBeat = t.scale / std::max(p.tempo, kMinTempo);
        if (!p.beatTempos.empty()) {
            // A list shorter than the part repeats its last tempo, and each tempo is raised to at
            // least kMinTempo. beatStarts gets one extra entry holding the part's total length.
            t.beatTempos.resize(size_t(t.beats));
            t.beatStarts.resize(size_t(t.beats) + 1);
            double at = 0.0;
            for (int64_t b = 0; b < t.beats; ++b) {
                const double tempo = std::max(b < int64_t(p.beatTempos.size()) ? p.beatTempos[size_t(b)]
                                                                                 : p.beatTempos.back(),
                                              kMinTempo);
                t.beatTempos[size_t(b)] = tempo;
                t.beatStarts[size_t(b)] = at;
                at += t.scale / tempo;
            }
            t.beatStarts[size_t(t.beats)] = at;
        } else if (p.ramp()) {
            t.ramp = true;
            t.t1 = std::max(p.tempo, kMinTempo);
            t.t2 = std::max(p.tempoEnd, kMinTempo);
        }
        beats_ += t.beats;
        // The next part starts at this part's exact length from offset, which keeps later
        // positions measured from the song's start.
        seconds_ += offset(t, double(t.beats));
        parts_.push_back(std::move(t));
    }
}

double SongTiming::offset(const Timed &t, double x) const
{
    if (!t.beatStarts.empty()) {
        // Past the last beat, the last tempo continues, which is how positions beyond the song's
        // end are extended.
        const auto whole = std::clamp<int64_t>(int64_t(std::floor(x)), 0, t.beats);
        const double within = x - double(whole);
        if (whole >= t.beats)
            return t.beatStarts.back() + within * t.scale / t.beatTempos.back();
        return t.beatStarts[size_t(whole)] + within * t.scale / t.beatTempos[size_t(whole)];
    }
    if (t.ramp) {
        const double n = double(t.beats);
        const double inside = std::min(x, n);
        const double tempo = t.t1 + (t.t2 - t.t1) * inside / n;
        // Past the part's end (only asked for beyond the song's last beat) the end tempo holds.
        return t.scale * n / (t.t2 - t.t1) * std::log(tempo / t.t1) + (x - inside) * t.scale / t.t2;
    }
    return x * t.perBeat;
}

double SongTiming::partSeconds(int part) const
{
    // part must lie in 0..parts()-1, as it is indexed without a check.
    const Timed &t = parts_[size_t(part)];
    return offset(t, double(t.beats));
}

int SongTiming::partOfBeat(int64_t beat) const
{
    // The last part whose first beat is at or before beat (parts of no beats are passed by).
    auto it = std::upper_bound(parts_.begin(), parts_.end(), beat,
                               [](int64_t b, const Timed &t) { return b < t.firstBeat; });
    // Parts with no beats share their firstBeat with the next part. For example, beats [8, 0] give
    // firstBeats [0, 8], so beat 8 lands on index 1 and is walked back to 0. A negative beat gives
    // -1, which is raised to 0.
    int index = int(it - parts_.begin()) - 1;
    while (index > 0 && parts_[size_t(index)].beats == 0)
        --index;
    return std::max(index, 0);
}

double SongTiming::position(int64_t beat, double fraction) const
{
    if (parts_.empty())
        return 0.0;
    const Timed &t = parts_[size_t(partOfBeat(beat))];
    // A beat beyond the song falls in the last part with beats, and offset extends it past the
    // part's end.
    return t.start + offset(t, double(beat - t.firstBeat) + fraction);
}

double SongTiming::tempoAt(int64_t beat) const
{
    if (parts_.empty())
        return 0.0;
    const Timed &t = parts_[size_t(partOfBeat(beat))];
    // The beat is clamped to the part's own beats, so a beat past the end reports the tempo of the
    // part's last beat.
    const double x = double(std::clamp<int64_t>(beat - t.firstBeat, 0, std::max<int64_t>(t.beats - 1, 0)));
    if (!t.beatTempos.empty())
        return t.beatTempos[size_t(x)];
    if (t.ramp)
        return t.t1 + (t.t2 - t.t1) * x / double(t.beats);
    // For a steady part, scale / perBeat gives back its tempo after clamping to kMinTempo.
    return t.scale / t.perBeat;
}

} // namespace songs
