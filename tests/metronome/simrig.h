#pragma once
// Runs the metronome on a simulated audio clock: a standalone mixer rendered in device-sized
// buffers, the beat and volume timers fired by the simulation at their nominal times (plus a
// random lateness if asked), the heard-time changes delivered when their frame is heard.
// Test clicks: a short plain click starting at +0.5 and an accent starting at -0.75, so each
// onset tells where a click starts and which one it is.
#include "core/glob.h"
#include "core/mixer.h"
#include "core/sound.h"
#include "metronome/audioclock.h"
#include "metronome/metronome.h"

#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace simrig {

constexpr int kRate = 48000;
constexpr int kBuffer = 512;
constexpr int kPerMs = kRate / 1000;

inline QString writeClick(const QString &path, qint16 first)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    const int frames = 48;
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + 2 * frames);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(2 * kRate) << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(2 * frames);
    for (int i = 0; i < frames; ++i)
        s << qint16(i == 0 ? first : first / (2 + i));
    return path;
}

struct SimClock : metronome::AudioClock
{
    using AudioClock::AudioClock;
    int64_t now = 0;
    int64_t heardFrame() const override { return now; }
    int64_t safeFrame() const override { return mixer().framesRendered(); }
};

struct Onset
{
    int64_t frame;
    float value;
};

class Rig
{
public:
    core::Mixer mixer{kRate};
    SimClock clock{mixer};
    metronome::MetronomeFields f;
    QTimer beat, vol;
    QLabel label{QStringLiteral("1")};
    QWidget icon;
    metronome::Metronome met{f, &beat, &vol, &label, &icon};
    std::unique_ptr<core::Sound> plain, accent;
    std::vector<float> left;        // rendered left channel, frame 0 on
    qint64 tempo = 30, measNum = 4;
    int earlyMs = 0, lateMs = 0;    // random offset of every timer call
    std::mt19937 rng{1};
    std::vector<double> leads;      // ms between each tick and the click it handed over
    std::vector<QString> shown;     // label text after each heard delivery
    int rearms = 0;

    Rig()
    {
        static QTemporaryDir dir;
        plain = core::Sound::fromFile(writeClick(dir.filePath("p.wav"), 16384), &mixer);
        accent = core::Sound::fromFile(writeClick(dir.filePath("a.wav"), -24576), &mixer);
        Glob::metSound_snd = plain.get();
        Glob::metSoundAcc_snd = accent.get();
        Glob::metPan_int = 0;
        Glob::metFlashOn_bln = true;
        Glob::metFlip_bln = false;
        f.AccFlag_bln = true;
        f.beatsRes_int = measNum + 1;
        met.setClock(&clock);
        QObject::connect(&met, &metronome::Metronome::beatTimerArmed, [this](int ms) {
            nextFire_ = clock.now + int64_t(ms) * kPerMs;
            armed_ = true;
            ++rearms;
        });
    }
    ~Rig()
    {
        met.metOff();
        Glob::metSound_snd = Glob::metSoundAcc_snd = nullptr;
    }

    void startStop()
    {
        const bool wasRunning = f.metState_bln;
        met.startStopMetronome(tempo, measNum);
        if (!wasRunning && f.metState_bln)
            volFire_ = clock.now + Metronome::kMuteMs * int64_t(kPerMs);
    }

    // Renders what the device would have by `frame` and makes it the heard frame.
    void advanceTo(int64_t frame)
    {
        std::vector<float> buf(2 * kBuffer);
        while (mixer.framesRendered() < frame + kBuffer) {
            mixer.render(buf.data(), kBuffer);
            for (int i = 0; i < kBuffer; ++i)
                left.push_back(buf[2 * i]);
        }
        clock.now = std::max(clock.now, frame);
    }

    enum class Event { None, Tick, Heard, Volume };
    // Runs the next event of the simulated event loop if it comes before `limit`; otherwise
    // renders up to `limit` and returns Event::None.
    Event step(int64_t limit)
    {
        const int64_t never = std::numeric_limits<int64_t>::max();
        const int64_t tick = met.beatTimerEnabled() ? nextFire_ + jitter_ : never;
        const int64_t heard = met.pendingClicks() ? met.nextPendingFrame() : never;
        const int64_t volT = volFire_ >= 0 ? volFire_ : never;
        const int64_t t = std::min({tick, heard, volT, limit});
        if (t == never)
            return Event::None;
        advanceTo(t);
        if (t == heard) {
            met.deliverHeard();
            shown.push_back(label.text());
            return Event::Heard;
        }
        if (t == volT) {
            volFire_ = -1;
            met.MetTimer_Vol_Action();
            return Event::Volume;
        }
        if (t == tick) {
            armed_ = false;
            const int before = met.pendingClicks();
            met.MetTimer_Time_Action();
            if (met.pendingClicks() > before)
                leads.push_back(double(met.lastHandedFrame() - clock.now) / kPerMs);
            if (!armed_)
                nextFire_ += Glob::metPeriod_int * kPerMs;
            std::uniform_int_distribution<int64_t> d(-earlyMs * kPerMs, lateMs * kPerMs);
            jitter_ = d(rng);
            return Event::Tick;
        }
        return Event::None;
    }
    void runTo(int64_t frame)
    {
        while (step(frame) != Event::None) {
        }
    }
    // Runs until the next tick has handed a click over (not heard yet).
    void runToHandOver()
    {
        const size_t n = leads.size();
        while (leads.size() == n && step(std::numeric_limits<int64_t>::max()) != Event::None) {
        }
    }
    // Runs until `count` more clicks have been heard.
    void runClicks(int count)
    {
        const size_t target = shown.size() + size_t(count);
        while (shown.size() < target && step(std::numeric_limits<int64_t>::max()) != Event::None) {
        }
    }
    void runMs(double ms) { runTo(clock.now + int64_t(ms * kPerMs)); }

    // Clicks starting in the rendered output at or after frame `from`.
    std::vector<Onset> onsets(int64_t from = 0) const
    {
        std::vector<Onset> out;
        int64_t quietSince = 0;
        for (int64_t i = 0; i < int64_t(left.size()); ++i) {
            if (std::abs(left[size_t(i)]) < 1e-4f)
                continue;
            if ((i - quietSince >= 48 || i == 0) && i >= from)
                out.push_back({i, left[size_t(i)]});
            quietSince = i + 1;
        }
        return out;
    }

    int64_t expectedFrame(int64_t n) const
    {
        return met.runStartFrame() + std::llround(double(n) * 60.0 * kRate / double(tempo));
    }

    using Metronome = metronome::Metronome;

private:
    int64_t nextFire_ = 0;
    int64_t jitter_ = 0;
    int64_t volFire_ = -1;
    bool armed_ = false;
};

} // namespace simrig
