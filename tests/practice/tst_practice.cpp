// The practice pattern rendered offline: onsets on their exact frames, the right voice and
// level on every beat, the trainer's tempo steps, the gap click, the timer and tap tempo.
#include "logic/audio/mixer.h"
#include "logic/audio/spokencount.h"
#include "logic/practice/practice.h"

#include <QtTest>

#include <cmath>
#include <random>

using core::SampleBuffer;
using namespace metronome;

namespace {

// One-frame impulses, one value per sound, so every rendered frame tells which sound and
// which level played there.
struct Impulses
{
    // Each sound is one stereo frame with its own value, so a nonzero left sample identifies the
    // sound and the gain applied to it.
    SampleBuffer plain {{0.4f, 0.4f}};
    SampleBuffer accented {{0.8f, 0.8f}};
    SampleBuffer countIn {{0.1f, 0.1f}};
    SampleBuffer countInAccent {{0.9f, 0.9f}};
    // The order is plain, accented, count-in and count-in accent. No poly sound or spoken words
    // are set here; the tests that need them add them.
    PracticeSounds sounds() const { return {&plain, &accented, &countIn, &countInAccent}; }
    // Gives the left-channel value the render must produce for a voice. Secondary is the accented
    // sound at 0.75 (0.6). Soft is the plain sound at 0.45 (0.18). Subdivision is the plain sound
    // at 0.3 (0.12). Silent falls through to 0.
    float value(ClickVoice v) const
    {
        switch (v) {
        case ClickVoice::Accent:
            return 0.8f;
        case ClickVoice::Secondary:
            return 0.8f * 0.75f;
        case ClickVoice::Normal:
            return 0.4f;
        case ClickVoice::Soft:
            return 0.4f * 0.45f;
        case ClickVoice::Subdivision:
            return 0.4f * 0.3f;
        case ClickVoice::CountIn:
            return 0.1f;
        case ClickVoice::CountInAccent:
            return 0.9f;
        case ClickVoice::Poly:
            return 0.2f;
        case ClickVoice::Silent:
            break;
        }
        return 0.0f;
    }
};

// Renders [0, frames) in blocks of varying size (the render keeps no state between them).
std::vector<float> render(const PracticeRun &run, int64_t frames, unsigned seed = 1)
{
    // The output is interleaved stereo, two floats per frame, starting at zero because renderAdd
    // adds into it.
    std::vector<float> out(2 * size_t(frames), 0.0f);
    std::mt19937 rng(seed);
    // The block sizes come from a fixed-seed generator, so a run is repeatable. Different seeds
    // cut the same span at different frames, which lets the tests show that the output does not
    // depend on where blocks begin.
    std::uniform_int_distribution<int> block(1, 3000);
    for (int64_t done = 0; done < frames;) {
        const int n = int(std::min<int64_t>(block(rng), frames - done));
        // The destination pointer and the absolute start frame advance together. Each block must
        // continue exactly where the previous one stopped.
        run.renderAdd(out.data() + 2 * done, done, n);
        done += n;
    }
    return out;
}

// Frame -> value of every sounding frame.
std::vector<std::pair<int64_t, float>> sounding(const std::vector<float> &out)
{
    std::vector<std::pair<int64_t, float>> s;
    // Only the left channel is read. Because every impulse is one frame long, each sounding frame
    // stands for one onset, as long as no two onsets share a frame.
    for (size_t i = 0; i < out.size() / 2; ++i) {
        if (out[2 * i] != 0.0f)
            s.emplace_back(int64_t(i), out[2 * i]);
    }
    return s;
}

ClickVoice voiceOf(QChar c)
{
    // These are the letters of the heard column in onsets_data. Any other character, including
    // '-', means Silent.
    switch (c.toLatin1()) {
    case 'A':
        return ClickVoice::Accent;
    case 'S':
        return ClickVoice::Secondary;
    case 'n':
        return ClickVoice::Normal;
    case 's':
        return ClickVoice::Soft;
    default:
        return ClickVoice::Silent;
    }
}

} // namespace

// The checks build PracticeRun objects from PracticeSettings and compare the onset queries against
// grids computed independently in long double, then render with Impulses to confirm the audio
// agrees.
class TestPractice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onsets_data();
    void onsets();
    void trainer_data();
    void trainer();
    void gapAndRandomMute();
    void swing_data();
    void swing();
    void polyrhythm_data();
    void polyrhythm();
    void spokenCount();
    void timer_data();
    void timer();
    void groups_data();
    void groups();
    void tapTempo();
    void rememberedValues();
};

void TestPractice::onsets_data()
{
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QString>("groups");
    // An empty levels string leaves the settings' default levels. A level letter other than A, s
    // or - counts as normal in onsets.
    QTest::addColumn<QString>("levels"); // per beat: A accent, n normal, s soft, - silent; "" default
    QTest::addColumn<bool>("accentFirst");
    QTest::addColumn<int>("subdivision");
    QTest::addColumn<int>("countIn");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("heard"); // one bar as heard: A accent, S secondary, n normal, s soft, - silent

    // At 120 BPM and 48000 Hz, a beat is 60 * 48000 / 120 = 24000 frames.
    QTest::newRow("4/4 plain") << 4 << 4 << ""
                               << "" << true << 1 << 0 << 120.0 << 48000 << "Annn";
    QTest::newRow("4/4 eighths, 1 bar in") << 4 << 4 << ""
                                           << "" << true << 2 << 1 << 97.0 << 44100 << "Annn";
    QTest::newRow("3/4 triplets, 2 bars in") << 3 << 4 << ""
                                             << "" << true << 3 << 2 << 133.0 << 48000 << "Ann";
    // With no groups given, 6/8 defaults to 3+3. The fourth beat, which starts the second group,
    // is heard as secondary.
    QTest::newRow("6/8 as 2x3, sixteenths") << 6 << 8 << ""
                                            << "" << true << 4 << 0 << 208.0 << 96000 << "AnnSnn";
    QTest::newRow("7/8 as 2+2+3, quintuplets") << 7 << 8 << "2+2+3"
                                               << "" << true << 5 << 1 << 111.0 << 44100 << "AnSnSnn";
    // 61.5 BPM gives a beat length in frames that is not whole, so rounding happens at every
    // onset.
    QTest::newRow("7/8 as 3+2+2, sextuplets") << 7 << 8 << "3+2+2"
                                              << "" << true << 6 << 2 << 61.5 << 48000 << "AnnSnSn";
    QTest::newRow("12/8 as 4x3") << 12 << 8 << ""
                                 << "" << true << 1 << 1 << 180.0 << 48000 << "AnnSnnSnnSnn";
    QTest::newRow("5/4 cells cycled") << 5 << 4 << ""
                                      << "As-nA" << true << 2 << 0 << 140.0 << 48000 << "As-nA";
    // With the accent switch off, 4/4 has no accent at all. 6/8 keeps secondary marks at the start
    // of each group, the first beat included.
    QTest::newRow("4/4 accent switch off") << 4 << 4 << ""
                                           << "" << false << 1 << 1 << 90.0 << 48000 << "nnnn";
    QTest::newRow("6/8 accent switch off") << 6 << 8 << ""
                                           << "" << false << 3 << 0 << 90.0 << 48000 << "SnnSnn";
}

void TestPractice::onsets()
{
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(QString, groups);
    QFETCH(QString, levels);
    QFETCH(bool, accentFirst);
    QFETCH(int, subdivision);
    QFETCH(int, countIn);
    QFETCH(double, tempo);
    QFETCH(int, rate);
    QFETCH(QString, heard);

    PracticeSettings s;
    s.tempo = tempo;
    s.numerator = numerator;
    s.denominator = denominator;
    // parseGroups is dereferenced unchecked, so every row's groups must fit its numerator.
    if (!groups.isEmpty())
        s.groups = *parseGroups(groups, numerator);
    for (QChar c : levels) {
        s.levels.push_back(c == 'A'   ? BeatLevel::Accent
                           : c == 's' ? BeatLevel::Soft
                           : c == '-' ? BeatLevel::Silent
                                      : BeatLevel::Normal);
    }
    s.accentFirst = accentFirst;
    s.subdivision = subdivision;
    s.countInBars = countIn;
    // start shifts the whole grid. The first count-in click sounds at frame 1000, not at 0.
    const int64_t start = 1000;
    PracticeRun run(s, rate, start);
    Impulses imp;
    run.setSounds(imp.sounds());

    // The count-in bars plus three played bars, so the levels pattern repeats more than once.
    const int bars = countIn + 3;
    const int64_t beats = int64_t(bars) * numerator;
    // Every onset on its grid: start + round((n + k/d) * 60 * rate / tempo), in long double.
    std::vector<std::pair<int64_t, float>> expected;
    for (int64_t b = 0; b < beats; ++b) {
        for (int k = 0; k < subdivision; ++k) {
            const int64_t i = b * subdivision + k;
            // For example, with 4/4 at 120 BPM and 48000 Hz, beat 1 subdivision 0 lies at 1000 + 1
            // * 24000 = 25000. The tolerance of half a frame allows only rounding to the nearest
            // frame.
            const long double exact = start + (b + (long double)k / subdivision) * 60.0L * rate / tempo;
            const Onset o = run.onset(i);
            QVERIFY2(std::abs(o.frame - (long double)exact) <= 0.5L + 1e-6L,
                     qPrintable(QStringLiteral("onset %1 at %2, grid %3").arg(i).arg(o.frame).arg(double(exact))));
            QCOMPARE(o.beat, b);
            QCOMPARE(o.sub, k);
            // beatInBar counts from 1, and during the count-in too.
            QCOMPARE(o.beatInBar, int(b % numerator) + 1);
            ClickVoice want = ClickVoice::Silent;
            // In count-in bars only the beats sound: the first beat of each bar as CountInAccent,
            // the others as CountIn, and subdivisions are silent. After the count-in, subdivisions
            // use the Subdivision voice, and beats follow the heard pattern cycled by bar.
            if (b < int64_t(countIn) * numerator)
                want = k != 0               ? ClickVoice::Silent
                       : b % numerator == 0 ? ClickVoice::CountInAccent
                                            : ClickVoice::CountIn;
            else
                want = k != 0 ? ClickVoice::Subdivision : voiceOf(heard[int(b % numerator)]);
            QCOMPARE(int(o.voice), int(want));
            // The onset's own frame maps back to i and the next frame to i + 1, which requires
            // every onset, silent ones included, to lie on a frame of its own.
            QCOMPARE(run.firstOnsetAtOrAfter(o.frame), i);
            QCOMPARE(run.firstOnsetAtOrAfter(o.frame + 1), i + 1);
            if (want != ClickVoice::Silent)
                expected.emplace_back(o.frame, imp.value(want));
        }
    }
    // Bar 0 is the first bar after the count-in, so count-in bars have negative numbers.
    QCOMPARE(run.barFrame(0), run.beatFrame(int64_t(countIn) * numerator));
    // The render: exactly those frames, at those levels, whatever the block sizes.
    const int64_t end = run.beatFrame(beats);
    const std::vector<float> out = render(run, end);
    const auto got = sounding(out);
    QCOMPARE(got.size(), expected.size());
    for (size_t j = 0; j < got.size(); ++j) {
        QCOMPARE(got[j].first, expected[j].first);
        QCOMPARE(got[j].second, expected[j].second);
    }
    // Another seed gives other block boundaries but must give identical samples.
    QCOMPARE(render(run, end, 99), out);
}

void TestPractice::trainer_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("every");
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("countIn");
    QTest::addColumn<int>("subdivision");

    QTest::newRow("100 to 140 by 4 every 4 bars") << 100.0 << 140.0 << 4 << 4 << false << false << 1 << 4;
    // The step does not divide the range: 180, 173, 166, 159 and 152 are followed by 150, clamped
    // at the target.
    QTest::newRow("down 180 to 150 by 7 every bar") << 180.0 << 150.0 << 7 << 1 << false << false << 0 << 3;
    QTest::newRow("looping ramp") << 60.0 << 72.0 << 5 << 2 << false << true << 2 << 2;
    QTest::newRow("every 10 seconds") << 90.0 << 110.0 << 5 << 10 << true << false << 1 << 1;
    QTest::newRow("every 7 seconds, looping") << 121.0 << 133.0 << 3 << 7 << true << true << 0 << 6;
}

void TestPractice::trainer()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, step);
    QFETCH(int, every);
    QFETCH(bool, seconds);
    QFETCH(bool, loop);
    QFETCH(int, countIn);
    QFETCH(int, subdivision);

    PracticeSettings s;
    s.tempo = from;
    // The meter is 3/4, so a bar is 3 beats in the model below.
    s.numerator = 3;
    s.subdivision = subdivision;
    s.countInBars = countIn;
    s.trainer = true;
    s.trainerTarget = to;
    s.trainerStep = step;
    s.trainerEvery = every;
    s.trainerUnit = seconds ? TrainerUnit::Seconds : TrainerUnit::Bars;
    s.trainerLoop = loop;
    const int rate = 44100;
    PracticeRun run(s, rate, 0);

    // The tempo of every beat by walking the bars and the seconds, independently of the run.
    const int64_t countInBeats = int64_t(countIn) * 3;
    // The model keeps its own exact position and tempo and never reads them back from the run, so
    // an error in the run cannot hide itself.
    long double pos = 0; // exact frames of the current beat
    double tempo = from;
    int64_t segBeats = 0; // beats played at this tempo
    long double segTime = 0; // seconds at this tempo
    const int64_t beats = 600;
    for (int64_t b = 0; b < beats; ++b) {
        if (b >= countInBeats) {
            // The count-in neither advances nor changes the tempo. A change is only tested at a
            // beat, so with seconds the tempo changes on the first beat once the time has reached
            // every. The 1e-9 absorbs rounding in the summed seconds.
            const bool change = seconds ? segTime >= every - 1e-9L : segBeats == int64_t(every) * 3;
            if (change) {
                const double dir = to > from ? 1 : -1;
                // At the target, a looping ramp starts again from the first tempo; otherwise it
                // stays at the target.
                if (tempo == to)
                    tempo = loop ? from : to;
                else
                    tempo = dir > 0 ? std::min(to, tempo + step) : std::max(to, tempo - step);
                segBeats = 0;
                segTime = 0;
            }
        }
        QCOMPARE(run.tempoAt(b), tempo);
        for (int k = 0; k < subdivision; ++k) {
            // Subdivisions divide their beat evenly at that beat's tempo. The tolerance here is
            // one whole frame.
            const long double exact = pos + (long double)k / subdivision * 60.0L * rate / tempo;
            const int64_t f = run.onsetFrame(b * subdivision + k);
            QVERIFY2(std::abs(f - exact) <= 1.0L,
                     qPrintable(QStringLiteral("beat %1.%2 at %3, exact %4").arg(b).arg(k).arg(f).arg(double(exact))));
        }
        // The position moves by one beat at the tempo just used, so a tempo change affects only
        // the beats after it.
        pos += 60.0L * rate / tempo;
        if (b >= countInBeats) {
            ++segBeats;
            segTime += 60.0L / tempo;
        }
    }
    // Random access agrees with the onsets, and a render is the same in any blocks.
    for (int64_t f = 0; f < run.beatFrame(beats); f += 997) {
        const int64_t i = run.firstOnsetAtOrAfter(f);
        QVERIFY(run.onsetFrame(i) >= f);
        QVERIFY(i == 0 || run.onsetFrame(i - 1) < f);
    }
    Impulses imp;
    run.setSounds(imp.sounds());
    const int64_t end = run.beatFrame(beats);
    QCOMPARE(render(run, end, 5), render(run, end, 6));
    // Count-in beats sound only their beat click. For 100 to 140 with eighth-note quarters, that
    // is 600 * 4 - 3 * 3 = 2391 sounding frames.
    QCOMPARE(int64_t(sounding(render(run, end)).size()), beats * subdivision - countInBeats * (subdivision - 1));
}

void TestPractice::gapAndRandomMute()
{
    PracticeSettings s;
    s.numerator = 4;
    s.subdivision = 2;
    s.countInBars = 1;
    s.gap = true;
    s.gapPlayBars = 2;
    s.gapMuteBars = 1;
    // The start argument is omitted; bar and frame queries below come from the run itself.
    PracticeRun run(s, 48000);
    Impulses imp;
    run.setSounds(imp.sounds());
    const int bars = 9;
    const std::vector<float> out = render(run, run.barFrame(bars));
    for (int bar = -1; bar < bars; ++bar) {
        // Bar -1 is the count-in and is never muted. With 2 bars played and 1 muted, bars 2, 5 and
        // 8 are silent.
        const bool muted = bar >= 0 && bar % 3 == 2;
        int64_t heard = 0;
        for (int64_t f = run.barFrame(bar); f < run.barFrame(bar + 1); ++f)
            heard += out[2 * size_t(f)] != 0.0f;
        // A count-in bar sounds its 4 beats only; a played bar sounds 4 beats with 2 subdivisions
        // each, 8 in all.
        QCOMPARE(heard, muted ? 0 : bar < 0 ? 4 : 8);
        // The counter goes on through the gap: the onsets are there, marked muted.
        const Onset o = run.onset(run.firstOnsetAtOrAfter(run.barFrame(bar)));
        QCOMPARE(o.bar, int64_t(bar));
        QCOMPARE(o.muted, muted);
        // A muted bar keeps its pattern voice. Only the muted flag silences it.
        QCOMPARE(int(o.pattern), int(bar < 0 ? ClickVoice::CountInAccent : ClickVoice::Accent));
    }

    // Random mute: about the share asked for, whole beats, the same for the same seed.
    s.gap = false;
    s.countInBars = 0;
    s.randomMutePercent = 30;
    s.randomSeed = 7;
    PracticeRun a(s, 48000);
    a.setSounds(imp.sounds());
    const int beats = 2000;
    int muted = 0;
    // Onsets 2b and 2b + 1 are the two halves of beat b, so they must share their mute state.
    for (int b = 0; b < beats; ++b) {
        const Onset beat = a.onset(2 * b);
        QCOMPARE(a.onset(2 * b + 1).muted, beat.muted);
        muted += beat.muted;
    }
    // 30 % of 2000 beats is 600; the count must fall strictly between 500 and 700.
    QVERIFY2(muted > beats * 25 / 100 && muted < beats * 35 / 100, qPrintable(QString::number(muted)));
    const int64_t end = a.beatFrame(200);
    const auto heard = sounding(render(a, end));
    int64_t expectedHeard = 0;
    // 200 beats with 2 subdivisions each give 400 onsets. Only the unmuted ones may sound.
    for (int i = 0; i < 400; ++i)
        expectedHeard += !a.onset(i).muted;
    QCOMPARE(int64_t(heard.size()), expectedHeard);
    // A copy of the run renders the same samples, so the mute choices come from the settings and
    // seed, not from anything the render changes.
    QCOMPARE(render(PracticeRun(a), end), render(a, end));
    s.randomSeed = 8;
    PracticeRun b(s, 48000);
    b.setSounds(imp.sounds());
    QVERIFY(render(b, end) != render(a, end));
}

void TestPractice::swing_data()
{
    QTest::addColumn<int>("subdivision");
    QTest::addColumn<int>("swing");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<QList<double>>("fractions"); // where each subdivision falls in its beat
    QTest::newRow("eighths straight") << 2 << 50 << 120.0 << QList<double> {0.0, 0.5};
    QTest::newRow("eighths at 60 %") << 2 << 60 << 120.0 << QList<double> {0.0, 0.6};
    QTest::newRow("eighths at 67 %, 133 BPM") << 2 << 67 << 133.0 << QList<double> {0.0, 0.67};
    QTest::newRow("eighths at 75 %") << 2 << 75 << 97.0 << QList<double> {0.0, 0.75};
    // Sixteenths swing within each half beat: at 60 %, the second sixteenth falls at 0.5 * 0.6 =
    // 0.3 and the fourth at 0.5 + 0.3 = 0.8.
    QTest::newRow("sixteenths at 60 %") << 4 << 60 << 120.0 << QList<double> {0.0, 0.3, 0.5, 0.8};
    QTest::newRow("sixteenths at 75 %, 133 BPM") << 4 << 75 << 133.0 << QList<double> {0.0, 0.375, 0.5, 0.875};
    // Three subdivisions stay even whatever the swing percent.
    QTest::newRow("triplets do not swing") << 3 << 70 << 120.0 << QList<double> {0.0, 1.0 / 3, 2.0 / 3};
}

void TestPractice::swing()
{
    QFETCH(int, subdivision);
    QFETCH(int, swing);
    QFETCH(double, tempo);
    QFETCH(QList<double>, fractions);
    PracticeSettings s;
    s.tempo = tempo;
    s.subdivision = subdivision;
    s.swingPercent = swing;
    const int64_t start = 777;
    PracticeRun run(s, 48000, start);
    Impulses imp;
    run.setSounds(imp.sounds());
    std::vector<int64_t> expected;
    for (int64_t b = 0; b < 16; ++b) {
        for (int k = 0; k < subdivision; ++k) {
            // The expected position is the beat plus the row's fraction of a beat, rounded to the
            // nearest frame like the straight grid.
            const long double exact = start + (b + (long double)fractions[k]) * 60.0L * 48000 / tempo;
            const int64_t frame = run.onsetFrame(b * subdivision + k);
            QVERIFY2(std::abs(frame - exact) <= 0.5L + 1e-6L, qPrintable(QString::number(frame)));
            expected.push_back(frame);
        }
    }
    const auto got = sounding(render(run, run.beatFrame(16)));
    QCOMPARE(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        QCOMPARE(got[i].first, expected[i]);
}

void TestPractice::polyrhythm_data()
{
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("k");
    // Each meter is paired with every poly count from kMinPoly to kMaxPoly inclusive.
    for (const auto &[n, d] : {std::pair {3, 4}, std::pair {4, 4}, std::pair {7, 8}})
        for (int k = kMinPoly; k <= kMaxPoly; ++k)
            QTest::addRow("%d against %d/%d", k, n, d) << n << d << k;
}

void TestPractice::polyrhythm()
{
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, k);
    // A trainer changes the tempo every bar: each bar has its own length, and click j of bar m
    // lies at start + round(P(m) + j * (P(m + 1) - P(m)) / K), P from the exact tempos.
    PracticeSettings s;
    // The trainer adds 13 BPM per bar. The six bars checked run at 97, 110, 123, 136, 149 and 162,
    // under the 190 target.
    s.tempo = 97.0;
    s.numerator = numerator;
    s.denominator = denominator;
    s.countInBars = 1;
    s.trainer = true;
    s.trainerTarget = 190.0;
    s.trainerStep = 13;
    s.trainerEvery = 1;
    s.polyK = k;
    const int64_t start = 4321;
    const int rate = 44100;
    PracticeRun run(s, rate, start);
    core::SampleBuffer poly {{0.25f, 0.25f}};
    // Only the fifth sound, the poly sound, is set, so the main clicks render nothing and every
    // sounding frame is a poly click.
    run.setSounds({nullptr, nullptr, nullptr, nullptr, &poly}); // the second voice alone
    QCOMPARE(run.polyClicks(), k);
    const int bars = 6;
    std::vector<int64_t> expected;
    // The count-in bar runs at the starting tempo. For 4/4 at 44100 Hz, the first poly bar begins
    // 4 * 60 * 44100 / 97, about 109113.4 frames, after start.
    long double barStart = (long double)numerator * 60.0L * rate / 97.0L; // after the count-in
    for (int m = 0; m < bars; ++m) {
        const long double tempo = std::min(97.0L + 13.0L * m, 190.0L);
        const long double length = (long double)numerator * 60.0L * rate / tempo;
        for (int j = 0; j < k; ++j) {
            const long double exact = start + barStart + j * length / k;
            const int64_t frame = run.polyFrame(m, j);
            QVERIFY2(
                std::abs(frame - exact) <= 0.5L + 1e-6L,
                qPrintable(
                    QStringLiteral("bar %1 click %2 at %3, exactly %4").arg(m).arg(j).arg(frame).arg(double(exact))));
            expected.push_back(frame);
        }
        barStart += length;
    }
    const auto got = sounding(render(run, run.barFrame(bars)));
    QCOMPARE(got.size(), expected.size()); // nothing during the count-in
    for (size_t i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].first, expected[i]);
        // 0.25 * 0.8 = 0.2, the value Impulses gives for the Poly voice.
        QCOMPARE(got[i].second, 0.25f * 0.8f); // its own volume (80 %) of the run's
    }
}

void TestPractice::spokenCount()
{
    // Words that say who they are: number n is 0.1 * n, the syllables e, and, a 0.05, 0.06, 0.07.
    std::vector<core::SampleBuffer> words;
    // Words 0 to 3 are the numbers 1 to 4, and words 4 to 6 are the syllables, so word 3 + sub is
    // the syllable for subdivision sub.
    for (float v : {0.1f, 0.2f, 0.3f, 0.4f, 0.05f, 0.06f, 0.07f})
        words.push_back(core::SampleBuffer {{v, v}});
    PracticeSettings s;
    s.tempo = 133.0;
    s.subdivision = 4;
    s.countInBars = 1;
    s.spokenCount = 1;
    const QStringList said = core::countWords(4, 4, QStringLiteral("en"));
    // For 4/4 with four subdivisions in English, the list holds the four numbers and then the
    // three syllables, in the order the buffers above are built.
    QCOMPARE(said, (QStringList {"1", "2", "3", "4", "e", "and", "a"}));
    // Another language gives numbers only, without syllables.
    QVERIFY(core::countWords(4, 4, QStringLiteral("fr")).size() == 4); // the syllables are English only
    for (int every : {1, 2}) {
        s.spokenCount = every;
        const int64_t start = 99;
        PracticeRun run(s, 48000, start);
        Impulses imp;
        PracticeSounds sounds = imp.sounds();
        for (const auto &w : words)
            sounds.words.push_back(&w);
        run.setSounds(sounds);
        const std::vector<float> out = render(run, run.barFrame(2));
        // Two bars of 4 beats with 4 subdivisions each: the count-in bar, then the first played
        // bar.
        for (int64_t i = 0; i < 2 * 4 * 4; ++i) {
            const Onset o = run.onset(i);
            float want = imp.value(o.voice); // a click
            if (o.beat < 4) // the count-in: its numbers on the beats, nothing between
                want = o.sub == 0 ? 0.1f * float(o.beatInBar) : 0.0f;
            else if (every == 2) // every beat's number and syllable, at its level's gain
                want = (o.sub == 0 ? 0.1f * float(o.beatInBar) : 0.04f + 0.01f * float(o.sub)) * voiceGain(o.voice);
            QVERIFY2(std::abs(out[2 * size_t(o.frame)] - want) < 1e-6f,
                     qPrintable(QStringLiteral("every %1, onset %2: %3, not %4")
                                    .arg(every)
                                    .arg(i)
                                    .arg(out[2 * size_t(o.frame)])
                                    .arg(want)));
        }
    }
}

void TestPractice::timer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<int64_t>("stop");
    // 120 BPM at 1000 Hz: a beat is 500 frames; one bar of count-in (2000 frames) first.
    QTest::newRow("after 3 bars") << int(StopMode::AfterBars) << 3 << int64_t(2000 + 3 * 2000);
    QTest::newRow("after 1 minute") << int(StopMode::AfterMinutes) << 1 << int64_t(2000 + 60000);
    // kNever is what stopFrame reports when the run has no end.
    QTest::newRow("never") << int(StopMode::Never) << 0 << PracticeRun::kNever;
}

void TestPractice::timer()
{
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(int64_t, stop);
    PracticeSettings s;
    s.countInBars = 1;
    s.stopMode = StopMode(mode);
    s.stopBars = count;
    s.stopMinutes = count;
    PracticeRun run(s, 1000);
    QCOMPARE(run.stopFrame(), stop);
    Impulses imp;
    run.setSounds(imp.sounds());
    // The count-in plus 62 seconds reaches past every finite stop in the rows.
    const int64_t span = 2000 + 62000;
    const auto heard = sounding(render(run, span));
    QVERIFY(!heard.empty());
    QVERIFY(heard.back().first < stop);
    // This is the number of 500-frame beats that start before the earlier of the span and the
    // stop, rounded up. After 3 bars, the stop at 8000 leaves frames 0 to 7500, which is 16
    // clicks; with no stop, 64000 / 500 gives 128.
    QCOMPARE(int64_t(heard.size()), std::min(span, stop) / 500 + (std::min(span, stop) % 500 != 0));
}

void TestPractice::groups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("numerator");
    // A refused text is compared as an empty string, so each valid row must print back in its
    // normalised form.
    QTest::addColumn<QString>("parsed"); // "" when refused

    QTest::newRow("7 as 2+2+3") << "2+2+3" << 7 << "2+2+3";
    // Spaces around the numbers and the plus signs are accepted, and the parts print back without
    // them.
    QTest::newRow("5 as 3+2, spaces") << " 3 + 2 " << 5 << "3+2";
    QTest::newRow("one group") << "9" << 9 << "9";
    QTest::newRow("short of the bar") << "2+2" << 7 << "";
    QTest::newRow("past the bar") << "4+4" << 7 << "";
    QTest::newRow("zero part") << "0+7" << 7 << "";
    QTest::newRow("negative part") << "8+-1" << 7 << "";
    QTest::newRow("empty part") << "3++4" << 7 << "";
    QTest::newRow("not a number") << "two+five" << 7 << "";
    QTest::newRow("empty") << "" << 7 << "";
}

void TestPractice::groups()
{
    QFETCH(QString, text);
    QFETCH(int, numerator);
    QFETCH(QString, parsed);
    const auto g = parseGroups(text, numerator);
    QCOMPARE(g ? groupsText(*g) : QString(), parsed);

    // The meters' defaults.
    QCOMPARE(groupsText(defaultGroups(6, 8)), QStringLiteral("3+3"));
    QCOMPARE(groupsText(defaultGroups(9, 8)), QStringLiteral("3+3+3"));
    QCOMPARE(groupsText(defaultGroups(12, 8)), QStringLiteral("3+3+3+3"));
    QCOMPARE(groupsText(defaultGroups(5, 8)), QStringLiteral("2+3"));
    QCOMPARE(groupsText(defaultGroups(7, 8)), QStringLiteral("2+2+3"));
    QCOMPARE(groupsText(defaultGroups(6, 4)), QStringLiteral("6"));
    QCOMPARE(groupsText(defaultGroups(3, 8)), QStringLiteral("3"));
    // Groups that no longer fit the numerator give way to the default.
    PracticeSettings s;
    s.numerator = 9;
    s.denominator = 8;
    s.groups = {2, 2, 3};
    // The stored 2+2+3 sums to 7, not 9, so the default for 9/8 is used instead.
    QCOMPARE(groupsText(effectiveGroups(s)), QStringLiteral("3+3+3"));
}

void TestPractice::tapTempo()
{
    TapTempo tap;
    // A single tap has no interval, so no tempo yet.
    QVERIFY(!tap.tap(10000));
    QCOMPARE(*tap.tap(10500), 120.0);
    QCOMPARE(*tap.tap(11000), 120.0);
    // The mean of the last taps: intervals 500, 500, 400 -> 466.67 ms.
    QCOMPARE(*tap.tap(11400), 60000.0 / (1400.0 / 3));
    // Up to 8 taps: the oldest drop out.
    qint64 t = 11400;
    for (int i = 0; i < 10; ++i)
        tap.tap(t += 600);
    // Ten taps 600 ms apart fill the window, so only 600 ms intervals remain and the next tempo is
    // exactly 100.
    QCOMPARE(tap.taps(), TapTempo::kMaxTaps);
    QCOMPARE(*tap.tap(t += 600), 100.0);
    // After 2 s without a tap, a new count.
    QVERIFY(!tap.tap(t += 2001));
    QCOMPARE(tap.taps(), 1);
    QCOMPARE(*tap.tap(t += 2000), 30.0);
}

void TestPractice::rememberedValues()
{
    PracticeSettings s;
    s.numerator = 7;
    s.levels = {BeatLevel::Accent, BeatLevel::Soft, BeatLevel::Silent, BeatLevel::Normal};
    s.subdivision = 5;
    s.groups = {3, 2, 2};
    s.countInBars = 2;
    s.trainer = true;
    s.trainerTarget = 150;
    s.trainerStep = 3;
    s.trainerEvery = 20;
    s.trainerUnit = TrainerUnit::Seconds;
    s.trainerLoop = true;
    s.gap = true;
    s.gapPlayBars = 3;
    s.gapMuteBars = 1;
    s.randomMutePercent = 25;
    s.stopMode = StopMode::AfterBars;
    s.stopBars = 64;
    s.exportRate = 96000;
    s.exportBits = 24;
    // The seed is above the signed 32-bit range and must survive the round trip through text
    // unchanged.
    s.randomSeed = 4000000000u;
    s.swingPercent = 62;
    s.polyK = 5;
    s.polySound = QStringLiteral("Clap");
    s.polyVolume = 40;
    s.polyPan = -30;
    PracticeSettings back;
    back.numerator = 7;
    // The values are written out as a map of texts, applied to fresh settings, and written out
    // again. Every setting above must come back the same.
    applyPracticeValues(back, practiceValues(s));
    QCOMPARE(practiceValues(back), practiceValues(s));

    // Values that do not fit leave the settings as they were.
    std::map<QString, QString> bad = practiceValues(s);
    for (auto &[key, value] : bad)
        value = key == QLatin1String("levels") ? QStringLiteral("AnX") : QStringLiteral("9999999");
    bad[QStringLiteral("groups")] = QStringLiteral("4+4");
    bad[QStringLiteral("exportRate")] = QStringLiteral("22050");
    bad[QStringLiteral("seed")] = QStringLiteral("-1");
    bad[QStringLiteral("poly")] = QStringLiteral("1");
    // These settings are the defaults with numerator 7. Their map before the bad values are
    // applied is the reference for the comparison.
    PracticeSettings untouched;
    untouched.numerator = 7;
    const auto before = practiceValues(untouched);
    applyPracticeValues(untouched, bad);
    // After the bad map is applied, every value reads the same as before.
    QCOMPARE(practiceValues(untouched), before);
}

QTEST_GUILESS_MAIN(TestPractice)
#include "tst_practice.moc"
