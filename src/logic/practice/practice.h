#pragma once
// The practice metronome's pattern: what the Practice window sets (PracticeSettings) and the
// run it describes (PracticeRun), rendered like the click track as a pure function of the
// description and a span of frames. Nothing is carried from one buffer to the next, so any
// span can be rendered again, and a whole run can be rendered offline (the click export).
//
// Onsets. Beat b (b = 0, 1, 2, ...; the count-in bars come first) and its subdivision k of d
// sound at
//     startFrame + llround(position(b) + k / d * framesPerBeat(b))
// where position(b) is the exact (double) frame position of the beat, accumulated per tempo
// segment: beat b of a segment that starts at beat B, position P and tempo T lies at
//     P + (b - B) * 60 * rate / T
// and only the final absolute position is rounded. At a steady tempo this is exactly
// startFrame + llround((b + k / d) * 60 * rate / tempo). Onset i is beat i / d, subdivision
// i % d; onset frames never decrease.
//
// Levels. Each beat of the bar has a level (accent, normal, soft, silent); beats that start a
// group (6/8 as 3+3, 7/8 as 2+2+3, ...) and are at the normal level play the secondary accent.
// Subdivisions play at their own softer level; the count-in bars play their own voice and no
// subdivisions. The gap click mutes whole bars after the count-in, the random mute whole beats
// (with their subdivisions), chosen by a hash of the beat's number and the seed, so a render is
// reproducible. A muted onset still exists (the counter and the visual beat go on); it is
// silent.
//
// Swing. With subdivision 2 the off-beat eighth falls at swing % of the beat instead of 50 %;
// with subdivision 4 each pair of sixteenths swings the same way within its eighth.
//
// Polyrhythm. A second voice of K clicks spreads evenly over each bar after the count-in: click j
// of bar m sounds at startFrame + llround(P(m) + j * (P(m + 1) - P(m)) / K), P(m) the exact
// position of the bar's first beat, so it is placed from the bar's start and never by adding a
// rounded step. It has its own sound, volume and pan, and falls silent with the gap click's bars.
//
// The trainer changes the tempo every M bars (or on the first beat at or after M seconds) by
// N BPM from the start tempo towards the target, and holds the target, or starts over from the
// start tempo when looping. The count-in plays at the start tempo.
//
// Live, a run is a core::ClickPattern: the metronome's click n is beat n - firstClick() (the
// beats, count-in included; subdivisions sound between them but are not clicks of their own).
#include "logic/audio/clicktrack.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace core {
struct SampleBuffer;
}

namespace metronome {

inline constexpr int kMaxPracticeBeats = 99;
inline constexpr int kMaxSubdivision = 6;
inline constexpr int kMaxCountInBars = 2;
inline constexpr double kMinPracticeTempo = 1.0;
inline constexpr double kMaxPracticeTempo = 1000.0;
inline constexpr int kMinSwing = 50;
inline constexpr int kMaxSwing = 75;
inline constexpr int kMinPoly = 2;
inline constexpr int kMaxPoly = 9;

enum class BeatLevel : std::uint8_t { Accent, Normal, Soft, Silent };
// Accent -> normal -> soft -> silent -> accent: the order a beat cell cycles through.
BeatLevel nextLevel(BeatLevel level);

// What an onset plays.
enum class ClickVoice : std::uint8_t {
    Silent,
    Accent,
    Secondary,
    Normal,
    Soft,
    Subdivision,
    CountIn,
    CountInAccent,
    Poly
};
// The gain of a voice relative to the run's volume.
float voiceGain(ClickVoice voice);

enum class TrainerUnit : std::uint8_t { Bars, Seconds };
enum class StopMode : std::uint8_t { Never, AfterMinutes, AfterBars };

// Everything the Practice window sets.
struct PracticeSettings
{
    double tempo = 120.0; // the start tempo
    int numerator = 4; // beats a bar, 1..99
    int denominator = 4;
    bool accentFirst = true; // the music page's "A" switch: accent on beat 1
    std::vector<BeatLevel> levels; // per beat; missing beats read as the default
    int subdivision = 1; // 1 (none) .. 6
    std::vector<int> groups; // sums to numerator; empty: the meter's default
    int countInBars = 0; // 0..2

    bool trainer = false;
    double trainerTarget = 140.0;
    int trainerStep = 5; // BPM per change (> 0; the direction follows the target)
    int trainerEvery = 4; // bars or seconds
    TrainerUnit trainerUnit = TrainerUnit::Bars;
    bool trainerLoop = false;

    bool gap = false;
    int gapPlayBars = 2;
    int gapMuteBars = 2;
    int randomMutePercent = 0; // 0..100 of the beats after the count-in
    std::uint32_t randomSeed = 1; // the same seed mutes the same beats

    int swingPercent = 50; // 50 (straight) .. 75: where an off-beat eighth (or sixteenth) falls
    int polyK = 0; // 0: none; 2..9 clicks spread evenly over each bar
    QString polySound = QStringLiteral("Bell1"); // the polyrhythm's click (file stem)
    int polyVolume = 80; // 0..100 of the run's volume
    int polyPan = 0; // -100..100
    // The spoken count: 0 off, 1 the count-in, 2 the count-in and every beat (with "1 e & a"
    // syllables for subdivisions in English), in countVoice ("en" or "fr").
    int spokenCount = 0;
    QString countVoice = QStringLiteral("en");
    // Sounds of the user's own, by SampleLevel: a file in the data folder (empty: the click's own).
    std::array<QString, 6> samples;

    StopMode stopMode = StopMode::Never;
    int stopMinutes = 5;
    int stopBars = 16;

    QString countInSound = QStringLiteral("Sticks"); // the count-in's click pair (file stem)

    int exportRate = 48000; // the click export's format
    int exportBits = 16;

    bool operator==(const PracticeSettings &) const = default;
};

// What is remembered between runs, as key -> text (the tempo, the meter and the accent switch
// are the music page's own and are not part of it), and back: a value that does not fit its
// setting leaves that setting as it was.
std::map<QString, QString> practiceValues(const PracticeSettings &settings);
void applyPracticeValues(PracticeSettings &settings, const std::map<QString, QString> &values);

// The default level of every beat of a bar: an accent on beat 1, the rest normal.
std::vector<BeatLevel> defaultLevels(int numerator);
// The beat levels in force: settings.levels fitted to the numerator.
std::vector<BeatLevel> effectiveLevels(const PracticeSettings &settings);
// The meter's default grouping: 6/8, 9/8, 12/8 (any multiple of 3 over 8 above 3) in threes,
// 5/8 as 2+3, 7/8 as 2+2+3; otherwise one group of the whole bar.
std::vector<int> defaultGroups(int numerator, int denominator);
// The grouping in force: settings.groups when they sum to the numerator, else the default.
std::vector<int> effectiveGroups(const PracticeSettings &settings);
// "2+2+3" -> {2, 2, 3}: positive parts that add up to numerator; nothing otherwise.
std::optional<std::vector<int>> parseGroups(const QString &text, int numerator);
QString groupsText(const std::vector<int> &groups);

// The levels a sound of the user's own can replace (accent, group accent, beat, subdivision,
// count-in, the polyrhythm's voice), and their names on the command line.
enum class SampleLevel : std::uint8_t { Accent, Group, Beat, Sub, CountIn, Poly };
inline constexpr int kSampleLevels = 6;
inline constexpr const char *kSampleLevelNames[kSampleLevels] = {"accent", "group", "beat", "sub", "countin", "poly"};

// The sounds a run plays, in the output's format (interleaved stereo float at its rate). Any
// may be null: what it would play is silent. A sound of the user's own (own) takes its level's
// place: the group accent falls back on the accent's, the subdivision on the beat's.
struct PracticeSounds
{
    const core::SampleBuffer *plain = nullptr;
    const core::SampleBuffer *accented = nullptr;
    const core::SampleBuffer *countIn = nullptr;
    const core::SampleBuffer *countInAccent = nullptr;
    const core::SampleBuffer *poly = nullptr;
    std::array<const core::SampleBuffer *, kSampleLevels> own {};
    // The spoken count's words (core::countWords()), when it is spoken.
    std::vector<const core::SampleBuffer *> words {};
};

// The buffer a voice plays from those sounds (null: silent), and the longest of them in frames.
const core::SampleBuffer *voiceBuffer(const PracticeSounds &sounds, ClickVoice voice);
int64_t longestFrames(const PracticeSounds &sounds);

// One onset of a run.
struct Onset
{
    int64_t index = 0; // beat * subdivision + sub
    int64_t frame = 0;
    int64_t beat = 0; // from the run's start, count-in included
    int sub = 0; // 0: the beat itself
    int64_t bar = 0; // 0: the first bar after the count-in; count-in bars are negative
    int beatInBar = 1; // 1-based
    ClickVoice voice = ClickVoice::Silent; // what is heard
    ClickVoice pattern = ClickVoice::Silent; // what the pattern asks for, before the gap and the mute
    bool muted = false; // silenced by the gap click or the random mute
    double tempo = 0.0; // the tempo of its beat
};

class PracticeRun : public core::ClickPattern
{
public:
    static constexpr int kMaxSegments = 1002;
    static constexpr int64_t kNever = INT64_MAX;

    PracticeRun() = default;
    PracticeRun(const PracticeSettings &settings, int sampleRate, int64_t startFrame = 0);

    int sampleRate() const { return rate_; }
    int64_t startFrame() const { return start_; }
    int subdivision() const { return subdivision_; }
    int64_t countInBeats() const { return countInBeats_; }

    // Exact position of beat + fraction (0 <= fraction < 1) in frames from the start.
    double position(int64_t beat, double fraction = 0.0) const;
    double tempoAt(int64_t beat) const;
    int64_t beatFrame(int64_t beat) const { return onsetFrame(beat * subdivision_); }
    int64_t onsetFrame(int64_t index) const;
    Onset onset(int64_t index) const;
    // The first onset whose frame is at or after frame.
    int64_t firstOnsetAtOrAfter(int64_t frame) const;
    // The frame where bar starts (bar 0: the first after the count-in; -countInBars: the run's start).
    int64_t barFrame(int64_t bar) const { return beatFrame(countInBeats_ + bar * beatsPerBar_); }
    // The polyrhythm: clicks a bar (0: none) and the frame of click j of bar m (m >= 0).
    int polyClicks() const { return polyK_; }
    int64_t polyFrame(int64_t bar, int j) const;
    // Nothing starts at or after this frame (the practice timer); kNever without one.
    int64_t stopFrame() const { return stopFrame_; }
    void setStopFrame(int64_t frame) { stopFrame_ = frame; }

    // As a click pattern: click n is beat n - firstClick (1 by default: beat 0 is click 1).
    void setFirstClick(int64_t n) { firstClick_ = n; }
    int64_t firstClick() const { return firstClick_; }
    core::Click click(int64_t n) const override;
    int64_t firstClickAtOrAfter(int64_t frame) const override;
    int64_t endFrame() const override { return stopFrame_; }
    core::BeatTime beatTime(int64_t n) const override;
    int64_t subFrame(int64_t n, int k) const override;
    // renderAdd() below with fewer onsets: the beats of clicks [fromClick, toClick) and their
    // subdivisions, nothing starting at or after stopFrame (or the run's own stop), and what
    // sounds at the stop faded out over fadeFrames.
    void renderAdd(float *out, int64_t first, int frames, int64_t fromClick, int64_t toClick, int64_t stopFrame,
                   int fadeFrames) const override;

    // Sounds, loudness (as the metronome: volume 0..100, pan -100..100) and the start mute.
    void setSounds(const PracticeSounds &sounds) { sounds_ = sounds; }
    const PracticeSounds &sounds() const { return sounds_; }
    void setVolume(int volume) { volume_ = volume; }
    void setPan(int pan) { pan_ = pan; }
    void setMuteEnd(int64_t frame) { muteEnd_ = frame; }

    // Adds the run's samples for stream frames [first, first + frames) into out (interleaved
    // stereo float). Onsets before `first` contribute their remaining samples.
    void renderAdd(float *out, int64_t first, int frames) const;

private:
    struct Segment
    {
        int64_t firstBeat = 0;
        double position = 0.0; // frames from the start
        double framesPerBeat = 0.0;
        double tempo = 0.0;
    };
    // The segment of a beat, and the frames to add for the loops before it.
    const Segment &segmentOf(int64_t beat, int64_t &beatShift, double &positionShift) const;
    ClickVoice patternVoice(int64_t beat, int sub) const;
    bool mutedBeat(int64_t beat) const;
    bool mutedBar(int64_t bar) const; // by the gap click
    double subFraction(int sub) const; // where subdivision sub falls in its beat (swing)
    const core::SampleBuffer *spokenBuffer(int64_t beat, int sub) const; // null: not spoken
    void renderPoly(float *out, int64_t first, int frames, int64_t fromBeat, int64_t toBeat, int64_t stop,
                    int fadeFrames) const;

    int rate_ = 48000;
    int64_t start_ = 0;
    int beatsPerBar_ = 4;
    int subdivision_ = 1;
    int64_t countInBeats_ = 0;
    std::array<BeatLevel, kMaxPracticeBeats> levels_ {};
    std::array<bool, kMaxPracticeBeats> groupStart_ {};
    bool secondary_ = false; // more than one group
    bool accentFirst_ = true;
    bool gap_ = false;
    int gapPlay_ = 0, gapMute_ = 0;
    int mutePercent_ = 0;
    std::uint32_t seed_ = 1;
    double swing_ = 0.5;
    int polyK_ = 0;
    int polyVolume_ = 80;
    int polyPan_ = 0;
    int spoken_ = 0;
    bool spokenFrench_ = false;
    std::array<Segment, kMaxSegments> segments_ {};
    int segmentCount_ = 0;
    int loopFrom_ = -1; // first segment of the loop; -1: the last segment lasts
    int64_t loopBeats_ = 0;
    double loopFrames_ = 0.0;
    int64_t stopFrame_ = kNever;
    int64_t firstClick_ = 1;
    PracticeSounds sounds_;
    int volume_ = 100;
    int pan_ = 0;
    int64_t muteEnd_ = 0;
};

// Tap tempo: the mean interval of the last taps (up to 8), started over after 2 s without one.
class TapTempo
{
public:
    static constexpr int kMaxTaps = 8;
    static constexpr qint64 kResetMs = 2000;
    // A tap at msecs (any monotonic clock); the tempo once two taps are in, else nothing.
    std::optional<double> tap(qint64 msecs);
    void reset() { count_ = 0; }
    int taps() const { return count_; }

private:
    std::array<qint64, kMaxTaps> taps_ {};
    int count_ = 0;
};

} // namespace metronome
