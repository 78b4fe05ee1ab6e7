#pragma once
// The metronome engine: run state, beat counter and accent, the start mute, and the click
// track it hands to the audio side. No widget: the panel shows what the signals report.
//
// Clicks are placed by the render path. A start describes the run to the mixer (core::ClickRun:
// start frame, tempo, bar, accent, sound pair, volume, pan, the start mute) and the mixer
// places click n of the run at
//     runStart + llround(n * 60 * rate / tempo)
// so the fractional position is carried from beat to beat, the grid never drifts, and a
// stalled user-interface thread can never make a click late or missing. The beat timer
// MetTimer_Time still runs with its period metPeriod_int = floor(60000 / tempo) ms; no click
// depends on it.
//
// Changes reach "the next beat": the first click the output can still change (for an output
// with a queue, the next click not yet heard; the queue is rewritten). The accent switch, a
// new sound pair and the volume at the end of the start mute change the run from that click
// on; a new bar length starts a new bar there. A stop (or a halt, the beat timer disabled with
// the run flag left up) ends the run there: a click already sounding fades out within 1 ms and
// nothing starts after it.
//
// Heard time. The counter and the icon follow the clicks as they are heard, by the output's
// own position: a precise one-shot timer is armed for the next click's heard time and checks
// again at least every kHeardCheckMs.
//
// Songs. While a song is set (setSong), a run plays it from its first beat (with its count-in and
// no start mute), takes precedence over the practice pattern, and ends on the song's last frame.
//
// Practice. While a practice pattern is set (the Practice window is open), a run plays it
// (practice.h: beat levels, subdivisions, count-in, trainer, gap, timer) instead of the plain
// grid, from the run's first click on and with no start mute; the page's tempo, bar length,
// accent switch, sound pair, volume and pan are the pattern's. A change of the pattern, the
// accent switch or the sound pair reaches the next beat on the same grid; a new bar length or a
// new trainer plan starts afresh from the next beat (no count-in, the trainer from the tempo
// heard then, the timer kept). The practice timer ends the run on its exact frame. Cleared, the
// run goes on from the next beat on the plain grid at the page's tempo.
#include "logic/audio/clicktrack.h"
#include "logic/practice/ownsamples.h"
#include "logic/practice/practice.h"
#include "logic/songs/songrun.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
namespace core {
class Sound;
class Mixer;
} // namespace core

namespace metronome {

class AudioClock;

// The metronome's run state, under the names the rest of the program knows.
// The engine writes them; everyone else reads them and changes them through the engine.
struct MetronomeFields
{
    bool metState_bln = false; // running (also while halted)
    bool AccFlag_bln = false; // accent on the first beat of the bar
    qint64 beatsCount_int = 1; // number of the next beat in the bar, 1-based
    qint64 beatsRes_int = 4; // bar length + 1: where beatsCount_int wraps to 1
    qint64 metVol_int = 60; // click volume 0..100
    qint64 metPan_int = 0; // stereo position, -100 (left) to 100 (right)
    qint64 metPeriod_int = 0; // the beat timer's period in milliseconds
    bool metFlashOn_bln = true; // the icon swings with the beats
    bool metFlip_bln = false; // the side the icon's pendulum is on
};

class Metronome : public QObject, public MetronomeFields
{
    Q_OBJECT
public:
    static constexpr int kMuteMs = 1500;
    static constexpr int kHeardCheckMs = 250;
    static constexpr int kMaxCatchUp = 64; // clicks reported at once after the clock leaps

    // beatTimer and volTimer belong to the caller; they are set up here.
    Metronome(QTimer *beatTimer, QTimer *volTimer, QObject *parent = nullptr);
    ~Metronome() override;

    // The clock clicks are heard on (not owned); null: the device mixer's.
    void setClock(AudioClock *clock);
    AudioClock &clock() const;

    // Starts when stopped (not at tempo 0), stops when running or halted.
    void startStopMetronome(qint64 tempo_int, qint64 measNum_int);
    void metOff();
    void MetTimer_Time_Action(); // the beat timer's tick: nothing depends on it
    void MetTimer_Vol_Action(); // end of the start mute: the run's volume is metVol_int
    void AccentSwitch_Action(); // toggles AccFlag_bln from the next beat
    // A new time-signature numerator: a bar of that length starts with the next beat.
    void newBar(qint64 measNum_int);
    // A new tempo for a run that goes on: from the next beat the grid (or the practice
    // pattern, its trainer starting again from this tempo, without a count-in) plays at it, the
    // bar going on. Stopped, it is the tempo the next start would get anyway: nothing changes.
    void setTempo(qint64 tempo_int);
    // The click pair by the plain click's file stem (sounds.def; the accent's adds "H"): it
    // plays from the next beat. False, and nothing changes, for a stem not in the list.
    bool setSound(const QString &stem);
    // Any pair of sounds (not owned; they must outlive the engine's use of them), the stem left
    // as it was.
    void setSounds(core::Sound *plain, core::Sound *accent);
    QString soundStem() const { return soundStem_; }
    // Sound files of the user's own by level (ownsamples.h; empty: the pair's sound): the plain
    // grid and songs play the accent's, the beat's and the count-in's, a practice pattern the
    // levels its settings name. Read before a change holds the output; a run plays them from its
    // next beat. A file that cannot be read plays the pair's sound.
    void setOwnSamples(const OwnSamples &samples);
    const OwnSamples &ownSamples() const { return ownSamples_; }
    core::Sound *metSound_snd() const { return plain_; }
    core::Sound *metSoundAcc_snd() const { return accent_; }
    // The note value a click is (2: a half note, 4: a quarter, 8: an eighth), for what counts
    // quarter notes (the MIDI clock, the JACK transport); from the next beat.
    void setBeatUnit(int noteValue);
    int beatUnit() const { return beatUnit_; }
    // Volume (0..100) and pan (-100..100) for the next start; the accent switch's state.
    void setVolume(qint64 volume);
    void setPan(qint64 pan);
    void setAccent(bool on);
    // Disables the beat timer and leaves the run flag alone (the slider legends' reset).
    void disableBeatTimer();
    void iconOpened();
    void toggleAnimation();

    // The practice pattern (see above); cleared, the plain grid.
    void setPractice(const PracticeSettings &settings);
    void clearPractice();
    bool practising() const { return practice_.has_value(); }
    // The pattern the run plays now (null: the plain grid or stopped).
    const PracticeRun *practiceRun() const { return pattern_.get(); }

    // A song (songs/song.h) from one of its parts on, with countInBars of count-in: while set,
    // a run plays it instead of the plain grid or the practice pattern, and ends with it (the
    // counter and the icon follow its bars). Set during a run, it starts at the next beat; other
    // changes (sound pair, volume, accent, practice, tempo) leave a playing song where it is.
    // Cleared, the run goes on from the next beat as before.
    void setSong(const songs::Song &song, int fromPart = 0, int countInBars = 0);
    void clearSong();
    bool playingSong() const { return song_.has_value(); }
    const songs::SongRun *songRun() const { return songRun_.get(); }

    // The counter and the icon change this much after the click is heard (before it below 0),
    // for displays that lag.
    void setVisualOffsetMs(int ms);
    int visualOffsetMs() const { return visualOffsetMs_; }

    // Reports the clicks heard by now (run by the heard timer).
    void deliverHeard();

    // Inspection.
    bool beatTimerEnabled() const;
    bool isHalted() const { return metState_bln && !beatTimerEnabled(); }
    bool clicking() const { return clicking_; }
    qint64 tempo() const { return tempo_; }
    int64_t runStartFrame() const { return runStart_; }
    int64_t muteEndFrame() const { return muteEnd_; }
    int64_t clickFrame(int64_t n) const { return track_.click(n).frame; }
    const core::ClickTrack &track() const { return track_; }
    // Frame at which the next click is reported heard (its frame plus the visual offset), or the
    // practice timer's end if that comes first; -1 when none is coming.
    int64_t nextUnheardFrame() const;

Q_SIGNALS:
    void started();
    void stopped();
    void halted();
    // A click was heard: its beat in the bar and whether it is the accented one.
    void beatHeard(qint64 beat, bool accent);
    // A beat of the song playing was heard: 0 is the first beat of the song as set (setSong, from
    // its part on), below 0 a beat of its count-in.
    void songBeatHeard(qint64 beat);
    // The icon must be painted again / what it shows may have changed.
    void iconRepaint();
    void iconInputsChanged();
    // The beat timer was (re)started with this interval.
    void beatTimerArmed(int intervalMs);
    // The click just heard plays at another tempo than the one before (a trainer's step, or the
    // run's first click).
    void tempoHeard(double bpm);

private:
    void start(qint64 tempo, qint64 measNum);
    void stop();
    void stopClicks(bool quiet);
    // Where a practice pattern's grid starts: where it is (unless the trainer plan changed), at
    // the next beat (no count-in, the trainer from the tempo heard then, or from a new tempo),
    // or at the run's start.
    enum class Grid : std::uint8_t { Keep, FromNextBeat, NewTempo, RunStart };
    template <class Edit> void changeFromNextBeat(Edit edit, Grid grid = Grid::Keep);
    void fillSounds(core::ClickRun &run) const;
    // Makes run (in force from run.fromClick) play the practice pattern, or the plain grid when
    // none is set.
    void placePattern(core::ClickRun &run, Grid grid);
    std::shared_ptr<PracticeRun> makePattern() const;
    const core::SampleBuffer *countInBuffer(bool accent) const;
    const core::SampleBuffer *polyBuffer() const;
    void prepareSounds() const; // makes what the practice pattern will ask for, off the change
    const core::SampleBuffer *ownSound(const QString &path) const;
    std::vector<const core::SampleBuffer *> spokenWords(int beats, int subdivision, const QString &language) const;
    void show(const core::Click &c);
    void scheduleHeardTimer();

    void soundPairChanged();

    QTimer *beatTimer_;
    QTimer *volTimer_;
    QTimer *heardTimer_;
    AudioClock *clock_ = nullptr;

    QString soundStem_;
    core::Sound *plain_ = nullptr;
    core::Sound *accent_ = nullptr;
    qint64 tempo_ = 0;
    int beatUnit_ = 4;
    int64_t runStart_ = 0;
    int64_t muteEnd_ = 0;
    bool clicking_ = false; // a click track is playing (not stopped)
    core::ClickTrack track_; // the same track the mixer plays
    int64_t nextShown_ = 1; // the next click to report
    int visualOffsetMs_ = 0;
    int64_t reportDelay() const; // the visual offset in frames
    double heardTempo_ = 0.0;

    std::optional<songs::Song> song_; // from the part it plays from on
    int songCountIn_ = 0;
    std::shared_ptr<const songs::SongRun> songRun_;
    OwnSamples ownSamples_;
    mutable std::map<QString, std::shared_ptr<const core::SampleBuffer>> ownSounds_; // by file
    mutable std::map<QString, std::vector<std::shared_ptr<const core::SampleBuffer>>> spokenCache_;
    std::optional<PracticeSettings> practice_;
    std::shared_ptr<const PracticeRun> pattern_; // the pattern in force; null: the plain grid
    PracticeSettings patternSettings_; // what it was made from
    // Where the pattern's grid starts: its first click and frame, its count-in and start tempo.
    struct Anchor
    {
        int64_t click = 1;
        int64_t frame = 0;
        int countInBars = 0;
        double tempo = 120.0;
    } anchor_;
};

} // namespace metronome
