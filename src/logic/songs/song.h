#pragma once
// Songs: a list of parts, each a number of bars in one meter, at one tempo, a ramp between two
// tempos or one tempo per beat, with an accent pattern, a subdivision and a volume.
//
// Units. A tempo counts 1/unit notes per minute (quarter notes unless the song says otherwise);
// a beat lasts one 1/d note of its part's meter n/d, so it lasts (unit / d) * 60 / tempo seconds.
//
// Ramps. Across a ramp part the tempo changes linearly with the beat position x (0 at the part's
// first beat, N = bars * n at its end): T(x) = T1 + (T2 - T1) * x / N. A position lies at the
// integral of the beat's duration up to it,
//     t(x) = (unit / d) * 60 * N / (T2 - T1) * ln(T(x) / T1)
// (x * (unit / d) * 60 / T1 when T1 = T2), so 4 bars of 4/4 from 60 to 120 last 16 ln 2 s. A tempo
// per beat holds for its whole beat. Every time is computed from the song's start in double
// precision and only rounded when it becomes a frame: never by adding rounded steps.
#include "logic/practice/practice.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace songs {

inline constexpr int kMaxBars = 100000;
inline constexpr int kMaxBeatsPerBar = metronome::kMaxPracticeBeats;
inline constexpr double kMinTempo = 1.0;
inline constexpr double kMaxTempo = 1000.0;

struct Part
{
    QString label; // may be empty
    int bars = 1;
    int numerator = 4;
    int denominator = 4;
    double tempo = 120.0; // at the part's start
    double tempoEnd = 0.0; // a ramp to this tempo when > 0 and different from tempo
    std::vector<double> beatTempos; // when not empty: one tempo per beat of the part
    std::vector<metronome::BeatLevel> levels; // per beat of the bar; missing beats: accent on 1, normal
    int subdivision = 1; // clicks per beat, 1..6
    double volume = 1.0; // 0..1

    int64_t beats() const { return int64_t(bars) * numerator; }
    bool ramp() const { return beatTempos.empty() && tempoEnd > 0.0 && tempoEnd != tempo; }
    metronome::BeatLevel level(int beatInBar) const; // 0-based
    bool operator==(const Part &o) const = default;
};

struct Song
{
    QString name;
    int unit = 4; // the note value a tempo counts: 2, 4 or 8
    std::vector<Part> parts;
    bool operator==(const Song &o) const = default;
};

// An ordered list of songs, each followed by a pause (seconds; < 0: wait for a key).
struct SetEntry
{
    QString song;
    double pauseSeconds = 0.0;
    bool operator==(const SetEntry &o) const = default;
};
struct SetList
{
    QString name;
    std::vector<SetEntry> entries;
    bool operator==(const SetList &o) const = default;
};

// The exact times of a song's beats.
class SongTiming
{
public:
    SongTiming() = default;
    explicit SongTiming(const Song &song);

    int parts() const { return int(parts_.size()); }
    int64_t beats() const { return beats_; }
    double seconds() const { return seconds_; }
    int64_t partFirstBeat(int part) const { return parts_[size_t(part)].firstBeat; }
    double partStart(int part) const { return parts_[size_t(part)].start; }
    double partSeconds(int part) const;
    // The part that beat (0-based, from the song's start) belongs to; the last part past the end.
    int partOfBeat(int64_t beat) const;
    // Seconds from the song's start to beat + fraction (0 <= fraction < 1), exact.
    double position(int64_t beat, double fraction = 0.0) const;
    // The tempo at the start of a beat.
    double tempoAt(int64_t beat) const;

private:
    struct Timed
    {
        int64_t firstBeat = 0;
        int64_t beats = 0;
        double start = 0.0; // seconds
        double perBeat = 0.0; // seconds of a beat at a steady tempo (unit / d * 60 / tempo)
        double scale = 0.0; // unit / d * 60
        double t1 = 0.0, t2 = 0.0; // ramp
        bool ramp = false;
        std::vector<double> beatStarts; // per-beat tempos: seconds from the part's start, beats + 1
        std::vector<double> beatTempos;
    };
    double offset(const Timed &t, double x) const; // seconds from the part's start to position x
    std::vector<Timed> parts_;
    int64_t beats_ = 0;
    double seconds_ = 0.0;
};

} // namespace songs
