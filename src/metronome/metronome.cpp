#include "metronome.h"

#include "audioclock.h"
#include "core/glob.h"
#include "core/mixer.h"
#include "core/picture.h"
#include "core/resources.h"
#include "core/sound.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace metronome {

Metronome::Metronome(MetronomeFields &fields, QTimer *beatTimer, QTimer *volTimer,
                     QLabel *beatsCount, QWidget *icon, QObject *parent)
    : QObject(parent), fields_(fields), beatTimer_(beatTimer), volTimer_(volTimer),
      beatsCount_(beatsCount), icon_(icon), heardTimer_(new QTimer(this))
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
    // The device clock measures the stream's pace from its creation on: start it now, well
    // before the first run.
    AudioClock::device();
}

Metronome::~Metronome()
{
    // Clicks handed over must not outlive the metronome.
    if (!pending_.empty())
        clock().mixer().cancelScheduled();
}

void Metronome::setClock(AudioClock *clock) { clock_ = clock; }

AudioClock &Metronome::clock() const { return clock_ ? *clock_ : AudioClock::device(); }

bool Metronome::beatTimerEnabled() const { return beatTimer_->isActive(); }

int64_t Metronome::clickFrame(int64_t n) const
{
    if (tempo_ <= 0)
        return runStart_;
    return runStart_ + std::llround(static_cast<double>(n) * 60.0 * clock().sampleRate()
                                    / static_cast<double>(tempo_));
}

double Metronome::leadMs() const { return kLeadMs + clock().renderAheadMs(); }

// ---- run state -------------------------------------------------------------------------------

void Metronome::startStopMetronome(qint64 tempo_int, qint64 measNum_int)
{
    if (fields_.metState_bln)
        stop();
    else if (tempo_int > 0) // at tempo 0 there is no beat to give: nothing starts
        start(tempo_int, measNum_int);
}

void Metronome::metOff() { stop(); }

void Metronome::start(qint64 tempo, qint64 measNum)
{
    fields_.metState_bln = true;
    fields_.aFlag_bln = true;
    icon_->update();
    fields_.beatsRes_int = measNum + 1;
    const double exactMs = 60000.0 / static_cast<double>(tempo);
    Glob::metPeriod_int = static_cast<qint64>(std::floor(exactMs));
    tempo_ = tempo;

    // A new run: nothing of an earlier one may still change its sounds.
    cancelPending();
    clock().mixer().cancelScheduledVolumes();
    prepared_.clear();
    runVolume_ = -1;
    runPan_ = static_cast<int>(std::clamp<qint64>(Glob::metPan_int, -100, 100));
    for (core::Sound *s : {Glob::metSound_snd, Glob::metSoundAcc_snd}) {
        if (s) {
            s->setVolume(0);
            s->setPan(runPan_);
            prepared_.push_back(s);
        }
    }

    // The first tick comes one whole-ms period after now; the first click one exact period
    // after the run start. Start the run so that the tick leads its click by leadMs().
    AudioClock &c = clock();
    const int64_t exactFrames = std::llround(exactMs * c.sampleRate() / 1000.0);
    runStart_ = c.heardFrame() + c.framesIn(static_cast<double>(Glob::metPeriod_int) + leadMs()) - exactFrames;
    muteEnd_ = runStart_ + std::llround(kMuteMs * c.sampleRate() / 1000.0);
    next_ = 1;
    countAfterLast_ = fields_.beatsCount_int;

    armBeatTimer(static_cast<int>(std::max<qint64>(Glob::metPeriod_int, 1)));
    rearmed_ = false;
    volTimer_->start(kMuteMs);
    iconInputsChanged();
}

void Metronome::stop()
{
    fields_.metState_bln = false;
    beatTimer_->stop();
    rearmed_ = false;
    cancelPending();
    icon_->update();
    iconInputsChanged();
}

void Metronome::disableBeatTimer()
{
    beatTimer_->stop();
    rearmed_ = false;
    cancelPending();
    iconInputsChanged();
}

void Metronome::armBeatTimer(int intervalMs)
{
    beatTimer_->start(intervalMs);
    Q_EMIT beatTimerArmed(intervalMs);
}

// ---- the beat --------------------------------------------------------------------------------

void Metronome::MetTimer_Time_Action()
{
    if (!fields_.metState_bln || !beatTimerEnabled() || tempo_ <= 0)
        return;
    AudioClock &c = clock();
    // Clicks the mixer has already rendered past (the UI thread was stalled) are skipped.
    const int64_t safe = c.safeFrame();
    while (clickFrame(next_) < safe)
        ++next_;
    const int64_t frame = clickFrame(next_);
    // Hand the click over now unless the next tick, a period from now, is still early enough.
    if (c.msUntilHeard(frame) - static_cast<double>(Glob::metPeriod_int) < kMinLeadMs + c.renderAheadMs()) {
        handOver(frame);
        ++next_;
    }
    correctPhase(clickFrame(next_));
}

void Metronome::correctPhase(int64_t nextClickFrame)
{
    const int period = static_cast<int>(std::max<qint64>(Glob::metPeriod_int, 1));
    // Delay from now to the ideal moment of the next tick.
    const double want = clock().msUntilHeard(nextClickFrame) - leadMs();
    const bool close = std::abs(want - period) <= kPhaseSlackMs;
    if (close && !rearmed_)
        return; // the timer's own next tick will do
    if (close) {
        armBeatTimer(period); // back to the regular period, in phase from this tick
        rearmed_ = false;
        return;
    }
    const int interval = std::max(1, static_cast<int>(std::lround(want)));
    armBeatTimer(interval);
    rearmed_ = interval != period;
}

void Metronome::handOver(int64_t frame)
{
    const bool accent = fields_.AccFlag_bln && fields_.beatsCount_int == 1;
    core::Sound *sound = accent ? Glob::metSoundAcc_snd : Glob::metSound_snd;
    if (sound) {
        prepareSound(sound);
        sound->playAt(frame); // restarts the sound if it still sounds
    }
    lastHanded_ = frame;
    pending_.push_back({frame, fields_.beatsCount_int, fields_.beatsCount_int});
    fields_.beatsCount_int += 1;
    if (fields_.beatsCount_int == fields_.beatsRes_int)
        fields_.beatsCount_int = 1;
    countAfterLast_ = fields_.beatsCount_int;
    if (pending_.size() == 1)
        scheduleHeardTimer();
}

void Metronome::prepareSound(core::Sound *sound)
{
    // A pair chosen during the run plays with the run's pan and volume, not with whatever its
    // sound objects last received.
    if (std::find(prepared_.begin(), prepared_.end(), sound) != prepared_.end())
        return;
    sound->setPan(runPan_);
    sound->setVolume(0);
    if (runVolume_ >= 0)
        sound->setVolumeAt(muteEnd_, runVolume_);
    prepared_.push_back(sound);
}

void Metronome::MetTimer_Vol_Action()
{
    runVolume_ = static_cast<int>(std::clamp<qint64>(fields_.metVol_int, 0, 100));
    // At the mute's exact end; a frame already rendered takes effect at once.
    for (core::Sound *s : {Glob::metSound_snd, Glob::metSoundAcc_snd}) {
        if (s)
            s->setVolumeAt(muteEnd_, runVolume_);
    }
}

void Metronome::AccentSwitch_Action() { fields_.AccFlag_bln = !fields_.AccFlag_bln; }

// ---- heard time ------------------------------------------------------------------------------

void Metronome::deliverHeard()
{
    const int64_t now = clock().heardFrame();
    while (!pending_.empty() && pending_.front().frame <= now) {
        const Pending p = pending_.front();
        pending_.pop_front();
        showBeat(p);
    }
    scheduleHeardTimer();
}

void Metronome::scheduleHeardTimer()
{
    if (pending_.empty()) {
        heardTimer_->stop();
        return;
    }
    const double ms = clock().msUntilHeard(pending_.front().frame);
    heardTimer_->start(std::max(0, static_cast<int>(std::ceil(ms))));
}

void Metronome::showBeat(const Pending &p)
{
    if (Glob::metFlashOn_bln)
        Glob::metFlip_bln = !Glob::metFlip_bln;
    beatsCount_->setText(QString::number(p.label));
    selfRepaintPending_ = false;
    icon_->update();
}

void Metronome::cancelPending()
{
    heardTimer_->stop();
    if (pending_.empty())
        return;
    clock().mixer().cancelScheduled();
    // Clicks before this frame may already be on their way to the speaker: they count as heard.
    const int64_t sure = clock().safeFrame();
    while (!pending_.empty() && pending_.front().frame < sure) {
        const Pending p = pending_.front();
        pending_.pop_front();
        showBeat(p);
    }
    if (!pending_.empty()) {
        // The cancelled clicks were never played: the bar goes on from the first of them,
        // unless the bar was reset meanwhile.
        if (fields_.beatsCount_int == countAfterLast_)
            fields_.beatsCount_int = pending_.front().countBefore;
        pending_.clear();
    }
}

// ---- icon ------------------------------------------------------------------------------------

namespace {
void drawIconPicture(QPainter &g, core::Picture *picture)
{
    if (!picture)
        return;
    const qreal side = picture->width() / 6.0;
    picture->draw(g, QRectF(0, 0, side, side));
}
} // namespace

void Metronome::paintIcon(QPainter &g, int width, int height)
{
    selfRepaintPending_ = false;
    g.fillRect(0, 0, width, height, fields_.bgColor_col);
    if (fields_.aFlag_bln) {
        drawIconPicture(g, Res::metOG());
        fields_.aFlag_bln = false;
        return;
    }
    if (!beatTimerEnabled()) {
        drawIconPicture(g, Res::metOW());
        selfRepaint();
        return;
    }
    if (Glob::metFlashOn_bln) {
        // Hue 0.8, saturation 0.5, value 0.75, nearly transparent (alpha 5 of 255).
        fields_.bgColor_col = QColor::fromHsvF(0.8f, 0.5f, 0.75f, 5.0f / 255.0f);
        drawIconPicture(g, Glob::metFlip_bln ? Res::metRG() : Res::metLG());
        return;
    }
    drawIconPicture(g, Res::metOG());
    selfRepaint();
}

void Metronome::selfRepaint()
{
    // The stopped and the still pictures ask to be painted again, so that they follow any
    // change of what they show. Repainting them in a loop would keep a core busy for an
    // unchanged picture: the request waits for the next change of the icon's inputs instead.
    selfRepaintPending_ = true;
}

void Metronome::iconInputsChanged()
{
    if (!selfRepaintPending_)
        return;
    selfRepaintPending_ = false;
    icon_->update();
}

void Metronome::iconOpened()
{
    disableBeatTimer();
    icon_->update();
}

void Metronome::toggleAnimation()
{
    Glob::metFlashOn_bln = !Glob::metFlashOn_bln;
    iconInputsChanged();
}

} // namespace metronome
