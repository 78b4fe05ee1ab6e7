/*
 * Renders the metronome's click track as a pure function of the track and a frame span, so any
 * span can be rendered again with the same result. A ClickTrack holds up to kMaxRuns ClickRun
 * descriptions, each in force from its fromClick until the next one's. Each run places its clicks
 * on a tempo grid, or hands placement and sound to a ClickPattern. renderAdd walks the runs in
 * order and mixes each audible click into the caller's buffer through addClick; limitPeaks is
 * applied by callers to the finished mix.
 */
#include "logic/audio/clicktrack.h"

#include "logic/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace core {

// Example: volume 80, pan 50 gives v = 0.8, left = 0.8 * 50 / 100 = 0.4 and right = 0.8.
StereoGain clickGain(int volume, int pan)
{
    const float v = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    const int p = std::clamp(pan, -100, 100);
    return {v * (p <= 0 ? 1.0f : static_cast<float>(100 - p) / 100.0f),
            v * (p >= 0 ? 1.0f : static_cast<float>(100 + p) / 100.0f)};
}

// kRoom is 0.04, so a sample of 1.2 maps to 0.95 + 0.04 * tanh(6.25), about 0.99; samples at or
// below 0.95 are left alone.
void limitPeaks(float *samples, std::size_t count)
{
    constexpr float kRoom = kPeakCeiling - kPeakKnee;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = samples[i];
        const float size = std::abs(x);
        if (size > kPeakKnee)
            samples[i] = std::copysign(kPeakKnee + kRoom * std::tanh((size - kPeakKnee) / kRoom), x);
    }
}

void addClick(float *out, int64_t first, int frames, const SampleBuffer &sound, int64_t at, int64_t from,
              StereoGain gain, float level, int64_t stopFrame, int fadeFrames)
{
    // Each sample is scaled by 1 - (f - stopFrame + 1) / (fadeFrames + 1), and the loop ends at
    // fadeEnd. With 48 fade frames this runs from 48/49 down to 1/49, so the fade never reaches a
    // full-level jump or a negative gain.
    const int64_t fadeEnd = stopFrame == ClickTrack::kNever ? ClickTrack::kNever : stopFrame + std::max(0, fadeFrames);
    const int64_t to = std::min({first + frames, at + sound.frames(), fadeEnd});
    const float *src = sound.samples.data();
    for (int64_t f = std::max({first, at, from}); f < to; ++f) {
        float fade = 1.0f;
        if (f >= stopFrame)
            fade = 1.0f - static_cast<float>(f - stopFrame + 1) / static_cast<float>(fadeFrames + 1);
        // The sound is interleaved stereo, so frame f - at of the sound starts at sample 2 * (f -
        // at).
        const int64_t s = 2 * (f - at);
        float *o = out + 2 * (f - first);
        o[0] += src[s] * gain.left * level * fade;
        o[1] += src[s + 1] * gain.right * level * fade;
    }
}

int64_t ClickRun::clickFrame(int64_t n) const
{
    if (pattern)
        return pattern->click(n).frame;
    // Example: tempo 120 at 48000 Hz is 24000 frames a beat, so click 3 lands at startFrame +
    // 72000 when startFraction is 0.
    return startFrame + std::llround(startFraction + static_cast<double>(n) * 60.0 * sampleRate / tempo);
}

int64_t ClickRun::firstClickAtOrAfter(int64_t frame) const
{
    if (pattern)
        return pattern->firstClickAtOrAfter(frame);
    const double guess =
        std::ceil((static_cast<double>(frame - startFrame) - startFraction) * tempo / (60.0 * sampleRate));
    // Starts one below the estimate, then walks forward and back to correct rounding. Example:
    // 30000 frames past startFrame at 24000 a beat gives a guess of 2, n = 1, 24000 < 30000 so n =
    // 2. The result is never below 1, since click 0 is never played.
    int64_t n = std::max<int64_t>(1, static_cast<int64_t>(guess) - 1);
    while (clickFrame(n) < frame)
        ++n;
    while (n > 1 && clickFrame(n - 1) >= frame)
        --n;
    return n;
}

int64_t ClickRun::beatOf(int64_t n) const
{
    if (pattern)
        return pattern->click(n).beat;
    // Clicks before barFromClick count as zero steps, so they get barFirstBeat. Example: bar of 4,
    // barFirstBeat 3, two clicks on gives (2 + 2) % 4 + 1 = 1.
    const int64_t steps = std::max<int64_t>(0, n - barFromClick);
    const int64_t b = barFirstBeat;
    // A beat past the bar's end never comes back to 1 (b + 1 never equals barLength + 1).
    if (barLength <= 0 || b > barLength || b < 1)
        return b + steps;
    return (b - 1 + steps) % barLength + 1;
}

bool ClickRun::accentOn(int64_t n) const
{
    if (pattern)
        return pattern->click(n).accent;
    return accent && beatOf(n) == 1;
}

Click ClickRun::click(int64_t n) const
{
    if (pattern)
        return pattern->click(n);
    return {n, clickFrame(n), beatOf(n), accentOn(n), tempo};
}

BeatTime ClickRun::beatTime(int64_t n) const
{
    BeatTime b;
    if (pattern) {
        b = pattern->beatTime(n);
    } else {
        b.exactFrame =
            static_cast<double>(startFrame) + startFraction + static_cast<double>(n) * 60.0 * sampleRate / tempo;
        b.beatInBar = static_cast<int>(beatOf(n));
        b.beatsInBar = static_cast<int>(barLength);
        if (barLength > 0) {
            const int64_t into = barFirstBeat - 1 + (n - barFromClick);
            // Rounds towards minus infinity for count-in clicks. Example: bar of 4 and into = -1
            // gives bar barIndex - 1.
            b.bar = barIndex + (into >= 0 ? into / barLength : -((-into + barLength - 1) / barLength));
        }
        b.accent = accentOn(n);
        b.silent = (b.accent ? accented : plain) == nullptr || volume == 0;
    }
    // A pattern that leaves length or note value at 0 takes the run's.
    if (b.quarters <= 0.0)
        b.quarters = quarters;
    if (b.beatType <= 0)
        b.beatType = beatType;
    return b;
}

BeatTime ClickPattern::beatTime(int64_t n) const
{
    const Click c = click(n);
    BeatTime b;
    b.exactFrame = static_cast<double>(c.frame);
    b.beatInBar = static_cast<int>(c.beat);
    b.accent = c.accent;
    return b;
}

int64_t ClickPattern::subFrame(int64_t, int) const { return -1; }

int64_t ClickRun::subFrame(int64_t n, int k) const { return pattern ? pattern->subFrame(n, k) : -1; }

ClickTrack::ClickTrack(const ClickRun &run)
{
    runs_[0] = run;
    count_ = 1;
}

void ClickTrack::change(const ClickRun &run)
{
    // A description that starts where later ones start replaces them.
    while (count_ > 0 && runs_[count_ - 1].fromClick >= run.fromClick)
        --count_;
    if (count_ == kMaxRuns) {
        std::move(runs_.begin() + 1, runs_.end(), runs_.begin());
        --count_;
    }
    runs_[count_++] = run;
}

const ClickRun &ClickTrack::runFor(int64_t n) const
{
    // Newest first; runs_[0] answers every click before runs_[1] starts, even clicks before its
    // own fromClick.
    for (int i = count_ - 1; i > 0; --i) {
        if (n >= runs_[i].fromClick)
            return runs_[i];
    }
    return runs_[0];
}

Click ClickTrack::click(int64_t n) const { return runFor(n).click(n); }

int64_t ClickTrack::endFrame() const
{
    if (count_ == 0)
        return stopFrame_;
    const ClickRun &r = current();
    return r.pattern ? std::min(stopFrame_, r.pattern->endFrame()) : stopFrame_;
}

bool ClickTrack::names(const ClickPattern *pattern) const
{
    for (int i = 0; i < count_; ++i) {
        if (runs_[i].pattern == pattern)
            return true;
    }
    return false;
}

int64_t ClickTrack::firstClickAtOrAfter(int64_t frame) const
{
    for (int i = 0; i < count_; ++i) {
        const int64_t n = std::max(runs_[i].fromClick, runs_[i].firstClickAtOrAfter(frame));
        // The click belongs to run i only if it comes before the next run takes over; otherwise
        // the search moves on to that run.
        if (i + 1 == count_ || n < runs_[i + 1].fromClick)
            return n;
    }
    return 1;
}

void ClickTrack::renderAdd(float *out, int64_t first, int frames, int64_t onsetsFrom) const
{
    const int64_t end = first + frames;
    const bool floor = onsetsFrom != INT64_MIN;
    for (int i = 0; i < count_; ++i) {
        const ClickRun &r = runs_[i];
        const int64_t lastClick = i + 1 < count_ ? runs_[i + 1].fromClick : kNever;
        const int64_t fromClick = floor ? std::max(r.fromClick, r.firstClickAtOrAfter(onsetsFrom)) : r.fromClick;
        if (fromClick >= lastClick)
            continue;
        if (r.pattern) {
            r.pattern->renderAdd(out, first, frames, fromClick, lastClick, stopFrame_, kFadeFrames);
            continue;
        }
        int64_t longest = 0;
        // Clicks starting up to longest - 1 frames before first may still be sounding, so the walk
        // starts from the first of them. Example: longest 1000 and first 10000 means onsets from
        // 9001.
        for (const SampleBuffer *b : {r.plain, r.accented})
            longest = std::max(longest, b ? b->frames() : 0);
        if (longest == 0)
            continue;
        const StereoGain gain = clickGain(r.volume, r.pan);
        for (int64_t n = std::max(fromClick, r.firstClickAtOrAfter(first - longest + 1)); n < lastClick; ++n) {
            const int64_t at = r.clickFrame(n);
            // Onsets only grow with n, so the first one past the span or the stop ends this run.
            if (at >= end || at >= stopFrame_)
                break;
            const SampleBuffer *b = r.accentOn(n) ? r.accented : r.plain;
            if (b)
                addClick(out, first, frames, *b, at, r.muteEnd, gain, 1.0f, stopFrame_, kFadeFrames);
        }
    }
}

} // namespace core
