/*
 * Places a song's beats on sample frames and mixes their clicks into a buffer, serving as a
 * core::ClickPattern. The constructor sizes the count-in from the first part, finds the run's end
 * frame and records the song bar each part starts on. Every onset goes through secondsTo() and
 * onsetFrame(), so each frame is rounded once from the start frame and never accumulates error.
 * Click numbers become beats by subtracting firstClick_ and the count-in's beats, and negative
 * beats are the count-in. renderAdd() walks beats from just before the requested span and mixes
 * each onset that has a sound; exportSongTrack() drives it over the whole run through the WAV
 * writer.
 */
#include "logic/songs/songrun.h"

#include "logic/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace songs {

using metronome::BeatLevel;
using metronome::ClickVoice;

SongRun::SongRun(const Song &song, int sampleRate, int64_t startFrame, int countInBars)
    : song_(song), timing_(song), rate_(sampleRate > 0 ? sampleRate : 48000), start_(startFrame)
{
    // The count-in uses the first part's meter and its first tempo. For example, 2 bars of 3/4
    // give countIn_ = 6 beats.
    if (!song_.parts.empty() && countInBars > 0) {
        const Part &first = song_.parts.front();
        countIn_ = int64_t(countInBars) * first.numerator;
        const double unit = song_.unit > 0 ? song_.unit : 4;
        const double tempo = first.beatTempos.empty() ? first.tempo : first.beatTempos.front();
        // A tempo counts song.unit notes per minute, and a 1/denominator beat is unit/denominator
        // of those notes. With unit 4, 6/8 and tempo 120, a beat lasts 4/8 * 60 / 120 = 0.25 s.
        // The clamps keep a zero denominator or tempo from dividing by zero.
        countInBeat_ = unit / std::max(first.denominator, 1) * 60.0 / std::max(tempo, kMinTempo);
    }
    // The frame of the beat one past the last is the run's end, with the count-in and start frame
    // already included.
    end_ = beatFrame(timing_.beats());
    int64_t bars = 0;
    // Running bar totals: parts of 4 and 8 bars start on song bars 0 and 4.
    for (const Part &p : song_.parts) {
        partFirstBar_.push_back(bars);
        bars += p.bars;
    }
}

double SongRun::secondsTo(int64_t beat, double fraction) const
{
    // The count-in is played before the song's own time. A negative beat counts back from the
    // song's start: with four 0.5 s count-in beats, beat -1 starts at 2 + (-1 * 0.5) = 1.5 s.
    const double countIn = double(countIn_) * countInBeat_;
    if (beat < 0)
        return countIn + (double(beat) + fraction) * countInBeat_;
    return countIn + timing_.position(beat, fraction);
}

int64_t SongRun::onsetFrame(int64_t beat, int sub) const
{
    const int s = subdivisionOf(beat);
    // A subdivision is a fraction of its beat, sub / s, so the onset is placed by the song's exact
    // timing rather than by splitting the rounded beat frames.
    return start_ + std::llround(secondsTo(beat, double(sub) / s) * rate_);
}

int SongRun::subdivisionOf(int64_t beat) const
{
    if (beat < 0 || song_.parts.empty())
        return 1; // the count-in plays beats only
    // A part's subdivision is kept within 1 to metronome::kMaxSubdivision, so the division in
    // onsetFrame() never uses zero.
    return std::clamp(song_.parts[size_t(timing_.partOfBeat(beat))].subdivision, 1, metronome::kMaxSubdivision);
}

int64_t SongRun::firstBeatAtOrAfter(int64_t frame) const
{
    // Onsets never decrease: the smallest beat in [-C, beats] whose frame is at or after frame.
    int64_t lo = -countIn_, hi = timing_.beats();
    if (beatFrame(lo) >= frame)
        return lo;
    // Throughout the loop, beatFrame(lo) < frame <= beatFrame(hi) or hi is the end beat. A frame
    // past the song's end therefore returns timing_.beats().
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (beatFrame(mid) >= frame)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

int SongRun::partOf(int64_t beat) const { return beat < 0 ? 0 : timing_.partOfBeat(beat); }

int64_t SongRun::beatsIntoPart(int64_t beat) const
{
    // A count-in beat is counted from the count-in's first beat: with 6 count-in beats, beat -6
    // gives 0 and beat -1 gives 5.
    return beat < 0 ? beat + countIn_ : beat - timing_.partFirstBeat(partOf(beat));
}

int64_t SongRun::barOf(int64_t beat) const
{
    return song_.parts.empty() ? 0 : beatsIntoPart(beat) / song_.parts[size_t(partOf(beat))].numerator;
}

int SongRun::beatInBar(int64_t beat) const
{
    // In a 4/4 part, the fifth beat of the part (index 4) is bar 1 and beat 2.
    return song_.parts.empty() ? 1 : int(beatsIntoPart(beat) % song_.parts[size_t(partOf(beat))].numerator) + 1;
}

ClickVoice SongRun::voiceOf(int64_t beat, int sub) const
{
    // The first beat of each count-in bar takes the accented count-in voice.
    if (beat < 0)
        return beatInBar(beat) == 1 ? ClickVoice::CountInAccent : ClickVoice::CountIn;
    const Part &p = song_.parts[size_t(partOf(beat))];
    const BeatLevel level = p.level(beatInBar(beat) - 1);
    // A silent beat also silences its subdivisions. Subdivisions of a sounding beat all share one
    // voice, whatever the beat's level.
    if (level == BeatLevel::Silent)
        return ClickVoice::Silent;
    if (sub > 0)
        return ClickVoice::Subdivision;
    switch (level) {
    case BeatLevel::Accent:
        return ClickVoice::Accent;
    case BeatLevel::Soft:
        return ClickVoice::Soft;
    default:
        return ClickVoice::Normal;
    }
}

core::Click SongRun::click(int64_t n) const
{
    // With firstClick_ 1 and a count-in of 4 beats, click 1 is beat -4 and click 5 is the song's
    // first beat.
    const int64_t beat = n - firstClick_ - countIn_;
    core::Click c;
    c.index = n;
    c.frame = beatFrame(beat);
    c.beat = beatInBar(beat);
    // The end beat can still be asked for; it counts as silent.
    const ClickVoice v = beat < timing_.beats() ? voiceOf(beat, 0) : ClickVoice::Silent;
    c.accent = v == ClickVoice::Accent || v == ClickVoice::CountInAccent;
    c.tempo = beat < 0 ? song_.parts.front().tempo : timing_.tempoAt(beat);
    return c;
}

core::BeatTime SongRun::beatTime(int64_t n) const
{
    const int64_t beat = n - firstClick_ - countIn_;
    core::BeatTime b;
    // Unlike click().frame, this position is left unrounded.
    b.exactFrame = double(start_) + secondsTo(beat, 0.0) * rate_;
    if (song_.parts.empty())
        return b;
    const int part = partOf(beat);
    const Part &p = song_.parts[size_t(part)];
    b.beatType = std::max(p.denominator, 1);
    // Length in quarter notes: 4 for a 1/1 beat, 0.5 for an eighth.
    b.quarters = 4.0 / b.beatType;
    b.beatsInBar = p.numerator;
    b.beatInBar = beatInBar(beat);
    b.countIn = beat < 0;
    // Count-in bars are negative, by a ceiling division over the first part's meter. With 6
    // count-in beats in 3/4, beats -6 to -4 are bar -2 and beats -3 to -1 are bar -1.
    b.bar = beat < 0 ? -((-beat + p.numerator - 1) / p.numerator) : partFirstBar_[size_t(part)] + barOf(beat);
    const ClickVoice v = beat < timing_.beats() ? voiceOf(beat, 0) : ClickVoice::Silent;
    b.accent = v == ClickVoice::Accent || v == ClickVoice::CountInAccent;
    b.silent = metronome::voiceBuffer(sounds_, v) == nullptr;
    b.subdivisions = beat < timing_.beats() ? subdivisionOf(beat) : 1;
    return b;
}

int64_t SongRun::subFrame(int64_t n, int k) const
{
    const int64_t beat = n - firstClick_ - countIn_;
    // Returns -1 for the count-in, for beats at or past the end, for k outside 1 to s-1, and for
    // voices with no sound.
    if (beat < 0 || beat >= timing_.beats() || k < 1 || k >= subdivisionOf(beat)
        || metronome::voiceBuffer(sounds_, voiceOf(beat, k)) == nullptr)
        return -1;
    return onsetFrame(beat, k);
}

int64_t SongRun::firstClickAtOrAfter(int64_t frame) const
{
    return firstBeatAtOrAfter(frame) + firstClick_ + countIn_;
}

void SongRun::renderAdd(float *out, int64_t first, int frames) const
{
    // The whole run from firstClick_, with no click or frame limit and no fade.
    renderAdd(out, first, frames, firstClick_, INT64_MAX, INT64_MAX, 0);
}

void SongRun::renderAdd(float *out, int64_t first, int frames, int64_t fromClick, int64_t toClick,
                        int64_t stopFrame, int fadeFrames) const
{
    // The longest sound sets how far back an onset can start and still reach the span.
    const int64_t longest = metronome::longestFrames(sounds_);
    if (longest == 0 || frames <= 0 || song_.parts.empty())
        return;
    const int64_t end = first + frames;
    const int64_t stop = std::min(stopFrame, end_);
    // Clicks before the count-in's start are not rendered.
    const int64_t fromBeat = std::max(fromClick - firstClick_ - countIn_, -countIn_);
    const int64_t toBeat =
        toClick == INT64_MAX ? timing_.beats() : std::min(toClick - firstClick_ - countIn_, timing_.beats());
    // From the beat before the first one that can still sound in the span (its subdivisions may).
    int64_t beat = std::max(firstBeatAtOrAfter(first - longest + 1) - 1, fromBeat);
    for (; beat < toBeat; ++beat) {
        // Onsets never decrease, so the first one past the span or the stop ends the scan.
        if (beatFrame(beat) >= end || beatFrame(beat) >= stop)
            break;
        const int s = subdivisionOf(beat);
        // Count-in beats play at full volume, and a part's volume is kept within 0 to 1.
        const float volume = beat < 0 ? 1.0f : float(std::clamp(song_.parts[size_t(partOf(beat))].volume, 0.0, 1.0));
        const core::StereoGain gain = core::clickGain(volume_, pan_);
        for (int k = 0; k < s; ++k) {
            const int64_t at = onsetFrame(beat, k);
            if (at >= end || at >= stop)
                break;
            // The sound of this onset ends before the span starts.
            if (at + longest <= first)
                continue;
            const ClickVoice voice = voiceOf(beat, k);
            const core::SampleBuffer *b = metronome::voiceBuffer(sounds_, voice);
            if (b)
                core::addClick(out, first, frames, *b, at, muteEnd_, gain, metronome::voiceGain(voice) * volume, stop,
                               fadeFrames);
        }
    }
}

QString exportSongTrack(const QByteArray &path, const Song &song, int countInBars, const metronome::ExportFormat &format,
                        const metronome::ClickSamples &samples, const metronome::ExportProgress &progress)
{
    // The run starts at frame 0, so frames() is the file's length in frames.
    SongRun run(song, format.rate, 0, countInBars);
    run.setSounds(samples.sounds());
    return metronome::writeClickWav(
        path, format, run.frames(), [&run](float *out, int64_t first, int frames) { run.renderAdd(out, first, frames); },
        progress);
}

} // namespace songs
