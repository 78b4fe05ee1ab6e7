// The practice pattern played live by the metronome on a simulated audio output: what the
// listener gets is exactly the pattern's own render (the one the click export writes), while the
// user-interface thread stalls; the practice timer ends the run on its frame; changes reach the
// next beat; closing the practice returns to the plain grid; patterns no longer played are freed.
#include "logic/practice/practice.h"
#include "simrig.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>

using metronome::BeatLevel;
using metronome::PracticeRun;
using metronome::PracticeSettings;
using metronome::StopMode;
using simrig::kPerMs;
using simrig::kRate;
using simrig::Rig;

namespace {

PracticeSettings practice(int numerator, int subdivision)
{
    PracticeSettings s;
    s.numerator = numerator;
    s.denominator = 8;
    s.subdivision = subdivision;
    s.countInSound = QStringLiteral("no such sound"); // a silent count-in: only the pattern's voices sound
    return s;
}

// The pattern rendered offline over the listener's frames [from, to).
std::vector<float> offline(const PracticeRun &run, int64_t from, int64_t to)
{
    std::vector<float> out(2 * size_t(to - from), 0.0f);
    run.renderAdd(out.data(), from, int(to - from));
    return out;
}

// Frames in [from, to) where the listener's left channel differs from `expected` (left of
// interleaved stereo starting at `from`).
int64_t firstDifference(const Rig &rig, const std::vector<float> &expected, int64_t from, int64_t to)
{
    for (int64_t f = from; f < to; ++f) {
        if (std::abs(rig.stream.left[size_t(f)] - expected[2 * size_t(f - from)]) > 1e-6f)
            return f;
    }
    return -1;
}

int64_t lastSound(const Rig &rig)
{
    for (int64_t f = int64_t(rig.stream.left.size()) - 1; f >= 0; --f) {
        if (std::abs(rig.stream.left[size_t(f)]) > 1e-6f)
            return f;
    }
    return -1;
}

} // namespace

class PracticeLiveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsExactlyThePatternWhileTheUiStalls_data()
    {
        QTest::addColumn<qint64>("tempo");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("subdivision");
        QTest::addColumn<bool>("trainer");
        QTest::addColumn<bool>("rewrite");
        QTest::newRow("208, 4/4 in sixteenths") << qint64(208) << 4 << 4 << false << true;
        QTest::newRow("7/8 as 2+2+3, triplets, trainer") << qint64(150) << 7 << 3 << true << true;
        QTest::newRow("999, quintuplets") << qint64(999) << 4 << 5 << false << true;
        QTest::newRow("208 sixteenths, output without rewrite") << qint64(208) << 4 << 4 << true << false;
    }
    void playsExactlyThePatternWhileTheUiStalls()
    {
        QFETCH(qint64, tempo);
        QFETCH(int, numerator);
        QFETCH(int, subdivision);
        QFETCH(bool, trainer);
        QFETCH(bool, rewrite);
        Rig rig;
        rig.tempo = tempo;
        rig.measNum = numerator;
        rig.met.beatsRes_int = numerator + 1;
        rig.stream.rewrite = rewrite;
        rig.stallMs = 2000;
        PracticeSettings s = practice(numerator, subdivision);
        s.countInBars = 1;
        s.levels = metronome::defaultLevels(numerator);
        s.levels[1] = BeatLevel::Soft;
        s.trainer = trainer;
        s.trainerTarget = double(tempo) + 30;
        s.trainerStep = 7;
        s.trainerEvery = 2;
        std::vector<double> tempos;
        QObject::connect(&rig.met, &metronome::Metronome::tempoHeard, [&](double bpm) { tempos.push_back(bpm); });
        rig.met.setPractice(s);
        rig.advanceTo(777);
        rig.startStop();
        const PracticeRun *run = rig.met.practiceRun();
        QVERIFY(run);
        // Beat 0 (the count-in's first) is the run's first click, one period after the start.
        QCOMPARE(run->startFrame(), rig.expectedFrame(1));
        QCOMPARE(run->countInBeats(), int64_t(numerator));
        rig.runMs(20000);
        rig.advanceTo(rig.now() + 1234);
        const int64_t stopAt = rewrite ? rig.now() : rig.mixer.framesRendered();
        rig.met.metOff();
        rig.stallMs = 0;
        rig.runMs(1000);

        // Up to the stop the listener got the pattern sample for sample, with no start mute.
        const std::vector<float> expected = offline(*run, 0, stopAt);
        const int64_t diff = firstDifference(rig, expected, 0, stopAt);
        QVERIFY2(diff < 0, qPrintable(QStringLiteral("differs at frame %1").arg(diff)));
        QVERIFY(lastSound(rig) < stopAt + core::ClickTrack::kFadeFrames);
        // The pattern sounded (subdivisions included), and every beat was reported, count-in first.
        const auto on = rig.onsets(0, stopAt);
        QVERIFY(on.size() > rig.shown.size());
        QVERIFY(rig.shown.size() > 20);
        for (size_t i = 0; i < rig.shown.size(); ++i)
            QCOMPARE(rig.shown[i], QString::number(int(i % size_t(numerator)) + 1));
        // The tempo heard follows the trainer.
        QCOMPARE(tempos.front(), double(tempo));
        QCOMPARE(tempos.size() > 1, trainer);
        if (trainer)
            QCOMPARE(tempos[1], double(tempo) + 7);
    }

    void theTimerEndsTheRunOnItsFrame()
    {
        Rig rig;
        rig.tempo = 180;
        PracticeSettings s = practice(4, 2);
        s.countInBars = 1;
        s.stopMode = StopMode::AfterBars;
        s.stopBars = 3;
        rig.met.setPractice(s);
        int stopped = 0;
        QObject::connect(&rig.met, &metronome::Metronome::stopped, [&] { ++stopped; });
        rig.stallMs = 300;
        rig.startStop();
        const PracticeRun *run = rig.met.practiceRun();
        const int64_t end = run->barFrame(3);
        QCOMPARE(run->stopFrame(), end);
        rig.runMs(10000);
        QCOMPARE(stopped, 1);
        QVERIFY(!rig.met.metState_bln);
        // Nothing sounds from the end on; before it, the pattern exactly: 1 bar of count-in and 3 bars.
        QVERIFY(lastSound(rig) < end);
        QCOMPARE(firstDifference(rig, offline(*run, 0, end), 0, end), int64_t(-1));
        QCOMPARE(rig.shown.size(), size_t(16));
    }

    void changesReachTheNextBeat()
    {
        Rig rig;
        rig.tempo = 120;
        PracticeSettings s = practice(4, 1);
        rig.met.setPractice(s);
        rig.startStop();
        rig.runClicks(5);
        const PracticeRun *first = rig.met.practiceRun();
        const int64_t nextBeat = rig.met.nextUnheardFrame();
        // Beat 2 silent and eighths from the next beat on: the same grid, the new pattern.
        s.levels = metronome::defaultLevels(4);
        s.levels[1] = BeatLevel::Silent;
        s.subdivision = 2;
        rig.met.setPractice(s);
        const PracticeRun *second = rig.met.practiceRun();
        QVERIFY(second != first);
        QCOMPARE(second->startFrame(), first->startFrame());
        rig.runClicks(8);
        QCOMPARE(firstDifference(rig, offline(*first, 0, nextBeat), 0, nextBeat), int64_t(-1));
        std::vector<float> after(2 * size_t(rig.now() - nextBeat), 0.0f);
        second->renderAdd(after.data(), nextBeat, int(rig.now() - nextBeat), 6, core::ClickTrack::kNever,
                          core::ClickTrack::kNever, 0);
        QCOMPARE(firstDifference(rig, after, nextBeat, rig.now()), int64_t(-1));

        // A new bar length: a bar of 3 starts with the next beat, on a grid of its own.
        rig.shown.clear();
        rig.measNum = 3;
        rig.met.newBar(3);
        rig.runClicks(4);
        QCOMPARE(rig.shown, (std::vector<QString> {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                   QStringLiteral("1")}));

        // Closed: the plain click at the page's tempo from the next beat, the bar going on.
        rig.shown.clear();
        const int64_t from = rig.met.nextUnheardFrame();
        rig.met.clearPractice();
        QVERIFY(!rig.met.practiceRun());
        rig.runClicks(3);
        QCOMPARE(rig.shown, (std::vector<QString> {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
        const auto on = rig.onsets(from);
        QCOMPARE(on.size(), size_t(3));
        QCOMPARE(on[0].frame, from);
        QCOMPARE(on[1].frame - on[0].frame, int64_t(kRate / 2));
        QCOMPARE(on[2].value < 0, true); // beat 1 accented again
        rig.met.metOff();
    }

    // A new tempo while running: the next beat stays where it was, the beats after it follow
    // the new tempo exactly from there, the bar goes on, and nothing stops.
    void aNewTempoFromTheNextBeat_data()
    {
        QTest::addColumn<bool>("practising");
        QTest::newRow("plain grid") << false;
        QTest::newRow("practice pattern") << true;
    }
    void aNewTempoFromTheNextBeat()
    {
        QFETCH(bool, practising);
        Rig rig;
        rig.tempo = 120;
        if (practising)
            rig.met.setPractice(practice(4, 1));
        rig.startStop();
        rig.runMs(1600); // past the start mute
        rig.runClicks(2);
        const int64_t next = rig.met.nextUnheardFrame();
        const QString nextBeat = QString::number(rig.met.beatsCount_int);
        rig.shown.clear();
        rig.met.setTempo(130);
        QVERIFY(rig.met.metState_bln && rig.met.clicking());
        QCOMPARE(rig.met.tempo(), qint64(130));
        rig.runClicks(6);
        QCOMPARE(rig.shown.front(), nextBeat);
        const auto on = rig.onsets(next);
        QCOMPARE(on.size(), size_t(6));
        QCOMPARE(on[0].frame, next);
        for (size_t i = 1; i < on.size(); ++i) // within the rounding of the new grid to whole frames
            QVERIFY(std::abs(double(on[i].frame - next) - double(i) * 60.0 * kRate / 130.0) <= 1.0);
        // The accent comes back on beat 1 of the bar that went on.
        for (size_t i = 0; i < on.size(); ++i)
            QCOMPARE(on[i].value < 0, rig.shown[i] == QStringLiteral("1"));
        // Stopped, a tempo is only the page's: nothing starts.
        rig.met.metOff();
        rig.met.setTempo(140);
        QVERIFY(!rig.met.metState_bln && !rig.met.clicking());
    }

    // A song plays from the run's first click across a meter and tempo change and a ramp, every
    // onset where the song's exact time puts it, the counter following its bars, and the run
    // ends with the song.
    void aSongPlaysAndEnds()
    {
        Rig rig;
        rig.tempo = 100;
        rig.stallMs = 30;
        songs::Song song;
        song.parts.resize(2);
        song.parts[0].bars = 2;
        song.parts[0].tempo = 120.0;
        song.parts[1].bars = 2;
        song.parts[1].numerator = 3;
        song.parts[1].tempo = 90.0;
        song.parts[1].tempoEnd = 150.0;
        rig.met.setSong(song);
        QSignalSpy heard(&rig.met, &metronome::Metronome::songBeatHeard);
        rig.startStop();
        QVERIFY(rig.met.songRun());
        std::vector<int64_t> frames;
        for (int64_t b = 0; b < 14; ++b)
            frames.push_back(rig.met.songRun()->beatFrame(b));
        // Changes of the sound, the tempo and the practice pattern do not move a playing song.
        rig.runClicks(3);
        rig.met.setSounds(rig.plain.get(), rig.accent.get());
        rig.met.setTempo(200);
        rig.met.setPractice(practice(4, 2));
        rig.runClicks(11);
        rig.runMs(2000);
        QVERIFY(!rig.met.metState_bln); // ended with the song's last frame
        QCOMPARE(rig.shown, (std::vector<QString> {"1", "2", "3", "4", "1", "2", "3", "4", "1", "2", "3", "1", "2", "3"}));
        const auto on = rig.onsets(0);
        QCOMPARE(on.size(), size_t(14));
        const songs::SongTiming t(song);
        for (size_t i = 0; i < on.size(); ++i)
            QCOMPARE(on[i].frame, frames[i]);
        QCOMPARE(on[13].frame - on[0].frame, std::llround(kRate * t.position(13)));
        QVERIFY(on[8].value < 0 && on[11].value < 0); // the accents of part b's bars
        // The song's own beat numbers, for whoever shows where the song is.
        QCOMPARE(heard.size(), 14);
        for (int i = 0; i < heard.size(); ++i)
            QCOMPARE(heard[i][0].toLongLong(), qint64(i));
    }

    void aSongSetWhilePlayingStartsAtTheNextBeat()
    {
        // Playing from another part (or bar) while the metronome runs: the song's count-in from
        // the next beat on the same grid, then its first beat.
        Rig rig;
        rig.tempo = 100;
        rig.startStop();
        rig.runClicks(2);
        songs::Song song;
        song.parts.resize(1);
        song.parts[0].bars = 1;
        song.parts[0].numerator = 3;
        song.parts[0].tempo = 150.0;
        QSignalSpy heard(&rig.met, &metronome::Metronome::songBeatHeard);
        rig.met.setSong(song, 0, 1);
        const int64_t from = rig.met.songRun()->startFrame();
        rig.runMs(4000);
        QVERIFY(!rig.met.metState_bln);
        QCOMPARE(heard.size(), 6);
        for (int i = 0; i < heard.size(); ++i)
            QCOMPARE(heard[i][0].toLongLong(), qint64(i - 3));
        const auto on = rig.onsets(0);
        QCOMPARE(on.back().frame, from + std::llround(kRate * 60.0 / 150.0 * 5));
    }

    void patternsNoLongerPlayedAreFreed()
    {
        Rig rig;
        rig.tempo = 200;
        PracticeSettings s = practice(4, 1);
        rig.met.setPractice(s);
        rig.startStop();
        for (int i = 0; i < 50; ++i) {
            s.subdivision = 1 + i % 6;
            rig.met.setPractice(s);
            rig.runMs(40);
        }
        QVERIFY2(rig.mixer.patternsKept() <= core::ClickTrack::kMaxRuns + 1,
                 qPrintable(QString::number(rig.mixer.patternsKept())));
        rig.met.metOff();
        rig.runMs(100);
    }
};

QTEST_GUILESS_MAIN(PracticeLiveTest)
#include "tst_practice_live.moc"
