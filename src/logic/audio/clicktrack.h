#pragma once
// The click track of a metronome run: what the run is (ClickRun), how it changed while it
// played (ClickTrack, a short list of runs, each in force from one click on), and a pure
// renderer that turns any span of stream frames into samples.
//
// Rendering is a function of the track and the frame span only: no state is carried from one
// buffer to the next. That is what lets an output re-render audio it has already queued (a
// stop or a change "from the next beat" rewrites the queue), and what lets a click track be
// rendered offline with no device at all.
//
// The grid. Click n (n = 1, 2, ...) of a run starts at
//     startFrame + llround(startFraction + n * 60 * sampleRate / tempo)
// so the fractional position is carried from beat to beat and the grid never drifts. Click 0
// is the run's start itself: it is never played.
//
// The bar. barLength beats a bar, counted from barFirstBeat at click barFromClick: the beat
// after beat b is b + 1, or 1 when b + 1 == barLength + 1. A bar length of 0 never wraps. The
// first beat of a bar plays the accent sound when accent is on, every other beat the plain one.
//
// Loudness. Before muteEnd every frame of the run is silent (the start mute); after it a click
// plays at volume / 100, with the pan law of clickGain(): the far side falls linearly with pan,
// the near side stays full. At stopFrame the sound fades out over kFadeFrames and nothing
// starts at or after it.
//
// Patterns. A run may name a ClickPattern instead: an immutable description that places its own
// clicks (subdivisions between the beats, per-beat levels, a tempo that changes from bar to bar).
// The track then asks the pattern for each click's frame and bar position, and for its samples;
// the stop and the description list work the same.
#include <array>
#include <cstddef>
#include <cstdint>

namespace core {

struct SampleBuffer;
class ClickPattern;

// The gains of a click at volume 0..100 and pan -100 (left) .. 100 (right): the far side falls
// linearly with the pan, the near side stays full.
struct StereoGain
{
    float left = 1.0f, right = 1.0f;
};
StereoGain clickGain(int volume, int pan);

// Adds into out, which holds frames [first, first + frames), the click `sound` that starts at
// frame `at`: from frame `from` on (a start mute's end), at `gain` times `level`; from stopFrame
// on it fades out over fadeFrames and nothing of it sounds after that.
void addClick(float *out, int64_t first, int frames, const SampleBuffer &sound, int64_t at, int64_t from,
              StereoGain gain, float level, int64_t stopFrame, int fadeFrames);

// Keeps a mix of clicks below full scale, however many overlap (long sounds at a fast tempo with
// subdivisions): samples up to kPeakKnee pass unchanged (every single click does: the loudest
// sound peaks at 0.94), louder ones bend smoothly towards kPeakCeiling, which they never reach.
// A limiter with memory would make a span's samples depend on what came before it, and any span
// of the output must render again the same (rewrites, the export): this curve acts on each
// sample alone.
inline constexpr float kPeakKnee = 0.95f;
inline constexpr float kPeakCeiling = 0.99f;
void limitPeaks(float *samples, std::size_t count);

// One click of a track, as it plays.
struct Click
{
    int64_t index = 0;
    int64_t frame = 0;
    int64_t beat = 1;
    bool accent = false;
    double tempo = 0.0; // the tempo it is played at
};

// A beat as clocks that count quarter notes see it (MIDI clock and click notes, the JACK
// transport): where it starts before rounding, how long it is in quarter notes, its bar.
struct BeatTime
{
    double exactFrame = 0.0; // where the click starts, unrounded (its frame is this rounded)
    double quarters = 0.0; // its length in quarter notes; 0: the run's (ClickRun::quarters)
    int beatType = 0; // the note value of a beat (4: a quarter); 0: the run's
    int beatInBar = 1; // 1-based
    int beatsInBar = 4; // 0: no bar
    int64_t bar = 0; // 0: the run's first bar after any count-in; negative: count-in bars
    bool countIn = false;
    bool accent = false;
    bool silent = false; // nothing sounds on it (a silent level, a gap, a dropped beat)
    int subdivisions = 1; // onsets in the beat, its own included
};

struct ClickRun
{
    int64_t fromClick = 1; // the first click this description governs
    int64_t startFrame = 0; // frame of click 0
    double startFraction = 0.0; // and the fraction of a frame after it (a grid taken from elsewhere)
    double tempo = 120.0; // beats per minute, > 0
    int sampleRate = 48000;
    int64_t barLength = 4; // beats a bar; 0: no bar
    int64_t barFromClick = 1; // the click that plays barFirstBeat
    int64_t barFirstBeat = 1;
    bool accent = true; // accent sound on beat 1
    const SampleBuffer *plain = nullptr; // either may be null: that beat is silent
    const SampleBuffer *accented = nullptr;
    int volume = 100; // 0..100
    int pan = 0; // -100..100
    int64_t muteEnd = 0; // frames before this are silent
    double quarters = 1.0; // a click's length in quarter notes (0.5: an eighth)
    int beatType = 4; // the note value a click is (2, 4, 8)
    int64_t barIndex = 0; // the bar number of the bar that holds click barFromClick
    // When set, the pattern places and sounds the clicks; the fields above other than fromClick
    // are then only kept for the next description. Not owned: it must outlive every track that
    // names it (Mixer::keepPattern()).
    const ClickPattern *pattern = nullptr;

    int64_t clickFrame(int64_t n) const;
    // First click whose onset is at or after frame.
    int64_t firstClickAtOrAfter(int64_t frame) const;
    int64_t beatOf(int64_t n) const;
    bool accentOn(int64_t n) const;
    // Click n as this description plays it.
    Click click(int64_t n) const;
    // Click n as a beat (the pattern's, with the run's length and note value where it has none).
    BeatTime beatTime(int64_t n) const;
    // The frame of onset k (1 .. subdivisions - 1) within click n; -1 when it is silent.
    int64_t subFrame(int64_t n, int k) const;
};

// Clicks placed by a description of their own. Every method is a pure function of the pattern
// and its arguments, callable from the render path (no allocation, no lock).
class ClickPattern
{
public:
    virtual ~ClickPattern() = default;
    // Click n (n >= 1) of the run.
    virtual Click click(int64_t n) const = 0;
    // The first click whose onset is at or after frame.
    virtual int64_t firstClickAtOrAfter(int64_t frame) const = 0;
    // Nothing of the pattern starts at or after this frame (INT64_MAX: it never ends).
    virtual int64_t endFrame() const = 0;
    // Adds the sound of clicks [fromClick, toClick) (with whatever they carry between them) for
    // frames [first, first + frames) into out. Nothing starts at or after stopFrame, and what
    // sounds there fades out over fadeFrames.
    virtual void renderAdd(float *out, int64_t first, int frames, int64_t fromClick, int64_t toClick, int64_t stopFrame,
                           int fadeFrames) const = 0;
    // Click n (n >= 1) as a beat, and the frame of its onset k (1 .. subdivisions - 1), -1 when
    // that one is silent. By default a beat on the click's frame, with no subdivision.
    virtual BeatTime beatTime(int64_t n) const;
    virtual int64_t subFrame(int64_t n, int k) const;
};

class ClickTrack
{
public:
    static constexpr int kMaxRuns = 8;
    static constexpr int kFadeFrames = 48; // 1 ms at 48 kHz
    static constexpr int64_t kNever = INT64_MAX;

    ClickTrack() = default;
    explicit ClickTrack(const ClickRun &run);

    bool empty() const { return count_ == 0; }
    // The description in force from run.fromClick on (earlier clicks keep theirs). When the
    // list is full the oldest description is dropped: its clicks are long past by then.
    void change(const ClickRun &run);
    const ClickRun &current() const { return runs_[count_ - 1]; }
    const ClickRun &runFor(int64_t n) const;

    // Nothing starts at or after frame, and what sounds there fades out.
    void stopAt(int64_t frame) { stopFrame_ = frame; }
    int64_t stopFrame() const { return stopFrame_; }

    // The first frame at which nothing more starts: the stop, or where the pattern in force ends.
    int64_t endFrame() const;

    Click click(int64_t n) const;
    BeatTime beatTime(int64_t n) const { return runFor(n).beatTime(n); }
    int64_t subFrame(int64_t n, int k) const { return runFor(n).subFrame(n, k); }
    // The first click whose onset is at or after frame (by the description in force there).
    int64_t firstClickAtOrAfter(int64_t frame) const;

    // Adds the track's samples for stream frames [first, first + frames) into out (interleaved
    // stereo float). Clicks that started before `first` contribute their remaining samples.
    // Clicks whose onset comes before onsetsFrom play nothing, not even the part of them that
    // falls in the span (after a stall: what was not heard on time is lost, never heard late).
    void renderAdd(float *out, int64_t first, int frames, int64_t onsetsFrom = INT64_MIN) const;
    // Whether any description names pattern.
    bool names(const ClickPattern *pattern) const;

private:
    std::array<ClickRun, kMaxRuns> runs_ {};
    int count_ = 0;
    int64_t stopFrame_ = kNever;
};

} // namespace core
