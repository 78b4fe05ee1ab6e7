// The output choice and the sound server's output when the server is missing or never answers:
// nothing blocks, the frame clock follows the wall clock, changes are taken and kept, and the
// output closes cleanly.
#include "logic/audio/audiooutput.h"
#include "logic/audio/clicktrack.h"
#include "logic/audio/mixer.h"
#include "logic/audio/outputchoice.h"
#include "logic/audio/pulseoutput.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// A socket that takes connections and never says a word.
class SilentServer
{
public:
    explicit SilentServer(const QString &path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.toLocal8Bit().constData(), sizeof(addr.sun_path));
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0 && ::listen(fd_, 8) == 0;
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace

class AudioOutputsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stream's time read just after an uncork can be a wrapped negative number: taken as it
    // is, it put the heard frame days ahead, and the metronome reported clicks in a loop at full
    // CPU. The heard frame stays within what was heard and what was written.
    void heardFrameFromTheStreamTime_data()
    {
        QTest::addColumn<quint64>("usec");
        QTest::addColumn<qint64>("written");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<qint64>("heard");
        // base 1000, 48 kHz; 48000 frames written (frames 1000..49000) unless a row says more.
        QTest::newRow("in the queue") << quint64(500000) << qint64(48000) << qint64(1000) << qint64(25000);
        QTest::newRow("wrapped negative") << quint64(0) - quint64(1680000) << qint64(48000) << qint64(9000)
                                          << qint64(9000);
        QTest::newRow("past what was written") << quint64(2000000) << qint64(48000) << qint64(9000) << qint64(49000);
        QTest::newRow("a step back") << quint64(100000) << qint64(48000) << qint64(9000) << qint64(9000);
        QTest::newRow("the first reading") << quint64(0) << qint64(48000) << qint64(1000) << qint64(1000);
        // A day of stream time is no limit.
        const qint64 hours25 = qint64(25) * 3600 * 48000, hours61 = qint64(61) * 3600 * 48000;
        QTest::newRow("after 25 hours") << quint64(25) * 3600 * 1000000 << hours25 + 24000 << hours25 - 480
                                        << 1000 + hours25;
        QTest::newRow("after 61 hours") << quint64(61) * 3600 * 1000000 + 500000 << hours61 + 48000
                                        << hours61 << 1000 + hours61 + 24000;
    }
    void heardFrameFromTheStreamTime()
    {
        QFETCH(quint64, usec);
        QFETCH(qint64, written);
        QFETCH(qint64, last);
        QFETCH(qint64, heard);
        QCOMPARE(core::PulseOutput::heardFromTime(usec, 1000, written, last, 48000), heard);
    }

    void choice_data()
    {
        QTest::addColumn<QByteArray>("forced");
        QTest::addColumn<QByteArray>("sdlDriver");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << QByteArray("none") << QByteArray("dummy") << QString();
        QTest::newRow("sdl forced") << QByteArray("sdl") << QByteArray("dummy") << "sdl (dummy)";
        // Set for games, it is SDL's business: it does not move Metrivo off the sound server.
        QTest::newRow("SDL_AUDIODRIVER chooses nothing") << QByteArray() << QByteArray("dummy") << "pulse";
        QTest::newRow("pulse forced") << QByteArray("pulse") << QByteArray("dummy") << "pulse";
    }
    void choice()
    {
        QFETCH(QByteArray, forced);
        QFETCH(QByteArray, sdlDriver);
        QFETCH(QString, name);
        QTemporaryDir dir;
        qputenv("PULSE_SERVER", ("unix:" + dir.filePath(QStringLiteral("nobody"))).toLocal8Bit());
        qputenv("METRIVO_AUDIO", forced);
        qputenv("SDL_AUDIODRIVER", sdlDriver);
        core::Mixer mixer;
        std::unique_ptr<core::AudioOutput> out = core::openAudioOutput(mixer);
        qunsetenv("METRIVO_AUDIO");
        qunsetenv("PULSE_SERVER");
        QCOMPARE(out ? QString::fromLatin1(out->name()) : QString(), name);
    }

    // A stop while the server holds a queue: the rewrite starts at the heard frame, the stop a
    // lead later. The server has already taken some audio past the heard frame (PulseAudio's
    // sink holds 3 ms; PipeWire's graph was seen to hold up to 5.4 ms) and plays it whatever is
    // written: the listener must hear exactly the planned stop, its fade whole (no click cut at
    // full level, no stale audio after the rewrite), and silence soon after the stop.
    void stopBeyondWhatTheServerHasTaken_data()
    {
        QTest::addColumn<bool>("pipeWire");
        QTest::addColumn<int>("takenUs"); // what the server has taken past the heard frame
        QTest::addColumn<int>("offset"); // the stop's heard frame, from a click's onset
        QTest::addColumn<int>("silentAfterUs"); // nothing heard this long after the stop
        QTest::newRow("PulseAudio, 2 ms into a click") << false << 3000 << 96 << 5000;
        QTest::newRow("PulseAudio, 30 ms into a click") << false << 3000 << 1440 << 5000;
        QTest::newRow("PulseAudio, 10 ms before a click") << false << 3000 << -480 << 0;
        QTest::newRow("PipeWire, 2 ms into a click") << true << 5400 << 96 << 8000;
        QTest::newRow("PipeWire, 30 ms into a click") << true << 5400 << 1440 << 8000;
        QTest::newRow("PipeWire, 3 ms before a click") << true << 5400 << -144 << 8000;
        QTest::newRow("PipeWire, 7 ms before a click") << true << 5400 << -336 << 0;
    }
    void stopBeyondWhatTheServerHasTaken()
    {
        QFETCH(bool, pipeWire);
        QFETCH(int, takenUs);
        QFETCH(int, offset);
        QFETCH(int, silentAfterUs);
        constexpr int kRate = 48000, kRequest = 480, kQueue = 12000, kAfter = 4800;
        auto click = std::make_shared<core::SampleBuffer>();
        for (int i = 0; i < 3000; ++i) { // 62 ms at a steady level, so that a cut shows
            const float v = (i / 24) % 2 ? 0.5f : -0.5f;
            click->samples.push_back(v);
            click->samples.push_back(v);
        }
        core::ClickRun run;
        run.startFrame = 1000;
        run.plain = run.accented = click.get();
        const core::ClickTrack track(run);
        const int64_t heard = track.click(2).frame + offset;
        auto renderTo = [&](core::Mixer &m, std::vector<float> &out, int64_t end) {
            std::vector<float> buf(2 * kRequest);
            while (m.framesRendered() < end) {
                m.render(buf.data(), kRequest);
                out.insert(out.end(), buf.begin(), buf.end());
            }
        };

        core::Mixer m;
        m.setClickTrack(track);
        std::vector<float> heardOut;
        renderTo(m, heardOut, heard + kQueue);
        const int64_t end = m.framesRendered();
        const auto span =
            core::PulseOutput::changeSpan(end, end - heard, end, core::PulseOutput::changeLeadUs(pipeWire), kRate);
        core::ClickTrack stopped = track;
        stopped.stopAt(span.change);
        m.setClickTrack(stopped);
        const int n = int(end - span.rewriteFrom);
        std::vector<float> again(2 * size_t(n));
        m.rerender(again.data(), span.rewriteFrom, n);
        // The server plays what it has taken as it was and the rewrite from there on.
        const int64_t taken = heard + int64_t(takenUs) * kRate / 1000000;
        for (int64_t f = std::max(span.rewriteFrom, taken); f < end; ++f)
            for (int c = 0; c < 2; ++c)
                heardOut[size_t(2 * f + c)] = again[size_t(2 * (f - span.rewriteFrom) + c)];
        renderTo(m, heardOut, end + kAfter);

        // What a stream that knew of the stop from the start plays.
        core::Mixer planned;
        planned.setClickTrack(stopped);
        std::vector<float> reference;
        renderTo(planned, reference, end + kAfter);
        QCOMPARE(heardOut.size(), reference.size());
        for (size_t i = 0; i < heardOut.size(); ++i)
            QVERIFY2(heardOut[i] == reference[i],
                     qPrintable(QStringLiteral("frame %1 (the stop heard at %2, made for %3)")
                                    .arg(i / 2)
                                    .arg(heard)
                                    .arg(span.change)));
        int64_t last = -1;
        for (size_t i = 0; i < heardOut.size(); ++i)
            if (heardOut[i] != 0.0f)
                last = int64_t(i / 2);
        QVERIFY2(last < heard + int64_t(silentAfterUs) * kRate / 1000000,
                 qPrintable(QStringLiteral("sound %1 frames after the stop").arg(last - heard)));
    }

    // No server, or one that never answers: the metronome's clock goes on with the wall clock,
    // a change is taken at once, and closing does not wait.
    void serverMissingOrSilent_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("no server") << false;
        QTest::newRow("a server that never answers") << true;
    }
    void serverMissingOrSilent()
    {
        QFETCH(bool, silent);
        QTemporaryDir dir;
        const QString socket = dir.filePath(QStringLiteral("native"));
        SilentServer server(silent ? socket : dir.filePath(QStringLiteral("unused")));
        QVERIFY(server.ok());
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        core::Mixer mixer;
        QElapsedTimer t;
        t.start();
        std::unique_ptr<core::PulseOutput> out = core::PulseOutput::create(mixer);
        qunsetenv("PULSE_SERVER");
        QVERIFY(out);
        mixer.attachOutput(out.get());
        QVERIFY(t.elapsed() < 1000); // nothing waits for the server (generous for a loaded machine)
        const int64_t first = mixer.heardFrame();
        QTest::qWait(300);
        const int64_t later = mixer.heardFrame();
        QVERIFY2(later - first >= 200 * 48 && later - first <= 1500 * 48, qPrintable(QString::number(later - first)));
        QVERIFY(!out->streaming());

        t.restart();
        core::ClickRun run;
        const int64_t at = mixer.beginChange();
        QVERIFY(at >= later);
        run.startFrame = at;
        mixer.setClickTrack(core::ClickTrack(run));
        mixer.endChange();
        QVERIFY(t.elapsed() < 500);
        if (silent)
            QTest::qWait(core::PulseOutput::kConnectTimeoutMs + 500); // the watchdog drops and retries
        QVERIFY(!out->streaming());
        t.restart();
        mixer.attachOutput(nullptr);
        out.reset();
        QVERIFY(t.elapsed() < 1000);
    }
};

QTEST_GUILESS_MAIN(AudioOutputsTest)
#include "tst_audio_outputs.moc"
