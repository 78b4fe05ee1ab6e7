#pragma once
// A song played or exported: its beats placed on frames, rendered like the practice pattern as
// a pure function of the description and a span of frames.
//
// Beat g of the run (g < 0: the count-in, bars of the first part's meter at its first tempo; g =
// 0: the song's first beat) and its subdivision k of s (the part's) start at
//     startFrame + llround(rate * (countIn + position(g + k / s)))
// where position() is the song's exact time (SongTiming) and countIn the count-in's length: each
// onset is rounded once, from the run's start. As a click pattern, click n is beat
// n - firstClick - C (C the count-in's beats): click firstClick (1 by default) is the run's first
// beat. Nothing starts at or after the song's end (endFrame()).
#include "logic/audio/clicktrack.h"
#include "logic/practice/clickexport.h"
#include "logic/practice/practice.h"
#include "logic/songs/song.h"

#include <cstdint>
#include <vector>

namespace songs {

class SongRun : public core::ClickPattern
{
public:
    SongRun(const Song &song, int sampleRate, int64_t startFrame = 0, int countInBars = 0);

    const SongTiming &timing() const { return timing_; }
    int64_t countInBeats() const { return countIn_; }
    // The frame of beat g (see above) and of its subdivision.
    int64_t beatFrame(int64_t beat) const { return onsetFrame(beat, 0); }
    int64_t onsetFrame(int64_t beat, int sub) const;
    // The smallest beat whose onset is at or after frame (the song's end beat when none is).
    int64_t firstBeatAtOrAfter(int64_t frame) const;
    // The part a beat plays in (the first one during the count-in), its bar (0-based within the
    // part) and its beat in that bar (1-based).
    int partOf(int64_t beat) const;
    int64_t barOf(int64_t beat) const;
    int beatInBar(int64_t beat) const;
    // The frames of the whole run: count-in and song.
    int64_t frames() const { return end_ - start_; }

    void setSounds(const metronome::PracticeSounds &sounds) { sounds_ = sounds; }
    void setVolume(int volume) { volume_ = volume; }
    void setPan(int pan) { pan_ = pan; }
    void setMuteEnd(int64_t frame) { muteEnd_ = frame; }
    // As a click pattern: click n is beat n - firstClick - C (1 by default: the run's first beat
    // is click 1).
    void setFirstClick(int64_t n) { firstClick_ = n; }
    int64_t firstClick() const { return firstClick_; }
    int64_t startFrame() const { return start_; }

    core::Click click(int64_t n) const override;
    int64_t firstClickAtOrAfter(int64_t frame) const override;
    int64_t endFrame() const override { return end_; }
    core::BeatTime beatTime(int64_t n) const override;
    int64_t subFrame(int64_t n, int k) const override;
    void renderAdd(float *out, int64_t first, int frames, int64_t fromClick, int64_t toClick, int64_t stopFrame,
                   int fadeFrames) const override;
    // The whole run's samples for frames [first, first + frames).
    void renderAdd(float *out, int64_t first, int frames) const;

private:
    double secondsTo(int64_t beat, double fraction) const;
    int subdivisionOf(int64_t beat) const;
    metronome::ClickVoice voiceOf(int64_t beat, int sub) const;
    int64_t beatsIntoPart(int64_t beat) const; // beats since its part's (or the count-in's) start

    Song song_;
    SongTiming timing_;
    int rate_ = 48000;
    int64_t start_ = 0;
    int64_t countIn_ = 0; // beats
    double countInBeat_ = 0.0; // seconds of a count-in beat
    int64_t end_ = 0;
    metronome::PracticeSounds sounds_;
    int volume_ = 100;
    int pan_ = 0;
    int64_t muteEnd_ = 0;
    int64_t firstClick_ = 1;
    std::vector<int64_t> partFirstBar_; // the song's bar each part starts on
};

// The whole run (count-in and song; silent beats silent) as a WAV file, with the rules and
// messages of metronome::exportClickTrack().
QString exportSongTrack(const QByteArray &path, const Song &song, int countInBars, const metronome::ExportFormat &format,
                        const metronome::ClickSamples &samples, const metronome::ExportProgress &progress = {});

} // namespace songs
