#include "logic/metronome/metronome.h"

#include "logic/audio/spokencount.h"
#include "logic/audio/usersample.h"
#include "logic/metronome/soundmenu.h"

#include "logic/audio/audioclock.h"
#include "logic/base/log.h"
#include "logic/audio/mixer.h"
#include "logic/base/resources.h"
#include "logic/audio/sound.h"

#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace metronome {

namespace {
bool sameTrainerPlan(const PracticeSettings &a, const PracticeSettings &b)
{
    return a.trainer == b.trainer
           && (!a.trainer
               || (a.trainerTarget == b.trainerTarget && a.trainerStep == b.trainerStep
                   && a.trainerEvery == b.trainerEvery && a.trainerUnit == b.trainerUnit
                   && a.trainerLoop == b.trainerLoop));
}

bool sameTimer(const PracticeSettings &a, const PracticeSettings &b)
{
    return a.stopMode == b.stopMode && a.stopMinutes == b.stopMinutes && a.stopBars == b.stopBars;
}
} // namespace

Metronome::Metronome(QTimer *beatTimer, QTimer *volTimer, QObject *parent)
    : QObject(parent),
      beatTimer_(beatTimer),
      volTimer_(volTimer),
      heardTimer_(new QTimer(this))
{
    beatTimer_->setTimerType(Qt::PreciseTimer);
    beatTimer_->setSingleShot(false);
    volTimer_->setTimerType(Qt::PreciseTimer);
    volTimer_->setSingleShot(true);
    volTimer_->setInterval(kMuteMs);
    heardTimer_->setObjectName(QStringLiteral("MetHeardTimer"));
    heardTimer_->setTimerType(Qt::PreciseTimer);
    heardTimer_->setSingleShot(true);
    connect(heardTimer_, &QTimer::timeout, this, &Metronome::deliverHeard);
}

Metronome::~Metronome()
{
    // The track must not outlive the metronome.
    stopClicks(true);
}

void Metronome::setClock(AudioClock *clock) { clock_ = clock; }

AudioClock &Metronome::clock() const { return clock_ ? *clock_ : AudioClock::device(); }

bool Metronome::beatTimerEnabled() const { return beatTimer_->isActive(); }

int64_t Metronome::nextUnheardFrame() const
{
    if (!clicking_)
        return -1;
    return std::min(track_.click(nextShown_).frame + reportDelay(), track_.endFrame());
}

void Metronome::setVisualOffsetMs(int ms)
{
    visualOffsetMs_ = std::clamp(ms, -100, 100);
    scheduleHeardTimer();
}

int64_t Metronome::reportDelay() const { return static_cast<int64_t>(visualOffsetMs_) * clock().sampleRate() / 1000; }

// ---- run state -------------------------------------------------------------------------------

void Metronome::startStopMetronome(qint64 tempo_int, qint64 measNum_int)
{
    if (metState_bln)
        stop();
    else if (tempo_int > 0) // at tempo 0 there is no beat to give: nothing starts
        start(tempo_int, measNum_int);
}

void Metronome::metOff() { stop(); }

void Metronome::fillSounds(core::ClickRun &run) const
{
    core::Mixer &m = clock().mixer();
    auto buffer = [&m](core::Sound *s) -> const core::SampleBuffer * {
        if (!s)
            return nullptr;
        m.keepAlive(s->sharedSamples());
        return s->sharedSamples().get();
    };
    // Own sounds (Options ▸ Metronome Sound ▸ Custom…) stand in for the pair's.
    const core::SampleBuffer *ownBeat = ownSound(ownSamples_[size_t(SampleLevel::Beat)]);
    const core::SampleBuffer *ownAccent = ownSound(ownSamples_[size_t(SampleLevel::Accent)]);
    run.plain = ownBeat ? ownBeat : buffer(plain_);
    run.accented = ownAccent ? ownAccent : buffer(accent_);
}

void Metronome::start(qint64 tempo, qint64 measNum)
{
    metState_bln = true;
    Q_EMIT started();
    Q_EMIT iconRepaint();
    beatsRes_int = measNum + 1;
    metPeriod_int = static_cast<qint64>(std::floor(60000.0 / static_cast<double>(tempo)));
    tempo_ = tempo;

    stopClicks(true); // nothing of an earlier run may go on
    prepareSounds();
    core::Mixer &m = clock().mixer();
    core::ClickRun run;
    run.tempo = static_cast<double>(tempo);
    run.sampleRate = m.sampleRate();
    run.barLength = beatsRes_int - 1;
    run.barFromClick = 1;
    run.barFirstBeat = beatsCount_int;
    run.accent = AccFlag_bln;
    fillSounds(run);
    run.quarters = 4.0 / beatUnit_;
    run.beatType = beatUnit_;
    run.volume = static_cast<int>(std::clamp<qint64>(metVol_int, 0, 100));
    run.pan = static_cast<int>(std::clamp<qint64>(metPan_int, -100, 100));
    // Click 1 comes one exact period after the first frame the output can still reach.
    runStart_ = m.beginChange();
    run.startFrame = runStart_;
    // A practice run or a song is heard from its first beat: a count-in must not be muted.
    muteEnd_ = practice_ || song_ ? runStart_ : runStart_ + std::llround(kMuteMs * m.sampleRate() / 1000.0);
    run.muteEnd = muteEnd_;
    heardTempo_ = 0.0;
    pattern_.reset();
    songRun_.reset();
    placePattern(run, Grid::RunStart);
    track_ = core::ClickTrack(run);
    m.setClickTrack(track_);
    m.endChange();
    clicking_ = true;
    nextShown_ = 1;

    beatTimer_->start(static_cast<int>(std::max<qint64>(metPeriod_int, 1)));
    Q_EMIT beatTimerArmed(beatTimer_->interval());
    volTimer_->start(kMuteMs);
    scheduleHeardTimer();
    Q_EMIT iconInputsChanged();
}

void Metronome::stop()
{
    metState_bln = false;
    beatTimer_->stop();
    stopClicks(false);
    Q_EMIT stopped();
    Q_EMIT iconRepaint();
    Q_EMIT iconInputsChanged();
}

void Metronome::disableBeatTimer()
{
    beatTimer_->stop();
    stopClicks(false);
    Q_EMIT halted();
    Q_EMIT iconInputsChanged();
}

void Metronome::stopClicks(bool quiet)
{
    heardTimer_->stop();
    if (!clicking_)
        return;
    clicking_ = false;
    core::Mixer &m = clock().mixer();
    const int64_t at = m.beginChange();
    track_.stopAt(at);
    m.setClickTrack(track_);
    m.endChange();
    if (core::verbose())
        core::verboseLine(QStringLiteral("stop playing_frame=%1").arg(clock().heardFrame()));
    if (quiet)
        return;
    // Clicks before the stop may already be on their way to the listener: they count as heard.
    const int64_t end = track_.endFrame();
    for (core::Click c = track_.click(nextShown_); c.frame < end; c = track_.click(++nextShown_))
        show(c);
    // The bar goes on from the first click that did not sound.
    beatsCount_int = track_.click(nextShown_).beat;
}

template <class Edit> void Metronome::changeFromNextBeat(Edit edit, Grid grid)
{
    if (!clicking_)
        return;
    prepareSounds();
    core::Mixer &m = clock().mixer();
    const int64_t at = m.beginChange();
    core::ClickRun run = track_.current();
    run.fromClick = std::max(track_.firstClickAtOrAfter(at), nextShown_);
    edit(run);
    placePattern(run, grid);
    track_.change(run);
    m.setClickTrack(track_);
    m.endChange();
}

// ---- the beat and the changes ----------------------------------------------------------------

void Metronome::MetTimer_Time_Action()
{
    // The clicks are in the audio path; the tick only brings the counter up to date should its
    // own timer have been held up.
    if (clicking_)
        deliverHeard();
}

void Metronome::MetTimer_Vol_Action()
{
    const int volume = static_cast<int>(std::clamp<qint64>(metVol_int, 0, 100));
    if (clicking_ && track_.current().volume != volume)
        changeFromNextBeat([volume](core::ClickRun &run) { run.volume = volume; });
}

void Metronome::AccentSwitch_Action()
{
    AccFlag_bln = !AccFlag_bln;
    const bool on = AccFlag_bln;
    changeFromNextBeat([on](core::ClickRun &run) { run.accent = on; });
}

void Metronome::newBar(qint64 measNum_int)
{
    beatsRes_int = measNum_int + 1;
    beatsCount_int = 1;
    changeFromNextBeat(
        [measNum_int](core::ClickRun &run) {
            // A new bar starts here (the bar going on ends, unless it was just starting).
            const core::BeatTime old = run.beatTime(run.fromClick);
            run.barIndex = old.beatInBar == 1 ? old.bar : old.bar + 1;
            run.barLength = measNum_int;
            run.barFromClick = run.fromClick;
            run.barFirstBeat = 1;
        },
        Grid::FromNextBeat);
}

void Metronome::setTempo(qint64 tempo_int)
{
    if (tempo_int <= 0 || tempo_int == tempo_ || !metState_bln)
        return;
    tempo_ = tempo_int;
    metPeriod_int = static_cast<qint64>(std::floor(60000.0 / static_cast<double>(tempo_int)));
    if (song_)
        return; // a song keeps its own tempos
    if (beatTimer_->isActive()) {
        beatTimer_->start(static_cast<int>(std::max<qint64>(metPeriod_int, 1)));
        Q_EMIT beatTimerArmed(beatTimer_->interval());
    }
    const double tempo = static_cast<double>(tempo_int);
    changeFromNextBeat(
        [tempo](core::ClickRun &run) {
            if (run.pattern)
                return; // the new pattern takes the tempo
            // The plain grid from the next beat on: click n of the run at its exact place.
            const core::Click next = run.click(run.fromClick);
            run.barIndex = run.beatTime(run.fromClick).bar;
            run.tempo = tempo;
            run.startFrame =
                next.frame - std::llround(static_cast<double>(run.fromClick) * 60.0 * run.sampleRate / tempo);
            run.barFromClick = run.fromClick;
            run.barFirstBeat = next.beat;
        },
        Grid::NewTempo);
}

// ---- songs -----------------------------------------------------------------------------------

void Metronome::setSong(const songs::Song &song, int fromPart, int countInBars)
{
    songs::Song from = song;
    from.parts.erase(from.parts.begin(),
                     from.parts.begin() + std::clamp<std::ptrdiff_t>(fromPart, 0, std::ptrdiff_t(song.parts.size())));
    song_ = std::move(from);
    songCountIn_ = std::clamp(countInBars, 0, kMaxCountInBars);
    songRun_.reset(); // placed afresh from the next beat
    changeFromNextBeat([](core::ClickRun &) {}, Grid::FromNextBeat);
}

void Metronome::clearSong()
{
    if (!song_)
        return;
    song_.reset();
    changeFromNextBeat([](core::ClickRun &) {}, Grid::FromNextBeat);
}

// ---- practice --------------------------------------------------------------------------------

void Metronome::setPractice(const PracticeSettings &settings)
{
    if (practice_ && *practice_ == settings)
        return;
    practice_ = settings;
    changeFromNextBeat([](core::ClickRun &) {});
}

void Metronome::clearPractice()
{
    if (!practice_)
        return;
    practice_.reset();
    changeFromNextBeat([](core::ClickRun &) {});
}

const core::SampleBuffer *Metronome::countInBuffer(bool accent) const
{
    // The count-in's pair is one of the click sounds, loaded once like the others.
    const QString stem = practice_ ? practice_->countInSound : PracticeSettings().countInSound;
    core::Sound *sound = Res::soundNamed(stem + (accent ? QStringLiteral("H") : QString()));
    if (!sound)
        return nullptr;
    clock().mixer().keepAlive(sound->sharedSamples());
    return sound->sharedSamples().get();
}

void Metronome::prepareSounds() const
{
    // The pattern's own sounds and spoken words are read, resampled and said here, before a
    // change holds the output still: the pattern then finds them made.
    for (const QString &path : ownSamples_)
        ownSound(path);
    if (!practice_)
        return;
    for (const QString &path : practice_->samples)
        ownSound(path);
    if (practice_->spokenCount > 0)
        spokenWords(static_cast<int>(std::clamp<qint64>(beatsRes_int - 1, 1, kMaxPracticeBeats)),
                    practice_->subdivision, practice_->countVoice);
}

const core::SampleBuffer *Metronome::ownSound(const QString &path) const
{
    // A sound of the user's, read once at the output's rate and kept for the program's life.
    if (path.isEmpty())
        return nullptr;
    auto it = ownSounds_.find(path);
    if (it == ownSounds_.end()) {
        const core::UserSample loaded = core::loadUserSample(QFile::encodeName(path), clock().mixer().sampleRate());
        it = ownSounds_.emplace(path, loaded.buffer).first;
        if (loaded.buffer)
            clock().mixer().keepAlive(loaded.buffer);
    }
    return it->second.get();
}

std::vector<const core::SampleBuffer *> Metronome::spokenWords(int beats, int subdivision,
                                                               const QString &language) const
{
    // Said once for a meter, subdivision and language, at the output's rate, and kept.
    const QString key = QStringLiteral("%1|%2|%3").arg(language).arg(beats).arg(subdivision);
    auto it = spokenCache_.find(key);
    if (it == spokenCache_.end()) {
        const core::SpokenWords said =
            core::speakWords(core::countWords(beats, subdivision, language), language, clock().mixer().sampleRate());
        if (!said.error.isEmpty())
            core::verboseLine(QStringLiteral("spoken count: %1").arg(said.error));
        std::vector<std::shared_ptr<const core::SampleBuffer>> kept(said.words.begin(), said.words.end());
        for (const auto &w : kept) {
            if (w)
                clock().mixer().keepAlive(w);
        }
        it = spokenCache_.emplace(key, std::move(kept)).first;
    }
    std::vector<const core::SampleBuffer *> words;
    for (const auto &w : it->second)
        words.push_back(w.get());
    return words;
}

const core::SampleBuffer *Metronome::polyBuffer() const
{
    // The polyrhythm's click, one of the click sounds, when the pattern has one.
    if (!practice_ || practice_->polyK == 0)
        return nullptr;
    core::Sound *sound = Res::soundNamed(practice_->polySound);
    if (!sound)
        return nullptr;
    clock().mixer().keepAlive(sound->sharedSamples());
    return sound->sharedSamples().get();
}

std::shared_ptr<PracticeRun> Metronome::makePattern() const
{
    PracticeSettings s = *practice_;
    s.tempo = anchor_.tempo;
    s.numerator = static_cast<int>(std::clamp<qint64>(beatsRes_int - 1, 1, kMaxPracticeBeats));
    s.accentFirst = AccFlag_bln;
    s.countInBars = anchor_.countInBars;
    core::Mixer &m = clock().mixer();
    auto p = std::make_shared<PracticeRun>(s, m.sampleRate(), anchor_.frame);
    p->setFirstClick(anchor_.click);
    core::ClickRun sounds;
    fillSounds(sounds);
    PracticeSounds all {sounds.plain, sounds.accented, countInBuffer(false), countInBuffer(true), polyBuffer()};
    for (size_t i = 0; i < all.own.size(); ++i)
        all.own[i] = ownSound(s.samples[i]);
    if (s.spokenCount > 0)
        all.words = spokenWords(s.numerator, s.subdivision, s.countVoice);
    p->setSounds(all);
    p->setVolume(static_cast<int>(std::clamp<qint64>(metVol_int, 0, 100)));
    p->setPan(static_cast<int>(std::clamp<qint64>(metPan_int, -100, 100)));
    p->setMuteEnd(muteEnd_);
    return p;
}

void Metronome::placePattern(core::ClickRun &run, Grid grid)
{
    const core::Click next = run.click(run.fromClick);
    if (song_) {
        // A song placed afresh starts at this run's click run.fromClick; one already playing
        // keeps its place (a new sound pair, volume or accent changes only how it sounds).
        const int64_t start = songRun_ ? songRun_->startFrame() : grid == Grid::RunStart ? run.startFrame : next.frame;
        const int64_t firstClick = songRun_ ? songRun_->firstClick() : run.fromClick;
        auto s = std::make_shared<songs::SongRun>(*song_, clock().mixer().sampleRate(), start, songCountIn_);
        core::ClickRun sounds;
        fillSounds(sounds);
        const core::SampleBuffer *ownCount = ownSound(ownSamples_[size_t(SampleLevel::CountIn)]);
        s->setSounds({sounds.plain, sounds.accented, ownCount ? ownCount : countInBuffer(false),
                      ownCount ? ownCount : countInBuffer(true)});
        s->setVolume(static_cast<int>(std::clamp<qint64>(metVol_int, 0, 100)));
        s->setPan(static_cast<int>(std::clamp<qint64>(metPan_int, -100, 100)));
        s->setFirstClick(firstClick);
        clock().mixer().keepPattern(s);
        songRun_ = s;
        pattern_.reset();
        run.pattern = s.get();
        return;
    }
    songRun_.reset();
    if (!practice_) {
        if (run.pattern) {
            // Back to the plain grid at the page's tempo, the bar going on, from the next beat.
            run.barIndex = run.beatTime(run.fromClick).bar;
            run.pattern = nullptr;
            run.tempo = static_cast<double>(tempo_);
            run.startFrame =
                next.frame - std::llround(static_cast<double>(run.fromClick) * 60.0 * run.sampleRate / run.tempo);
            run.barLength = beatsRes_int - 1;
            run.barFromClick = run.fromClick;
            run.barFirstBeat = next.beat;
            run.accent = AccFlag_bln;
        }
        pattern_.reset();
        return;
    }
    const int64_t oldStop = pattern_ ? pattern_->stopFrame() : PracticeRun::kNever;
    const bool keepTimer = pattern_ && sameTimer(patternSettings_, *practice_);
    if (grid == Grid::RunStart)
        anchor_ = {run.fromClick, next.frame, practice_->countInBars, static_cast<double>(tempo_)};
    else if (grid == Grid::NewTempo) {
        // The bar goes on: the new pattern's bar starts where it would have at the new tempo,
        // so that the next beat keeps its place in the bar and lands on its frame exactly.
        const int64_t into = std::max<int64_t>(next.beat - 1, 0);
        const double perBeat = 60.0 * clock().mixer().sampleRate() / static_cast<double>(tempo_);
        anchor_ = {run.fromClick - into, next.frame - std::llround(static_cast<double>(into) * perBeat), 0,
                   static_cast<double>(tempo_)};
    } else if (grid == Grid::FromNextBeat || !run.pattern || !sameTrainerPlan(patternSettings_, *practice_))
        anchor_ = {run.fromClick, next.frame, 0, next.tempo};
    auto p = makePattern();
    if (keepTimer)
        p->setStopFrame(oldStop);
    patternSettings_ = *practice_;
    clock().mixer().keepPattern(p);
    pattern_ = p;
    run.pattern = p.get();
}

void Metronome::soundPairChanged()
{
    // A pair chosen during the run plays with the run's pan and volume.
    changeFromNextBeat([this](core::ClickRun &run) { fillSounds(run); });
}

bool Metronome::setSound(const QString &stem)
{
    if (!soundChoiceForStem(stem))
        return false;
    // Either sound may be missing (no resources folder): the metronome then stays silent.
    soundStem_ = stem;
    setSounds(Res::soundNamed(stem), Res::soundNamed(stem + QLatin1Char('H')));
    return true;
}

void Metronome::setSounds(core::Sound *plain, core::Sound *accent)
{
    plain_ = plain;
    accent_ = accent;
    soundPairChanged();
}

void Metronome::setOwnSamples(const OwnSamples &samples)
{
    if (samples == ownSamples_)
        return;
    ownSamples_ = samples;
    soundPairChanged();
}

void Metronome::setBeatUnit(int noteValue)
{
    if (noteValue <= 0 || noteValue == beatUnit_)
        return;
    beatUnit_ = noteValue;
    changeFromNextBeat([noteValue](core::ClickRun &run) {
        run.quarters = 4.0 / noteValue;
        run.beatType = noteValue;
    });
}

void Metronome::setVolume(qint64 volume) { metVol_int = volume; }

void Metronome::setPan(qint64 pan) { metPan_int = pan; }

void Metronome::setAccent(bool on) { AccFlag_bln = on; }

// ---- heard time ------------------------------------------------------------------------------

void Metronome::deliverHeard()
{
    if (clicking_) {
        const int64_t heard = clock().heardFrame();
        const int64_t now = heard - reportDelay();
        const int64_t end = track_.endFrame();
        // A clock that leaps far ahead must not keep the interface busy reporting every click
        // it skipped: past kMaxCatchUp, only the latest ones are reported.
        const int64_t due = track_.firstClickAtOrAfter(std::min(now, end - 1) + 1);
        if (due - nextShown_ > kMaxCatchUp)
            nextShown_ = due - kMaxCatchUp;
        for (core::Click c = track_.click(nextShown_); c.frame <= now && c.frame < end; c = track_.click(++nextShown_))
            show(c);
        // The practice timer's end: nothing sounds from here on, and the run is over.
        if (end != core::ClickTrack::kNever && heard >= end && metState_bln) {
            stop();
            return;
        }
    }
    scheduleHeardTimer();
}

void Metronome::scheduleHeardTimer()
{
    if (!clicking_) {
        heardTimer_->stop();
        return;
    }
    const double ms = clock().msUntilHeard(nextUnheardFrame());
    heardTimer_->start(std::clamp(static_cast<int>(std::ceil(ms)), 0, kHeardCheckMs));
}

void Metronome::show(const core::Click &c)
{
    if (metFlashOn_bln)
        metFlip_bln = !metFlip_bln;
    beatsCount_int = track_.click(c.index + 1).beat;
    if (c.tempo != heardTempo_) {
        heardTempo_ = c.tempo;
        Q_EMIT tempoHeard(c.tempo);
    }
    if (core::verbose() && c.frame >= muteEnd_)
        core::verboseLine(QStringLiteral("click frame=%1 beat=%2").arg(c.frame).arg(c.beat));
    Q_EMIT beatHeard(c.beat, c.accent);
    if (songRun_)
        Q_EMIT songBeatHeard(c.index - songRun_->firstClick() - songRun_->countInBeats());
}

// ---- icon ------------------------------------------------------------------------------------

void Metronome::iconOpened()
{
    disableBeatTimer();
    Q_EMIT iconRepaint();
}

void Metronome::toggleAnimation()
{
    metFlashOn_bln = !metFlashOn_bln;
    Q_EMIT iconInputsChanged();
}

} // namespace metronome
