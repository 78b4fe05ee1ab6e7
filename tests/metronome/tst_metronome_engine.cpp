// The metronome engine on a simulated audio clock: bar counting and accents, stop and
// restart, the start mute, clicks on the exact grid whatever the timer's lateness, stops that
// cancel clicks, the halted state, and the icon's pictures.
#include "core/picture.h"
#include "core/resources.h"
#include "simrig.h"

#include <QPainter>
#include <QtTest>

using simrig::Rig;
using simrig::kPerMs;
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
        rig.f.AccFlag_bln = accentOn;
        rig.startStop();
        QVERIFY(rig.f.metState_bln);
        QCOMPARE(Glob::metPeriod_int, 2000);
        rig.runClicks(int(beats.count(QLatin1Char(' ')) + 1));
        QCOMPARE(heardBeats(rig, 0), beats);
    }

    void labelAndIconChangeWhenHeard()
    {
        Rig rig;
        rig.startStop();
        rig.runToHandOver();
        const int64_t due = rig.met.nextPendingFrame();
        QVERIFY(due - rig.clock.now >= 20 * kPerMs);
        QCOMPARE(rig.label.text(), QStringLiteral("1")); // decided, not heard yet
        QCOMPARE(Glob::metFlip_bln, false);
        QCOMPARE(rig.f.beatsCount_int, 2);
        rig.advanceTo(due - 1);
        rig.met.deliverHeard();
        QCOMPARE(Glob::metFlip_bln, false);
        rig.advanceTo(due);
        rig.met.deliverHeard();
        QCOMPARE(Glob::metFlip_bln, true);
        QCOMPARE(rig.met.pendingClicks(), 0);
    }

    void stopAndRestartContinueTheBar_data()
    {
        QTest::addColumn<bool>("withClickPending");
        QTest::newRow("stopped between beats") << false;
        QTest::newRow("stopped with the 3rd click handed over") << true;
    }
    void stopAndRestartContinueTheBar()
    {
        QFETCH(bool, withClickPending);
        Rig rig;
        rig.startStop();
        rig.runClicks(2);
        if (withClickPending) {
            rig.runToHandOver();
            QCOMPARE(rig.met.pendingClicks(), 1);
        }
        const int64_t stopAt = rig.clock.now + 1; // the click heard at this frame came before
        rig.startStop();
        QVERIFY(!rig.f.metState_bln);
        QVERIFY(!rig.beat.isActive());
        QCOMPARE(rig.label.text(), QStringLiteral("2"));
        rig.runMs(3000);
        QVERIFY(rig.onsets(stopAt).empty()); // the cancelled click never sounds
        rig.shown.clear();
        const int64_t restart = rig.clock.now;
        rig.startStop();
        rig.runClicks(3);
        QCOMPARE(heardBeats(rig, restart), QStringLiteral("3P 4P 1A"));
    }

    void numeratorChangeStartsANewBar()
    {
        Rig rig;
        rig.startStop();
        rig.runClicks(2);
        // What the numerator field does on every change: 3/4 from the next click on.
        rig.f.beatsRes_int = 4;
        rig.f.beatsCount_int = 1;
        const int64_t from = rig.clock.now + 1;
        rig.shown.clear();
        rig.runClicks(4);
        QVERIFY(rig.f.metState_bln);
        QCOMPARE(heardBeats(rig, from), QStringLiteral("1A 2P 3P 1A"));
    }

    void tempoZeroDoesNotStart()
    {
        Rig rig;
        Glob::metPeriod_int = 500;
        rig.tempo = 0;
        rig.startStop();
        QVERIFY(!rig.f.metState_bln);
        QVERIFY(!rig.beat.isActive());
        QVERIFY(!rig.vol.isActive());
        QCOMPARE(Glob::metPeriod_int, 500);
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

    // Clicks land on the exact grid of the run whatever the timer does: the handler is called
    // early and late by random amounts, the timer's whole-ms period runs fast.
    void clicksOnTheGrid_data()
    {
        QTest::addColumn<qint64>("tempo");
        QTest::addColumn<int>("seconds");
        QTest::newRow("7") << qint64(7) << 40;
        QTest::newRow("60") << qint64(60) << 20;
        QTest::newRow("120") << qint64(120) << 30;
        QTest::newRow("208") << qint64(208) << 60;
        QTest::newRow("999") << qint64(999) << 10;
    }
    void clicksOnTheGrid()
    {
        QFETCH(qint64, tempo);
        QFETCH(int, seconds);
        Rig rig;
        rig.tempo = tempo;
        rig.earlyMs = 4;
        rig.lateMs = 20;
        rig.rng.seed(uint32_t(tempo));
        rig.advanceTo(12345);
        const int64_t pressed = rig.clock.now;
        rig.startStop();
        const int64_t start = rig.met.runStartFrame();
        QVERIFY(start >= pressed && start <= pressed + (Metronome::kLeadMs + 1) * kPerMs);
        rig.runMs(seconds * 1000.0);
        rig.runToHandOver(); // a click handed over, not heard yet
        const int64_t stopAt = rig.clock.now;
        // What the device already holds at the stop plays out; nothing after it may sound.
        const int64_t renderedAtStop = rig.mixer.framesRendered();
        rig.met.metOff();
        // A click already rendered when the stop came is shown at once (bars of 4 here, so
        // consecutive labels differ).
        if (rig.label.text() != rig.shown.back())
            rig.shown.push_back(rig.label.text());
        rig.runMs(2 * 60000.0 / double(tempo) + 100);

        const auto on = rig.onsets();
        QVERIFY(!on.empty());
        int64_t n = 1;
        while (rig.expectedFrame(n) < start + 1500 * kPerMs)
            ++n;
        for (const auto &o : on) {
            QVERIFY2(std::abs(o.frame - rig.expectedFrame(n)) <= 1,
                     qPrintable(QStringLiteral("click %1 at %2, expected %3").arg(n).arg(o.frame).arg(rig.expectedFrame(n))));
            QCOMPARE(o.value < 0, (n - 1) % 4 == 0); // the accent on beat 1
            QVERIFY(o.frame < renderedAtStop);
            ++n;
        }
        // Every click up to the stop was played: none skipped.
        QVERIFY(rig.expectedFrame(n) >= stopAt);
        QCOMPARE(int64_t(rig.shown.size()), n - 1);
        // Each tick handed its click over a little ahead: never late, never much earlier.
        // (At tempos whose period is shorter than the lead, a tick hands over the click the next
        // tick would reach too late, so the lead lies between kMinLeadMs and a period more.)
        const double least = Glob::metPeriod_int >= Metronome::kLeadMs ? Metronome::kLeadMs : Metronome::kMinLeadMs;
        for (double lead : rig.leads) {
            QVERIFY2(lead >= least - Metronome::kPhaseSlackMs - rig.lateMs - 1.5, qPrintable(QString::number(lead)));
            QVERIFY2(lead <= Metronome::kLeadMs + Metronome::kPhaseSlackMs + rig.earlyMs + 1.5, qPrintable(QString::number(lead)));
        }
        QCOMPARE(Glob::metPeriod_int, qint64(60000 / tempo));
        QCOMPARE(rig.beat.isActive(), false);
    }

    void haltedStateAndItsTwoPressRecovery()
    {
        Rig rig;
        rig.startStop();
        rig.runClicks(2);
        rig.runToHandOver();
        const int64_t haltAt = rig.clock.now;
        rig.met.disableBeatTimer(); // the slider legends' double-click
        QVERIFY(rig.f.metState_bln);
        QVERIFY(rig.met.isHalted());
        rig.runMs(5000);
        QVERIFY(rig.onsets(haltAt).empty());
        rig.startStop(); // takes the stop branch, silently
        QVERIFY(!rig.f.metState_bln);
        rig.runMs(5000);
        QVERIFY(rig.onsets(haltAt).empty());
        rig.shown.clear();
        const int64_t restart = rig.clock.now;
        rig.startStop();
        QVERIFY(rig.f.metState_bln && !rig.met.isHalted());
        rig.runClicks(2);
        QCOMPARE(heardBeats(rig, restart), QStringLiteral("3P 4P"));
    }

    void soundChosenWhileRunningPlaysFromTheNextBeatAtTheRunsVolume()
    {
        Rig rig;
        static QTemporaryDir dir;
        auto other = core::Sound::fromFile(simrig::writeClick(dir.filePath("o.wav"), 8192), &rig.mixer);
        QCOMPARE(other->volume(), 100);
        rig.startStop();
        rig.runClicks(2);
        Glob::metSound_snd = other.get();
        const int64_t from = rig.clock.now + 1;
        rig.runClicks(1);
        QVERIFY(rig.f.metState_bln);
        const auto on = rig.onsets(from);
        QCOMPARE(on.size(), size_t(1));
        QCOMPARE(on[0].value, 0.25f * 0.6f);
        rig.met.metOff();
        Glob::metSound_snd = rig.plain.get();
    }

    void iconPictures()
    {
        Rig rig;
        auto paint = [&rig] {
            QImage img(69, 70, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter g(&img);
            rig.met.paintIcon(g, 69, 70);
            return img;
        };
        auto expected = [](core::Picture *pic, const QColor &bg) {
            QImage img(69, 70, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter g(&img);
            g.fillRect(0, 0, 69, 70, bg);
            pic->draw(g, QRectF(0, 0, pic->width() / 6.0, pic->width() / 6.0));
            return img;
        };
        QVERIFY(Res::metOW() && Res::metOG() && Res::metLG() && Res::metRG());
        const QColor black(0, 0, 0);
        QCOMPARE(paint(), expected(Res::metOW(), black)); // stopped
        rig.startStop();
        QCOMPARE(paint(), expected(Res::metOG(), black)); // first frame of the run
        QVERIFY(!rig.f.aFlag_bln);
        const QColor purple = QColor::fromHsvF(0.8f, 0.5f, 0.75f, 5.0f / 255.0f);
        QCOMPARE(paint(), expected(Res::metLG(), black)); // animated, before any beat
        QCOMPARE(rig.f.bgColor_col, purple);
        rig.runClicks(1);
        QCOMPARE(paint(), expected(Res::metRG(), purple));
        rig.met.toggleAnimation();
        QCOMPARE(paint(), expected(Res::metOG(), purple)); // running, still
        rig.met.toggleAnimation();
        rig.startStop();
        QCOMPARE(paint(), expected(Res::metOW(), purple)); // the purple stays
    }

    // The stopped and still pictures repaint on a change of what they show, never in a loop.
    void iconRepaintsAreCoalesced()
    {
        struct Icon : QWidget
        {
            Metronome *met = nullptr;
            int paints = 0;
            void paintEvent(QPaintEvent *) override
            {
                ++paints;
                QPainter g(this);
                met->paintIcon(g, width(), height());
            }
        };
        Rig rig;
        Icon icon;
        icon.resize(69, 70);
        Metronome met(rig.f, &rig.beat, &rig.vol, &rig.label, &icon);
        met.setClock(&rig.clock);
        icon.met = &met;
        icon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&icon));
        auto settle = [] {
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
        };
        settle();
        const int idle = icon.paints;
        settle();
        QCOMPARE(icon.paints, idle); // stopped: no repaint loop
        met.toggleAnimation();       // an input of the picture changed: one repaint
        settle();
        QCOMPARE(icon.paints, idle + 1);
        met.toggleAnimation();
        Glob::metFlashOn_bln = true;
    }
};

QTEST_MAIN(MetronomeEngineTest)
#include "tst_metronome_engine.moc"
