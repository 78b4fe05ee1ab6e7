// The mixer rendered on plain buffers, from two threads, at long run times, and the device
// mixer on SDL's dummy driver.
#include "logic/audio/audioclock.h"
#include "logic/audio/mixer.h"
#include "logic/audio/steadyclock.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using core::Mixer;
using core::SampleBuffer;

namespace {

// A sample whose frame i holds (i + 1) / 4096 on the left and minus that on the right, so
// every rendered value tells which frame of the sample it came from.
std::shared_ptr<SampleBuffer> ramp(int frames)
{
    auto b = std::make_shared<SampleBuffer>();
    for (int i = 0; i < frames; ++i) {
        b->samples.push_back(float(i + 1) / 4096.0f);
        b->samples.push_back(-float(i + 1) / 4096.0f);
    }
    return b;
}

std::shared_ptr<SampleBuffer> constant(int frames, float left, float right)
{
    auto b = std::make_shared<SampleBuffer>();
    for (int i = 0; i < frames; ++i) {
        b->samples.push_back(left);
        b->samples.push_back(right);
    }
    return b;
}

// A pattern with a click every `period` frames from `start`, each a constant of `level`.
class EvenPattern : public core::ClickPattern
{
public:
    EvenPattern(int64_t start, int64_t period, float level) : start_(start), period_(period), level_(level) { }
    core::Click click(int64_t n) const override { return {n, start_ + n * period_, 1, false, 120.0}; }
    int64_t firstClickAtOrAfter(int64_t frame) const override
    {
        return frame <= start_ + period_ ? 1 : (frame - start_ + period_ - 1) / period_;
    }
    int64_t endFrame() const override { return INT64_MAX; }
    void renderAdd(float *out, int64_t first, int frames, int64_t fromClick, int64_t toClick, int64_t stopFrame,
                   int) const override
    {
        for (int i = 0; i < frames; ++i) {
            const int64_t f = first + i;
            const int64_t n = (f - start_) / period_;
            if (f < stopFrame && n >= fromClick && n < toClick && (f - start_) % period_ < 64)
                out[2 * i] += level_, out[2 * i + 1] += level_;
        }
    }

private:
    int64_t start_, period_;
    float level_;
};

} // namespace

class MixerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Volume and pan of a click: the far side falls linearly with the pan, the near side stays.
    void volumeAndPan_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("pan");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("right");
        QTest::newRow("full, centre") << 100 << 0 << 1.0f << 1.0f;
        QTest::newRow("half, centre") << 50 << 0 << 0.5f << 0.5f;
        QTest::newRow("muted") << 0 << 0 << 0.0f << 0.0f;
        QTest::newRow("hard left") << 100 << -100 << 1.0f << 0.0f;
        QTest::newRow("hard right") << 100 << 100 << 0.0f << 1.0f;
        QTest::newRow("half left") << 100 << -50 << 1.0f << 0.5f;
        QTest::newRow("quarter right, 60") << 60 << 25 << 0.45f << 0.6f;
    }
    void volumeAndPan()
    {
        QFETCH(int, volume);
        QFETCH(int, pan);
        QFETCH(float, left);
        QFETCH(float, right);
        const auto one = constant(100, 0.5f, 0.5f);
        core::ClickRun run;
        run.tempo = 60; // click 1 at frame 48000
        run.plain = run.accented = one.get();
        run.volume = volume;
        run.pan = pan;
        Mixer m;
        m.setClickTrack(core::ClickTrack(run));
        std::vector<float> out(2 * 48010);
        m.render(out.data(), 48010);
        QCOMPARE(out[2 * 47999], 0.0f);
        QCOMPARE(out[2 * 48000], 0.5f * left);
        QCOMPARE(out[2 * 48000 + 1], 0.5f * right);
    }

    // A run that starts after days of stream time places its clicks exactly as one that starts
    // at frame 0, and the clock's conversions do not overflow.
    void longRuns_data()
    {
        QTest::addColumn<double>("hours");
        QTest::newRow("25 h") << 25.0;
        QTest::newRow("61 h") << 61.0;
        QTest::newRow("a year") << 24.0 * 365;
    }
    void longRuns()
    {
        QFETCH(double, hours);
        const int64_t start = int64_t(hours * 3600 * 48000);
        const auto click = ramp(200);
        core::ClickRun run;
        run.tempo = 208;
        run.plain = run.accented = click.get();
        auto clicksFrom = [&](int64_t from) {
            Mixer m;
            m.skipTo(from);
            core::ClickRun r = run;
            r.startFrame = from;
            m.setClickTrack(core::ClickTrack(r));
            std::vector<float> out(2 * 480);
            std::vector<int64_t> onsets;
            for (int b = 0; b < 300; ++b) {
                m.render(out.data(), 480);
                for (int i = 0; i < 480; ++i) {
                    if (out[2 * i] == 1.0f / 4096.0f)
                        onsets.push_back(m.framesRendered() - 480 + i - from);
                }
            }
            return onsets;
        };
        const auto late = clicksFrom(start);
        QCOMPARE(late.size(), size_t(10)); // 3 s at 208 BPM
        QCOMPARE(late, clicksFrom(0));
        const int64_t ns = int64_t(hours * 3600) * 1000000000;
        QCOMPARE(core::framesInNs(ns, 48000), int64_t(hours * 3600) * 48000);
        QCOMPARE(core::framesInNs(ns + 999999999, 48000), int64_t(hours * 3600) * 48000 + 47999);
        QCOMPARE(core::framesInUs(ns / 1000, 44100), int64_t(hours * 3600) * 44100);
    }

    // The device's pace is measured while its stream runs: time it stood still (corked while
    // idle) does not count, and a change of pace shows within the window.
    void devicePaceWhileTheStreamRuns()
    {
        Mixer m;
        metronome::MeasuredClock clock(m);
        const auto t0 = std::chrono::steady_clock::now();
        int64_t frame = 0;
        double ms = 0;
        double pace = 0;
        auto run = [&](double seconds, double rate) {
            for (double end = ms + seconds * 1000; ms < end;) {
                ms += 10;
                frame += std::llround(480 * rate);
                pace = clock.paceAt({frame, t0 + std::chrono::microseconds(std::llround(ms * 1000))});
            }
        };
        run(5, 1.025);
        QVERIFY(std::fabs(pace - 48 * 1.025) < 0.01);
        ms += 30000; // corked: no frames for 30 s
        run(0.5, 1.025);
        QCOMPARE(pace, 48.0); // measured again, not yet for long enough
        run(2, 1.025);
        QVERIFY(std::fabs(pace - 48 * 1.025) < 0.01);
        run(130, 0.975);
        QVERIFY2(std::fabs(pace - 48 * 0.975) < 0.01, qPrintable(QString::number(pace)));
    }

    // The user-interface thread changes the track while the output's thread renders: every
    // buffer holds the clicks of one whole track, and a pattern lives as long as a track that
    // names it may still play (the sanitizer builds check the hand-over itself).
    void trackHandOverBetweenThreads()
    {
        Mixer m;
        std::atomic<bool> done {false};
        std::atomic<int> mixed {0};
        std::thread output([&] {
            std::vector<float> out(2 * 256);
            while (!done.load()) {
                m.render(out.data(), 256);
                for (int i = 0; i < 256; ++i) {
                    const float v = out[2 * i];
                    if (v != 0.0f && v != 0.25f && v != 0.5f)
                        mixed.fetch_add(1);
                }
            }
        });
        for (int i = 0; i < 2000; ++i) {
            auto pattern = std::make_shared<const EvenPattern>(0, 97 + i % 5, i % 2 ? 0.25f : 0.5f);
            m.keepPattern(pattern);
            core::ClickRun run;
            run.pattern = pattern.get();
            const int64_t at = m.beginChange();
            core::ClickTrack track(run);
            track.stopAt(at + 100000);
            m.setClickTrack(track);
            m.endChange();
            QVERIFY(m.patternsKept() <= 2001);
            if (i % 64 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        done = true;
        output.join();
        QCOMPARE(mixed.load(), 0);
        // Once the render path has taken the last track, only its pattern is kept.
        std::vector<float> out(2 * 16);
        m.render(out.data(), 16);
        m.setClickTrack(core::ClickTrack());
        m.render(out.data(), 16);
        m.setClickTrack(core::ClickTrack());
        QCOMPARE(m.patternsKept(), 0);
    }

    void renderBenchmark()
    {
        Mixer m;
        const auto click = constant(4800, 0.1f, 0.1f);
        core::ClickRun run;
        run.tempo = 600;
        run.plain = run.accented = click.get();
        m.setClickTrack(core::ClickTrack(run));
        std::vector<float> out(2 * 512);
        QBENCHMARK
        {
            m.render(out.data(), 512);
        }
    }

    // A change made while audio is queued rewrites the queue exactly: rendering the queue
    // again from the change's frame (the click track from its description) gives, sample for sample, what a mixer that had the changed track from the
    // start renders. Requests of 10 ms keep 250 ms queued, as the sound server's stream does.
    void rewriteOfTheQueueIsExact_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("offset"); // where the change comes, from the 3rd click's onset
        QTest::newRow("stop 20 ms before a queued click") << "stop" << -960;
        QTest::newRow("stop in the middle of a click") << "stop" << 500;
        QTest::newRow("accent off") << "accent" << -960;
        QTest::newRow("sound pair") << "sound" << -960;
        QTest::newRow("new bar of 3") << "bar" << -1;
        QTest::newRow("volume") << "volume" << -4000;
    }
    void rewriteOfTheQueueIsExact()
    {
        QFETCH(QString, change);
        QFETCH(int, offset);
        auto click = [](int frames, float scale) {
            auto b = std::make_shared<SampleBuffer>();
            for (int i = 0; i < frames; ++i) {
                b->samples.push_back(scale * float(frames - i) / float(frames));
                b->samples.push_back(-scale * float(i) / float(frames));
            }
            return b;
        };
        const auto plain = click(2000, 0.5f), accent = click(1500, 0.9f), other = click(800, 0.3f);
        core::ClickRun run;
        run.startFrame = 1000;
        run.tempo = 250; // 11520 frames a beat
        run.barLength = 4;
        run.plain = plain.get();
        run.accented = accent.get();
        run.volume = 80;
        run.pan = -30;
        run.muteEnd = 2000;
        const core::ClickTrack before(run);
        core::ClickTrack after = before;
        const int64_t at = before.click(3).frame + offset;
        core::ClickRun next = before.current();
        next.fromClick = before.firstClickAtOrAfter(at);
        if (change == "stop")
            after.stopAt(at);
        else if (change == "accent")
            next.accent = false;
        else if (change == "sound")
            next.plain = next.accented = other.get();
        else if (change == "bar")
            next.barLength = 3, next.barFromClick = next.fromClick, next.barFirstBeat = 1;
        else
            next.volume = 35;
        if (change != "stop")
            after.change(next);

        const int total = 120000, request = 480, queue = 12000;
        auto play = [&](const core::ClickTrack &first, bool rewrite) {
            Mixer m;
            m.setClickTrack(first);
            std::vector<float> out;
            std::vector<float> buf(2 * request);
            bool changed = !rewrite;
            while (m.framesRendered() < total) {
                m.render(buf.data(), request);
                out.insert(out.end(), buf.begin(), buf.end());
                const int64_t heard = m.framesRendered() - queue;
                if (!changed && heard >= at) {
                    changed = true;
                    m.setClickTrack(after);
                    const int n = int(m.framesRendered() - at);
                    std::vector<float> again(2 * size_t(n));
                    m.rerender(again.data(), at, n);
                    std::copy(again.begin(), again.end(), out.begin() + 2 * at);
                }
            }
            return out;
        };
        const std::vector<float> rewritten = play(before, true);
        const std::vector<float> reference = play(after, false);
        const std::vector<float> unchanged = play(before, false);
        QCOMPARE(rewritten.size(), reference.size());
        for (size_t i = 0; i < rewritten.size(); ++i)
            QVERIFY2(rewritten[i] == reference[i],
                     qPrintable(QStringLiteral("sample %1 of frame %2").arg(i % 2).arg(i / 2)));
        QVERIFY(reference != unchanged); // the change was audible
        if (change == "stop") {
            // After the 1 ms fade nothing is left.
            for (size_t i = 2 * (size_t(at) + core::ClickTrack::kFadeFrames); i < rewritten.size(); ++i)
                QCOMPARE(rewritten[i], 0.0f);
        }
    }

    // The device mixer runs on SDL's dummy driver here: its clock follows the wall clock. Its
    // output opens only once released.
    void deviceClockAdvances()
    {
        Mixer::holdOutputOpening();
        Mixer &m = Mixer::instance();
        QCOMPARE(&Mixer::instance(), &m);
        QTest::qWait(100);
        QVERIFY(!m.hasDevice());
        QCOMPARE(m.framesRendered(), 0);
        Mixer::releaseOutputOpening();
        QTRY_VERIFY_WITH_TIMEOUT(m.hasDevice(), 5000);
        QCOMPARE(m.sampleRate(), 48000);
        const int64_t start = m.framesRendered();
        QElapsedTimer t;
        t.start();
        QTRY_VERIFY_WITH_TIMEOUT(m.framesRendered() - start >= 4800, 5000);
        const int64_t frames = m.framesRendered() - start;
        QVERIFY2(frames < 48 * (t.elapsed() + 200), qPrintable(QString::number(frames)));
        QVERIFY(m.hasDevice());
        QVERIFY(m.outputLatencyFrames() > 0);
        // What plays now is behind what was rendered, by less than half a second.
        const int64_t playing = m.framePlayingNow();
        QVERIFY(playing < m.framesRendered());
        QVERIFY(playing > m.framesRendered() - 24000);
    }
};

QTEST_GUILESS_MAIN(MixerTest)
#include "tst_mixer.moc"
