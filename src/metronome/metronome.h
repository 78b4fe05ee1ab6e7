#pragma once
// The metronome engine: run state, beat counter and accent, the start mute, the icon, and the
// placing of every click on the audio clock.
//
// Clicks on the audio clock. The beat timer MetTimer_Time is a precise repeating timer of
// metPeriod_int = floor(60000 / tempo) ms, but a click is never played "now" from its tick: a
// UI timer fires a few ms late and its whole-millisecond period runs fast against the tempo.
// Click n of a run is instead placed by the mixer at the stream frame
//     runStart + llround(n * 60 * rate / tempo)
// so the fractional position is carried from beat to beat and the grid never drifts.
//
// Each tick decides one click (plain or accent, counter, current sound pair) and hands it to
// the mixer about kLeadMs before the mixer renders it (kLeadMs plus the device's two buffers
// before it is heard): early enough to beat the tick's lateness, late enough that an accent,
// sound or volume change applies from the next beat and a stop can still cancel it.
//
// Timer phase. The run start is set so that the first tick, one period after the start,
// comes that lead before the first click. The timer's integer period is shorter than the exact
// one by up to 1 ms, so the ticks creep ahead of the clicks (0.46 ms a beat at 208 BPM). Each
// tick measures, on the audio clock, how long before its click it came; when the next tick
// would land more than kPhaseSlackMs away from the lead, the timer is re-armed once with the
// interval that puts the next tick exactly the lead before its click, and at that tick goes
// back to metPeriod_int. The same correction absorbs a late tick, a stalled UI thread and the
// audio clock's own rate. A click the mixer can no longer place exactly (the UI thread was
// stalled past it) is skipped: a late click would be worse than a missing one.
//
// Heard time. The label and the icon show a beat when its click reaches the listener: the
// tick queues the change and a precise one-shot timer delivers it at the click's heard time,
// estimated by the mixer from its last buffer and the device's latency.
//
// Stop. metOff, a stop and a disabled beat timer cancel every click not yet rendered, so no
// click starts after them; the counter steps back over cancelled clicks.
//
// Mute. A start mutes both sounds; the volume timer, 1500 ms later, schedules the volume
// change at the exact frame runStart + 1500 ms.
#include <QColor>
#include <QObject>

#include <cstdint>
#include <deque>
#include <vector>

class QLabel;
class QPainter;
class QTimer;
class QWidget;
namespace core { class Sound; }

namespace metronome {

class AudioClock;

// The metronome's fields of the music panel (the panel derives from it).
struct MetronomeFields
{
    bool metState_bln = false;  // running (also while halted)
    bool aFlag_bln = false;     // the next icon paint is the first of a run
    bool AccFlag_bln = false;   // accent on the first beat of the bar
    qint64 beatsCount_int = 1;  // number of the next beat in the bar, 1-based
    qint64 beatsRes_int = 4;    // bar length + 1: where beatsCount_int wraps to 1
    qint64 metVol_int = 60;     // click volume 0..100
    QColor bgColor_col = QColor(0x00, 0x00, 0x00); // under the icon
};

class Metronome : public QObject
{
    Q_OBJECT
public:
    // Measured here: a UI tick comes up to about 100 ms late while both cores are saturated.
    static constexpr int kLeadMs = 150;
    static constexpr int kPhaseSlackMs = 8;
    // A tick hands its click over unless the next tick would still be this far ahead of it.
    static constexpr int kMinLeadMs = 25;
    static constexpr int kMuteMs = 1500;

    // The controls belong to the panel; beatTimer and volTimer are set up here.
    Metronome(MetronomeFields &fields, QTimer *beatTimer, QTimer *volTimer, QLabel *beatsCount,
              QWidget *icon, QObject *parent = nullptr);
    ~Metronome() override;

    // The clock clicks are placed on (not owned); null: the device mixer's.
    void setClock(AudioClock *clock);
    AudioClock &clock() const;

    // Starts when stopped (not at tempo 0), stops when running or halted.
    void startStopMetronome(qint64 tempo_int, qint64 measNum_int);
    void metOff();
    void MetTimer_Time_Action(); // the beat
    void MetTimer_Vol_Action();  // end of the start mute
    void AccentSwitch_Action();  // toggles AccFlag_bln; the panel colours the button
    // Disables the beat timer and leaves the run flag alone (the slider legends' reset).
    void disableBeatTimer();
    // Icon: paint, open, and the animation switch.
    void paintIcon(QPainter &g, int width, int height);
    void iconOpened();
    void toggleAnimation();

    // Delivers the label and icon changes of the clicks heard by now (run by the heard timer).
    void deliverHeard();

    // Inspection.
    bool beatTimerEnabled() const;
    bool isHalted() const { return fields_.metState_bln && !beatTimerEnabled(); }
    qint64 tempo() const { return tempo_; }
    int64_t runStartFrame() const { return runStart_; }
    int64_t muteEndFrame() const { return muteEnd_; }
    int64_t clickFrame(int64_t n) const; // stream frame of click n (1-based) of this run
    int pendingClicks() const { return static_cast<int>(pending_.size()); }
    int64_t nextPendingFrame() const { return pending_.empty() ? -1 : pending_.front().frame; }
    int64_t lastHandedFrame() const { return lastHanded_; }

Q_SIGNALS:
    // The beat timer was (re)started with this interval (tests follow the timer's phase).
    void beatTimerArmed(int intervalMs);

private:
    struct Pending
    {
        int64_t frame;
        qint64 label;       // beat number the label shows once heard
        qint64 countBefore; // beatsCount_int before this click was decided
    };
    double leadMs() const; // tick to heard click
    void start(qint64 tempo, qint64 measNum);
    void stop();
    void armBeatTimer(int intervalMs);
    void correctPhase(int64_t nextClickFrame);
    void handOver(int64_t frame);
    void prepareSound(core::Sound *sound);
    void cancelPending();
    void showBeat(const Pending &p);
    void scheduleHeardTimer();
    void iconInputsChanged();
    void selfRepaint();

    MetronomeFields &fields_;
    QTimer *beatTimer_;
    QTimer *volTimer_;
    QLabel *beatsCount_;
    QWidget *icon_;
    QTimer *heardTimer_;
    AudioClock *clock_ = nullptr;

    // The run.
    qint64 tempo_ = 0;
    int64_t runStart_ = 0;
    int64_t muteEnd_ = 0;
    int64_t next_ = 1;           // index of the next click to decide
    bool rearmed_ = false;       // the beat timer runs with a one-off phase interval
    int runPan_ = 0;
    int runVolume_ = -1;         // volume set by the volume timer; -1 before it fired
    std::vector<core::Sound *> prepared_; // sounds given this run's pan and volume
    std::deque<Pending> pending_;         // handed over, not heard yet
    qint64 countAfterLast_ = 1;           // beatsCount_int after the last decision
    int64_t lastHanded_ = -1;             // frame of the last click handed over
    bool selfRepaintPending_ = false;
};

} // namespace metronome
