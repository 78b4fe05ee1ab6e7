// The mixer rendered on plain buffers, and the device mixer on SDL's dummy driver.
#include "logic/audio/mixer.h"

#include <QElapsedTimer>
#include <QtTest>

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

// Renders `total` frames in buffers of `block` frames; returns the interleaved output.
std::vector<float> renderFrames(Mixer &m, int total, int block)
{
    std::vector<float> out(2 * size_t(total));
    for (int done = 0; done < total; done += block)
        m.render(out.data() + 2 * done, std::min(block, total - done));
    return out;
}

// The stream frame at which the ramp's first frame sounds, or -1; checks that the frames
// that follow are the ramp's, in order, without a gap.
int rampStart(const std::vector<float> &out, int rampFrames)
{
    const int frames = int(out.size() / 2);
    for (int i = 0; i < frames; ++i) {
        if (out[2 * i] == 0.0f)
            continue;
        for (int k = 0; k < rampFrames && i + k < frames; ++k) {
            if (out[2 * (i + k)] != float(k + 1) / 4096.0f)
                return -2;
        }
        return i;
    }
    return -1;
}

} // namespace

class MixerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("out of range") << 150 << -300 << 1.0f << 0.0f;
    }
    void volumeAndPan()
    {
        QFETCH(int, volume);
        QFETCH(int, pan);
        QFETCH(float, left);
        QFETCH(float, right);
        Mixer m;
        const int v = m.addVoice(constant(100, 0.8f, 0.4f));
        m.setVolume(v, volume);
        m.setPan(v, pan);
        m.play(v);
        const std::vector<float> out = renderFrames(m, 64, 64);
        QCOMPARE(out[0], 0.8f * left);
        QCOMPARE(out[1], 0.4f * right);
        QCOMPARE(out[2 * 63], 0.8f * left);
    }

    // Immediate commands: a play starts at the next buffer, a second play restarts, a stop
    // silences, and a sample that ends leaves silence behind it.
    void playRestartStopAndEnd()
    {
        Mixer m;
        const int v = m.addVoice(ramp(100));
        m.play(v);
        std::vector<float> out = renderFrames(m, 30, 30);
        QCOMPARE(rampStart(out, 30), 0);
        m.play(v);
        out = renderFrames(m, 30, 30);
        QCOMPARE(rampStart(out, 30), 0); // from the start again
        out = renderFrames(m, 80, 80); // frames 31..100 of the ramp, then silence
        QCOMPARE(out[0], 31.0f / 4096.0f);
        QCOMPARE(out[2 * 69], 100.0f / 4096.0f);
        QCOMPARE(out[2 * 70], 0.0f);
        m.play(v);
        m.stop(v);
        out = renderFrames(m, 64, 64);
        QCOMPARE(rampStart(out, 1), -1);
        QCOMPARE(m.framesRendered(), 30 + 30 + 80 + 64);
    }

    // Voices add up; the sum is clipped instead of wrapping, in float and in 16 bits.
    void severalVoicesAndClipping()
    {
        Mixer m;
        const int a = m.addVoice(constant(10, 0.3f, -0.7f));
        const int b = m.addVoice(constant(10, 0.2f, -0.7f));
        m.play(a);
        m.play(b);
        std::vector<float> out = renderFrames(m, 4, 4);
        QCOMPARE(out[0], 0.5f);
        QCOMPARE(out[1], -1.0f);
        m.play(a);
        m.play(b);
        m.setVolume(a, 100);
        const int c = m.addVoice(constant(10, 0.9f, 0.9f));
        m.play(c);
        int16_t pcm[8];
        m.render(pcm, 4);
        QCOMPARE(pcm[0], int16_t(32767)); // 0.3 + 0.2 + 0.9
        QCOMPARE(pcm[1], int16_t(-16384)); // -0.7 - 0.7 + 0.9 = -0.5
    }

    // A scheduled play starts exactly at its stream frame, whatever the buffer size.
    void scheduledStart_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("frame");
        QTest::newRow("first frame") << 64 << 0;
        QTest::newRow("inside a buffer") << 64 << 37;
        QTest::newRow("on a buffer boundary") << 64 << 128;
        QTest::newRow("runs across buffers") << 64 << 60;
        QTest::newRow("odd buffer size") << 37 << 500;
        QTest::newRow("one-frame buffers") << 1 << 9;
        QTest::newRow("device-sized buffers") << 512 << 4800;
    }
    void scheduledStart()
    {
        QFETCH(int, block);
        QFETCH(int, frame);
        Mixer m;
        const int v = m.addVoice(ramp(200));
        QVERIFY(m.scheduleAt(v, frame));
        const std::vector<float> out = renderFrames(m, 6000, block);
        QCOMPARE(rampStart(out, 200), frame);
    }

    void lateScheduleStartsAtNextBuffer()
    {
        Mixer m;
        const int v = m.addVoice(ramp(50));
        renderFrames(m, 128, 64);
        m.scheduleAt(v, 5); // already rendered
        const std::vector<float> out = renderFrames(m, 64, 64);
        QCOMPARE(rampStart(out, 50), 0);
    }

    void twoScheduledPlaysOfOneVoiceInOneBuffer()
    {
        Mixer m;
        const int v = m.addVoice(ramp(200));
        m.scheduleAt(v, 100);
        m.scheduleAt(v, 10); // posted out of order
        const std::vector<float> out = renderFrames(m, 512, 512);
        QCOMPARE(rampStart(out, 90), 10);
        QCOMPARE(out[2 * 100], 1.0f / 4096.0f); // restarted at frame 100
        QCOMPARE(out[2 * 299], 200.0f / 4096.0f);
    }

    // Cancelling drops every scheduled play not yet started, including those posted in the
    // same buffer; a play already sounding goes on, and later schedules are honoured.
    void cancelScheduled()
    {
        Mixer m;
        const int v = m.addVoice(ramp(40));
        const int w = m.addVoice(ramp(40));
        m.scheduleAt(v, 100);
        m.scheduleAt(w, 10);
        m.cancelScheduled();
        std::vector<float> out = renderFrames(m, 256, 64);
        QCOMPARE(rampStart(out, 40), -1);

        m.scheduleAt(v, 300);
        m.scheduleAt(w, 260);
        out = renderFrames(m, 64, 64); // frames 256..319: w from 260, v from 300
        QCOMPARE(rampStart(out, 40), 260 - 256);
        m.cancelScheduled(); // nothing pending: v keeps sounding
        out = renderFrames(m, 64, 64);
        QCOMPARE(out[0], 21.0f / 4096.0f);
        m.scheduleAt(v, 1000);
        m.scheduleAt(v, 2000);
        renderFrames(m, 600, 64); // up to 984
        m.cancelScheduled();
        m.scheduleAt(w, 1500);
        out = renderFrames(m, 1500, 64); // 984 .. 2483
        QCOMPARE(rampStart(out, 40), 1500 - 984);
        for (size_t i = 2 * (1500 - 984 + 40); i < out.size(); ++i)
            QCOMPARE(out[i], 0.0f);
    }

    // A scheduled volume change takes effect at its exact frame, on a sounding voice too;
    // cancelScheduledVolumes() drops pending ones and leaves scheduled plays alone.
    void scheduledVolume()
    {
        Mixer m;
        const int v = m.addVoice(constant(1000, 0.5f, 0.5f));
        m.setVolume(v, 0);
        m.scheduleAt(v, 10);
        m.scheduleVolumeAt(v, 70, 60);
        std::vector<float> out = renderFrames(m, 128, 64);
        QCOMPARE(out[2 * 69], 0.0f);
        QCOMPARE(out[2 * 70], 0.3f);
        QCOMPARE(out[2 * 127], 0.3f);

        m.scheduleVolumeAt(v, 200, 100);
        m.scheduleAt(v, 150);
        m.cancelScheduledVolumes();
        out = renderFrames(m, 128, 64); // 128 .. 255
        QCOMPARE(out[2 * (150 - 128)], 0.3f); // restarted, still at 60
        QCOMPARE(out[2 * (220 - 128)], 0.3f);
    }

    // A removed voice's pending plays are dropped and its slot serves a new sound.
    void removeVoice()
    {
        Mixer m;
        const int v = m.addVoice(ramp(40));
        m.scheduleAt(v, 20);
        m.play(v);
        m.removeVoice(v);
        std::vector<float> out = renderFrames(m, 128, 64);
        QCOMPARE(rampStart(out, 1), -1);
        const int w = m.addVoice(ramp(40));
        QCOMPARE(w, v);
        m.play(w);
        out = renderFrames(m, 64, 64);
        QCOMPARE(rampStart(out, 40), 0);
    }

    void renderBenchmark()
    {
        Mixer m;
        std::vector<int> voices;
        for (int i = 0; i < 4; ++i)
            voices.push_back(m.addVoice(constant(48000, 0.1f, 0.1f)));
        std::vector<float> out(2 * 512);
        QBENCHMARK
        {
            for (int v : voices)
                m.play(v);
            m.scheduleAt(voices[0], m.framesRendered() + 100);
            m.render(out.data(), 512);
        }
    }

    // A change made while audio is queued rewrites the queue exactly: rendering the queue
    // again from the change's frame (voices from the mixer's history, the click track from its
    // description) gives, sample for sample, what a mixer that had the changed track from the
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
        const auto pad = ramp(30000);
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
            const int v = m.addVoice(pad);
            m.setVolume(v, 40);
            m.scheduleAt(v, 3000); // a voice sounding across the change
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
            // After the 1 ms fade only the voice is left.
            const std::vector<float> voiceOnly = play(core::ClickTrack(), false);
            for (size_t i = 2 * (size_t(at) + core::ClickTrack::kFadeFrames); i < voiceOnly.size(); ++i)
                QCOMPARE(rewritten[i], voiceOnly[i]);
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
        const auto heard = m.heardAt(m.framesRendered() + 4800);
        QVERIFY(heard > std::chrono::steady_clock::now());
        QVERIFY(heard < std::chrono::steady_clock::now() + std::chrono::milliseconds(500));
        const int v = m.addVoice(ramp(100));
        QVERIFY(v >= 0);
        m.scheduleAt(v, m.framesRendered() + 480);
        m.cancelScheduled();
        m.removeVoice(v);
    }
};

QTEST_GUILESS_MAIN(MixerTest)
#include "tst_mixer.moc"
