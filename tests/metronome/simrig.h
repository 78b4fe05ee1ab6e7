#pragma once
// Runs the metronome on a simulated audio output: a standalone mixer feeding a fake stream
// that keeps `queue` frames ahead of the listener in requests of `request` frames (like the
// sound server's stream), the beat and volume timers and the heard-time reports fired by the
// simulation, and, if asked, the user-interface thread stalled for random spans while the
// audio goes on. With rewrite on, a change rewrites the queued frames from the one being
// heard; with it off (like SDL) a change reaches only frames not rendered yet.
// Test clicks: a short plain click starting at +0.5 and an accent starting at -0.75, so each
// onset tells where a click starts and which one it is.
#include "logic/audio/audiooutput.h"
#include "logic/base/catalogue.h"
#include "logic/audio/mixer.h"
#include "logic/audio/sound.h"
#include "logic/audio/audioclock.h"
#include "logic/metronome/metronome.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace simrig {

constexpr int kRate = 48000;
constexpr int kPerMs = kRate / 1000;

inline QString writeClick(const QString &path, qint16 first, int frames = 48)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + 2 * frames);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(2 * kRate) << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(2 * frames);
    for (int i = 0; i < frames; ++i)
        s << qint16(i == 0 ? first : first / (2 + i % 48));
    return path;
}

// A sound server's stream, simulated: what the listener hears is `left` at `heard`.
class FakeStream : public core::AudioOutput
{
public:
    explicit FakeStream(core::Mixer &m) : mixer(m) { }
    core::Mixer &mixer;
    int queue = 250 * kPerMs;
    int request = 10 * kPerMs;
    bool rewrite = true;
    int64_t heard = 0;
    std::vector<float> left, right; // frame 0 on, as the listener gets it
    int rewrites = 0;
    int64_t lastRewriteFrom = -1;

    const char *name() const override { return "fake"; }
    void holdStill() override { }
    void letGo() override { }
    int64_t changeableFrame() override
    {
        from_ = rewrite ? std::min(heard, mixer.framesRendered()) : mixer.framesRendered();
        return from_;
    }
    void commit() override
    {
        const int64_t end = mixer.framesRendered();
        if (!rewrite || from_ < 0 || from_ >= end)
            return;
        const int n = int(end - from_);
        std::vector<float> buf(2 * size_t(n));
        mixer.rerender(buf.data(), from_, n);
        for (int i = 0; i < n; ++i) {
            left[size_t(from_ + i)] = buf[2 * size_t(i)];
            right[size_t(from_ + i)] = buf[2 * size_t(i) + 1];
        }
        ++rewrites;
        lastRewriteFrom = from_;
        from_ = -1;
    }
    int64_t heardFrame() const override { return heard; }

    // The listener reaches `frame`; the stream keeps its queue full.
    void advanceTo(int64_t frame)
    {
        heard = std::max(heard, frame);
        std::vector<float> buf(2 * size_t(request));
        while (mixer.framesRendered() < heard + queue) {
            mixer.render(buf.data(), request);
            for (int i = 0; i < request; ++i) {
                left.push_back(buf[2 * size_t(i)]);
                right.push_back(buf[2 * size_t(i) + 1]);
            }
        }
    }

private:
    int64_t from_ = -1;
};

struct Onset
{
    int64_t frame;
    float value;
};

class Rig
{
public:
    using Metronome = metronome::Metronome;
    core::Mixer mixer {kRate};
    FakeStream stream {mixer};
    metronome::AudioClock clock {mixer};
    QTimer beat, vol;
    Metronome met {&beat, &vol};
    QString label = QStringLiteral("1");
    std::unique_ptr<core::Sound> plain, accent;
    qint64 tempo = 30, measNum = 4;
    int stallMs = 0; // the UI thread stalls up to this long before each event
    std::mt19937 rng {1};
    std::vector<QString> shown; // label text after each heard click, in order
    std::vector<int64_t> heardLate; // frames between a click and its report

    Rig()
    {
        static QTemporaryDir dir;
        plain = core::Sound::fromFile(writeClick(dir.filePath("p.wav"), 16384), &mixer);
        accent = core::Sound::fromFile(writeClick(dir.filePath("a.wav"), -24576), &mixer);
        mixer.attachOutput(&stream);
        met.setSounds(plain.get(), accent.get());
        met.setAccent(true);
        met.beatsRes_int = measNum + 1;
        met.setClock(&clock);
        QObject::connect(&met, &Metronome::beatHeard, [this](qint64 b, bool) {
            label = QString::number(b);
            shown.push_back(label);
        });
        QObject::connect(&met, &Metronome::beatTimerArmed,
                         [this](int ms) { nextTick_ = stream.heard + int64_t(ms) * kPerMs; });
        advanceTo(0);
    }
    ~Rig()
    {
        met.metOff();
    }

    void startStop()
    {
        const bool wasRunning = met.metState_bln;
        met.startStopMetronome(tempo, measNum);
        if (!wasRunning && met.metState_bln)
            volFire_ = stream.heard + Metronome::kMuteMs * int64_t(kPerMs);
    }

    void advanceTo(int64_t frame) { stream.advanceTo(frame); }
    int64_t now() const { return stream.heard; }

    enum class Event { None, Tick, Heard, Volume };
    // Runs the next event of the simulated event loop if it comes before `limit`; otherwise
    // lets the audio run up to `limit` and returns Event::None.
    Event step(int64_t limit)
    {
        const int64_t never = std::numeric_limits<int64_t>::max();
        const int64_t tick = met.beatTimerEnabled() ? nextTick_ : never;
        const int64_t heard = met.nextUnheardFrame() >= 0 ? met.nextUnheardFrame() : never;
        const int64_t volT = volFire_ >= 0 ? volFire_ : never;
        const int64_t t = std::min({tick, heard, volT, limit});
        if (t == never)
            return Event::None;
        if (t == limit && t < std::min({tick, heard, volT})) {
            advanceTo(t);
            return Event::None;
        }
        // The UI thread gets to the event late; the audio does not wait for it.
        int64_t at = t;
        if (stallMs > 0)
            at += std::uniform_int_distribution<int64_t>(0, int64_t(stallMs) * kPerMs)(rng);
        advanceTo(at);
        if (t == heard) {
            const size_t before = shown.size();
            met.deliverHeard();
            if (shown.size() > before)
                heardLate.push_back(stream.heard - heard);
            return Event::Heard;
        }
        if (t == volT) {
            volFire_ = -1;
            met.MetTimer_Vol_Action();
            return Event::Volume;
        }
        nextTick_ = t + met.metPeriod_int * kPerMs;
        met.MetTimer_Time_Action();
        return Event::Tick;
    }
    void runTo(int64_t frame)
    {
        while (step(frame) != Event::None) {
        }
    }
    // Runs until `count` more clicks have been reported heard.
    void runClicks(int count)
    {
        const size_t target = shown.size() + size_t(count);
        while (shown.size() < target && step(std::numeric_limits<int64_t>::max()) != Event::None) {
        }
    }
    void runMs(double ms) { runTo(now() + int64_t(ms * kPerMs)); }

    // Clicks starting in what the listener got, at or after frame `from` (up to the frame heard now).
    std::vector<Onset> onsets(int64_t from = 0, int64_t to = -1) const
    {
        std::vector<Onset> out;
        const int64_t end = to >= 0 ? to : std::min<int64_t>(int64_t(stream.left.size()), stream.heard + 1);
        int64_t quietSince = 0;
        for (int64_t i = 0; i < end; ++i) {
            if (std::abs(stream.left[size_t(i)]) < 1e-4f)
                continue;
            if ((i - quietSince >= 48 || i == 0) && i >= from)
                out.push_back({i, stream.left[size_t(i)]});
            quietSince = i + 1;
        }
        return out;
    }

    int64_t expectedFrame(int64_t n) const
    {
        return met.runStartFrame() + std::llround(double(n) * 60.0 * kRate / double(tempo));
    }

private:
    int64_t nextTick_ = 0;
    int64_t volFire_ = -1;
};

} // namespace simrig
