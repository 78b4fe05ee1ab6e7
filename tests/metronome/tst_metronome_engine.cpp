// The metronome engine on a simulated audio output, with no widget: bar counting and accents,
// stop and restart, the start mute, clicks on the exact grid while the user-interface thread
// stalls, stops and changes that rewrite the queued audio, and the halted state.
#include "simrig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>

using simrig::kPerMs;
using simrig::kRate;
using simrig::Rig;
using Metronome = metronome::Metronome;

namespace {

// "1A 2P ..." for the clicks heard: label, then A (accent), P (plain) or - (silent).
QString heardBeats(const Rig &rig, int64_t from)
{
    QStringList out;
    const auto on = rig.onsets(from);
    size_t k = 0;
    for (const QString &label : rig.shown) {
        const float v = k < on.size() ? on[k++].value : 0.0f;
        out << label + (v < 0 ? QStringLiteral("A") : v > 0 ? QStringLiteral("P") : QStringLiteral("-"));
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class MetronomeEngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barCounting_data()
    {
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<bool>("accentOn");
        QTest::addColumn<QString>("beats");
        QTest::newRow("4/4") << qint64(4) << true << "1A 2P 3P 4P 1A 2P";
        QTest::newRow("numerator 1") << qint64(1) << true << "1A 1A 1A";
        QTest::newRow("numerator 0: no wrap") << qint64(0) << true << "1A 2P 3P 4P 5P 6P";
        QTest::newRow("accent off") << qint64(4) << false << "1P 2P 3P 4P 1P";
    }
    void barCounting()
    {
        QFETCH(qint64, numerator);
        QFETCH(bool, accentOn);
        QFETCH(QString, beats);
        Rig rig; // 30 BPM: every click falls after the start mute
        rig.measNum = numerator;
        rig.met.AccFlag_bln = accentOn;
        rig.startStop();
        QVERIFY(rig.met.metState_bln);
        QCOMPARE(rig.met.metPeriod_int, 2000);
        rig.runClicks(int(beats.count(QLatin1Char(' ')) + 1));
        QCOMPARE(heardBeats(rig, 0), beats);
    }

    void labelAndIconChangeWhenHeard()
    {
        Rig rig;
        rig.startStop();
        const int64_t due = rig.met.nextUnheardFrame();
        QCOMPARE(due, rig.expectedFrame(1));
        rig.advanceTo(due - 1);
        rig.met.deliverHeard();
        QCOMPARE(rig.label, QStringLiteral("1"));
        QCOMPARE(rig.met.metFlip_bln, false);
        QCOMPARE(rig.met.beatsCount_int, 1);
        QVERIFY(rig.shown.empty());
        rig.advanceTo(due);
        rig.met.deliverHeard();
        QCOMPARE(rig.shown.size(), size_t(1));
        QCOMPARE(rig.met.metFlip_bln, true);
        QCOMPARE(rig.met.beatsCount_int, 2);
        QCOMPARE(rig.met.nextUnheardFrame(), rig.expectedFrame(2));
    }

    // A stop silences what is queued: a click 20 ms ahead is already in the stream's queue,
    // and the rewrite takes it out. Without a rewriting output, the stop reaches the frames
    // not rendered yet.
    void stopAndRestartContinueTheBar_data()
    {
        QTest::addColumn<bool>("rewrite");
        QTest::addColumn<int>("msBefore"); // how long before the 3rd click the stop comes
        QTest::newRow("between beats") << true << 1000;
        QTest::newRow("3rd click queued, 20 ms ahead") << true << 20;
        QTest::newRow("3rd click queued, 1 ms ahead") << true << 1;
        QTest::newRow("no rewrite, 3rd click not rendered") << false << 100;
    }
    void stopAndRestartContinueTheBar()
    {
        QFETCH(bool, rewrite);
        QFETCH(int, msBefore);
        Rig rig;
        rig.stream.rewrite = rewrite;
        if (!rewrite)
            rig.stream.queue = 2048;
        rig.startStop();
        rig.runClicks(2);
        const int64_t third = rig.expectedFrame(3);
        rig.runTo(third - msBefore * kPerMs);
        if (rewrite && msBefore < 250)
            QVERIFY(rig.mixer.framesRendered() > third); // the click is in the queue
        const int64_t stopAt = rig.now();
        rig.startStop();
        QVERIFY(!rig.met.metState_bln);
        QVERIFY(!rig.beat.isActive());
        QCOMPARE(rig.label, QStringLiteral("2"));
        QCOMPARE(rig.met.beatsCount_int, 3);
        rig.runMs(3000);
        QVERIFY(rig.onsets(stopAt).empty()); // the cancelled click never sounds
        for (int64_t f = stopAt + core::ClickTrack::kFadeFrames; f < rig.now(); ++f)
            QCOMPARE(rig.stream.left[size_t(f)], 0.0f);
        rig.shown.clear();
        const int64_t restart = rig.now();
        rig.startStop();
        rig.runClicks(3);
        QCOMPARE(heardBeats(rig, restart), QStringLiteral("3P 4P 1A"));
    }

    void numeratorChangeStartsANewBarFromTheNextBeat()
    {
        Rig rig;
        rig.tempo = 250; // 240 ms a beat: the next click is always in the 250 ms queue
        rig.startStop();
        rig.runClicks(7); // the mute takes the first six
        QCOMPARE(rig.label, QStringLiteral("3"));
        const int rewrites = rig.stream.rewrites;
        rig.met.newBar(3);
        QCOMPARE(rig.met.beatsRes_int, 4);
        QCOMPARE(rig.met.beatsCount_int, 1);
        QCOMPARE(rig.stream.rewrites, rewrites + 1);
        const int64_t from = rig.now() + 1;
        rig.shown.clear();
        rig.runClicks(4);
        QVERIFY(rig.met.metState_bln);
        QCOMPARE(heardBeats(rig, from), QStringLiteral("1A 2P 3P 1A"));
    }

    void accentAndSoundChangeFromTheNextBeat()
    {
        Rig rig;
        rig.tempo = 250;
        static QTemporaryDir dir;
        auto other = core::Sound::fromFile(simrig::writeClick(dir.filePath("o.wav"), 8192), &rig.mixer);
        rig.startStop();
        rig.runClicks(8); // the next click, queued, is an accented beat 1
        QCOMPARE(rig.label, QStringLiteral("4"));
        QVERIFY(rig.mixer.framesRendered() > rig.met.nextUnheardFrame());
        rig.met.AccentSwitch_Action();
        QVERIFY(!rig.met.AccFlag_bln);
        rig.met.setSounds(other.get(), rig.accent.get());
        const int64_t from = rig.now() + 1;
        rig.shown.clear();
        rig.runClicks(2);
        const auto on = rig.onsets(from);
        QCOMPARE(on.size(), size_t(2));
        QCOMPARE(on[0].frame, rig.expectedFrame(9));
        QCOMPARE(on[0].value, 0.25f * 0.6f); // the new sound, plain, at the run's volume
        QCOMPARE(on[1].value, 0.25f * 0.6f);
        QCOMPARE(rig.shown, (std::vector<QString> {QStringLiteral("1"), QStringLiteral("2")}));
        rig.met.metOff();
    }

    void tempoZeroDoesNotStart()
    {
        Rig rig;
        const qint64 period = rig.met.metPeriod_int;
        rig.tempo = 0;
        rig.startStop();
        QVERIFY(!rig.met.metState_bln);
        QVERIFY(!rig.beat.isActive());
        QVERIFY(!rig.vol.isActive());
        QCOMPARE(rig.met.metPeriod_int, period);
        rig.runMs(3000);
        QVERIFY(rig.onsets().empty());
    }

    void startMute_data()
    {
        QTest::addColumn<qint64>("tempo");
        QTest::addColumn<int>("firstHeard"); // index of the first audible click
        QTest::newRow("60: the first click is silent") << qint64(60) << 2;
        QTest::newRow("40: the first click ends the mute") << qint64(40) << 1;
        QTest::newRow("30: the first click is heard") << qint64(30) << 1;
        QTest::newRow("120: two silent clicks") << qint64(120) << 3;
    }
    void startMute()
    {
        QFETCH(qint64, tempo);
        QFETCH(int, firstHeard);
        Rig rig;
        rig.tempo = tempo;
        rig.startStop();
        rig.runClicks(firstHeard + 1);
        const auto on = rig.onsets();
        QVERIFY(on.size() >= 2);
        QVERIFY(on[0].frame >= rig.met.muteEndFrame());
        QCOMPARE(rig.met.muteEndFrame(), rig.met.runStartFrame() + 1500 * kPerMs);
        QCOMPARE(on[0].frame, rig.expectedFrame(firstHeard));
        QCOMPARE(on[0].value, firstHeard == 1 ? -0.75f * 0.6f : 0.5f * 0.6f);
        QCOMPARE(rig.shown.front(), QStringLiteral("1")); // silent clicks still count
    }

    // Clicks land on the exact grid of the run whatever the user-interface thread does: every
    // event reaches it up to 2 s late. Nothing moves, nothing is lost, nothing sounds after
    // the stop, and every click is reported heard, in order.
    void clicksOnTheGridWhileTheUiStalls_data()
    {
        QTest::addColumn<qint64>("tempo");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("rewrite");
        QTest::newRow("7") << qint64(7) << 40 << true;
        QTest::newRow("60") << qint64(60) << 20 << true;
        QTest::newRow("120") << qint64(120) << 30 << true;
        QTest::newRow("208") << qint64(208) << 60 << true;
        QTest::newRow("999") << qint64(999) << 10 << true;
        QTest::newRow("208, output without rewrite") << qint64(208) << 30 << false;
    }
    void clicksOnTheGridWhileTheUiStalls()
    {
        QFETCH(qint64, tempo);
        QFETCH(int, seconds);
        QFETCH(bool, rewrite);
        Rig rig;
        rig.tempo = tempo;
        rig.stream.rewrite = rewrite;
        rig.stallMs = 2000;
        rig.rng.seed(uint32_t(tempo));
        rig.advanceTo(12345);
        const int64_t pressed = rig.now();
        rig.startStop();
        const int64_t start = rig.met.runStartFrame();
        QCOMPARE(start, rewrite ? pressed : rig.mixer.framesRendered());
        rig.runMs(seconds * 1000.0);
        // Stop at a random phase of the beat.
        rig.advanceTo(rig.now() + std::uniform_int_distribution<int64_t>(0, 60 * kRate / tempo)(rig.rng));
        const int64_t stopAt = rewrite ? rig.now() : rig.mixer.framesRendered();
        rig.met.metOff();
        rig.stallMs = 0;
        rig.runMs(2 * 60000.0 / double(tempo) + 500);

        const auto on = rig.onsets();
        QVERIFY(!on.empty());
        int64_t n = 1;
        while (rig.expectedFrame(n) < start + 1500 * kPerMs)
            ++n;
        for (const auto &o : on) {
            QVERIFY2(std::abs(o.frame - rig.expectedFrame(n)) <= 1,
                     qPrintable(
                         QStringLiteral("click %1 at %2, expected %3").arg(n).arg(o.frame).arg(rig.expectedFrame(n))));
            QCOMPARE(o.value < 0, (n - 1) % 4 == 0); // the accent on beat 1
            QVERIFY(o.frame < stopAt);
            ++n;
        }
        // Every click up to the stop was played: none skipped.
        QVERIFY(rig.expectedFrame(n) >= stopAt);
        // Every click played was reported, in bar order.
        QCOMPARE(int64_t(rig.shown.size()), n - 1);
        for (size_t i = 0; i < rig.shown.size(); ++i)
            QCOMPARE(rig.shown[i], QString::number(i % 4 + 1));
        QCOMPARE(rig.met.metPeriod_int, qint64(60000 / tempo));
        QCOMPARE(rig.beat.isActive(), false);
    }

    // A sound server's clock once read days ahead after an uncork: the report went through every
    // click in between, the interface hung at full CPU. The report now keeps to the latest clicks.
    void aClockLeapDoesNotHangTheReport()
    {
        Rig rig;
        rig.tempo = 240;
        rig.startStop();
        rig.runClicks(3);
        const size_t before = rig.shown.size();
        rig.stream.heard += int64_t(30) * 86400 * kRate; // a month ahead
        QElapsedTimer t;
        t.start();
        rig.met.deliverHeard();
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(rig.shown.size() - before, size_t(Metronome::kMaxCatchUp));
        // The counter still names the beat after the last one reported.
        const int64_t next = rig.met.track().firstClickAtOrAfter(rig.stream.heard + 1);
        QCOMPARE(rig.shown.back(), QString::number(rig.met.track().click(next - 1).beat));
        QVERIFY(rig.met.nextUnheardFrame() > rig.stream.heard);
    }

    void haltedStateAndItsTwoPressRecovery()
    {
        Rig rig;
        rig.startStop();
        rig.runClicks(2);
        rig.runTo(rig.expectedFrame(3) - 20 * kPerMs); // the 3rd click is queued
        const int64_t haltAt = rig.now();
        rig.met.disableBeatTimer(); // the slider legends' double-click
        QVERIFY(rig.met.metState_bln);
        QVERIFY(rig.met.isHalted());
        rig.runMs(5000);
        QVERIFY(rig.onsets(haltAt).empty());
        rig.startStop(); // takes the stop branch, silently
        QVERIFY(!rig.met.metState_bln);
        rig.runMs(5000);
        QVERIFY(rig.onsets(haltAt).empty());
        rig.shown.clear();
        const int64_t restart = rig.now();
        rig.startStop();
        QVERIFY(rig.met.metState_bln && !rig.met.isHalted());
        rig.runClicks(2);
        QCOMPARE(heardBeats(rig, restart), QStringLiteral("3P 4P"));
    }

    // The visual offset moves the report, never the click.
    void visualOffset_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("none") << 0;
        QTest::newRow("35 ms later") << 35;
        QTest::newRow("20 ms earlier") << -20;
    }
    void visualOffset()
    {
        QFETCH(int, ms);
        Rig rig;
        rig.met.setVisualOffsetMs(ms);
        rig.startStop();
        rig.runClicks(2);
        QCOMPARE(rig.onsets().front().frame, rig.expectedFrame(1));
        QCOMPARE(rig.heardLate, (std::vector<int64_t> {0, 0}));
        rig.runClicks(1);
        // Reported when the listener is at the click's frame plus the offset.
        QCOMPARE(rig.now(), rig.expectedFrame(3) + ms * kPerMs);
    }

    // The signals the panel and the icon follow.
    void runSignals()
    {
        Rig rig;
        QSignalSpy started(&rig.met, &Metronome::started);
        QSignalSpy stopped(&rig.met, &Metronome::stopped);
        QSignalSpy halted(&rig.met, &Metronome::halted);
        QSignalSpy beats(&rig.met, &Metronome::beatHeard);
        rig.startStop();
        QCOMPARE(started.count(), 1);
        rig.runClicks(2);
        QCOMPARE(beats.count(), 2);
        QCOMPARE(beats.at(0).at(0).toLongLong(), 1);
        QCOMPARE(beats.at(0).at(1).toBool(), true);
        QCOMPARE(beats.at(1).at(1).toBool(), false);
        rig.met.disableBeatTimer();
        QCOMPARE(halted.count(), 1);
        rig.startStop();
        QCOMPARE(stopped.count(), 1);
    }
};

QTEST_GUILESS_MAIN(MetronomeEngineTest)
#include "tst_metronome_engine.moc"
