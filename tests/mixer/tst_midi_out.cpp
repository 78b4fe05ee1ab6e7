// MIDI in and out and the JACK transport's position from the click track: clock frames at their exact times rounded
// once (over 2000 clocks, at tempos with exact and inexact periods), Start with its Song Position Pointer after the
// count-in, Stop where the track stops, the clock's length of a beat from its note value, and a note for every click
// that sounds; the events of a span never depend on how it was cut; bar, beat and tick computed from the frame.
#include "logic/audio/clicktrack.h"
#include "logic/audio/midiin.h"
#include "logic/audio/midiout.h"
#include "logic/audio/mixer.h"
#include "logic/audio/transport.h"
#include "logic/practice/practice.h"
#include "logic/songs/songrun.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using core::ClickTrack;
using core::MidiEvent;

namespace {

// Every event of [first, first + frames), in cycles of `cycle` frames.
std::vector<MidiEvent> collect(const ClickTrack &track, int rate, int64_t first, int64_t frames, int cycle,
                               const core::MidiOptions &o = {})
{
    std::vector<MidiEvent> all;
    std::array<MidiEvent, core::kMaxMidiEvents> out;
    for (int64_t at = first; at < first + frames; at += cycle) {
        const int n = core::midiEvents(track, rate, at, int(std::min<int64_t>(cycle, first + frames - at)), o, out);
        all.insert(all.end(), out.begin(), out.begin() + n);
    }
    return all;
}

std::vector<int64_t> framesOf(const std::vector<MidiEvent> &events, uint8_t status)
{
    std::vector<int64_t> frames;
    for (const MidiEvent &e : events) {
        if ((e.bytes[0] == status) || (status < 0xF0 && (e.bytes[0] & 0xF0) == status))
            frames.push_back(e.frame);
    }
    return frames;
}

core::SampleBuffer kSound {{0.5f, 0.5f}};

} // namespace

class TestMidiOut : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clockOnExactFrames_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("tempo");
        QTest::addColumn<double>("quarters");
        QTest::addColumn<int>("cycle");
        QTest::newRow("90 BPM, 48 kHz") << 48000 << 90.0 << 1.0 << 256;
        QTest::newRow("133 BPM, 48 kHz") << 48000 << 133.0 << 1.0 << 256;
        QTest::newRow("133 BPM, 44.1 kHz, cycles of 1000") << 44100 << 133.0 << 1.0 << 1000;
        QTest::newRow("208 BPM, 96 kHz") << 96000 << 208.0 << 1.0 << 64;
        QTest::newRow("eighth-note clicks at 133") << 48000 << 133.0 << 0.5 << 256;
        QTest::newRow("half-note clicks at 90") << 48000 << 90.0 << 2.0 << 512;
    }
    void clockOnExactFrames()
    {
        QFETCH(int, rate);
        QFETCH(double, tempo);
        QFETCH(double, quarters);
        QFETCH(int, cycle);
        core::ClickRun run;
        run.startFrame = 1234;
        run.tempo = tempo;
        run.sampleRate = rate;
        run.quarters = quarters;
        run.plain = run.accented = &kSound;
        const ClickTrack track(run);
        const long double perClock = 60.0L * rate / tempo / (24.0L * quarters);
        const long double firstClick = 60.0L * rate / tempo;
        const int64_t span = int64_t(std::ceil(double(firstClick + 2001 * perClock)));
        const std::vector<MidiEvent> events = collect(track, rate, 0, span, cycle);
        const std::vector<int64_t> clocks = framesOf(events, 0xF8);
        QVERIFY(clocks.size() >= 2000);
        // Clock k (k = 0 on click 1): the run's start plus its exact time, rounded once.
        for (size_t k = 0; k < 2000; ++k)
            QCOMPARE(clocks[k], run.startFrame + std::llroundl(firstClick + (long double)k * perClock));
        // Start once, on click 1, after the Song Position Pointer 0; nothing else but clocks.
        QCOMPARE(framesOf(events, 0xFA), std::vector<int64_t> {track.click(1).frame});
        QCOMPARE(framesOf(events, 0xF2), std::vector<int64_t> {track.click(1).frame});
        QCOMPARE(events.front().bytes[0], uint8_t(0xF2));
        QCOMPARE(events[1].bytes[0], uint8_t(0xFA));
        QCOMPARE(events[2].bytes[0], uint8_t(0xF8));
        QCOMPARE(events.size(), clocks.size() + 2);
        // However the span is cut, the same events.
        QCOMPARE(framesOf(collect(track, rate, 0, span, 8191), 0xF8), clocks);
    }

    // A stop: Stop on its frame, no clock at or after it; a tempo change from a beat on: the clock
    // follows from that beat's frame.
    void stopAndTempoChange()
    {
        core::ClickRun run;
        run.tempo = 120.0; // 24000 frames a beat, 1000 a clock
        run.plain = run.accented = &kSound;
        ClickTrack track(run);
        core::ClickRun faster = run;
        faster.fromClick = 3;
        faster.tempo = 150.0; // from click 3 (frame 72000): 19200 a beat, 800 a clock
        faster.startFrame = 72000 - 3 * 19200;
        track.change(faster);
        track.stopAt(72000 + 19200 * 2 + 100);
        const std::vector<MidiEvent> events = collect(track, 48000, 0, 200000, 256);
        const std::vector<int64_t> clocks = framesOf(events, 0xF8);
        QCOMPARE(clocks.size(), size_t(24 + 24 + 24 + 24 + 1)); // clicks 1, 2 at 120; 3, 4 at 150; one of 5
        QCOMPARE(clocks[1] - clocks[0], int64_t(1000));
        QCOMPARE(clocks[48], int64_t(72000));
        QCOMPARE(clocks[49] - clocks[48], int64_t(800));
        QCOMPARE(framesOf(events, 0xFC), std::vector<int64_t> {track.stopFrame()});
        QVERIFY(clocks.back() < track.stopFrame());
        QCOMPARE(events.back().bytes[0], uint8_t(0xFC));
    }

    // Taken up mid-way (a located transport): the position of the next clock on a sixteenth,
    // then Continue, then that clock; once.
    void takenUpMidWay()
    {
        core::ClickRun run;
        run.tempo = 120.0; // 1000 frames a clock, click 1 (sixteenth 0) at 24000
        run.plain = run.accented = &kSound;
        const ClickTrack track(run);
        core::MidiOptions o;
        o.announceFrom = 24000 * 3 + 2500; // two and a half clocks into click 3
        std::array<MidiEvent, core::kMaxMidiEvents> out;
        const int n = core::midiEvents(track, 48000, 24000 * 3 + 2048, 8192, o, out);
        std::vector<MidiEvent> events(out.begin(), out.begin() + n);
        const auto spp =
            std::find_if(events.begin(), events.end(), [](const MidiEvent &e) { return e.bytes[0] == 0xF2; });
        QVERIFY(spp != events.end());
        QCOMPARE(spp->frame, int64_t(24000 * 3 + 6000)); // the next sixteenth: clock 6 of click 3
        QCOMPARE(spp->bytes[1] | (spp->bytes[2] << 7), 2 * 4 + 1); // two beats and one sixteenth in
        QCOMPARE((spp + 1)->bytes[0], uint8_t(0xFB));
        QCOMPARE((spp + 2)->bytes[0], uint8_t(0xF8));
        QCOMPARE((spp + 2)->frame, spp->frame);
        QCOMPARE(std::count_if(events.begin(), events.end(), [](const MidiEvent &e) { return e.bytes[0] == 0xFB; }), 1);
    }

    // A practice pattern with a count-in: clocks through the count-in, Start on the first bar.
    // Notes: the accent, the beats and the subdivisions, each on its click and off 20 ms later.
    void practiceCountInAndNotes()
    {
        metronome::PracticeSettings s;
        s.tempo = 120.0;
        s.numerator = 3;
        s.subdivision = 2;
        s.countInBars = 1;
        metronome::PracticeRun pattern(s, 48000, 0);
        metronome::PracticeSounds sounds {&kSound, &kSound, &kSound, &kSound};
        pattern.setSounds(sounds);
        core::ClickRun run;
        run.pattern = &pattern;
        const ClickTrack track(run);
        core::MidiOptions o;
        o.notes = true;
        const std::vector<MidiEvent> events = collect(track, 48000, 0, pattern.barFrame(2), 128, o);
        QCOMPARE(framesOf(events, 0xFA), std::vector<int64_t> {pattern.barFrame(0)});
        QCOMPARE(framesOf(events, 0xF8).front(), int64_t(0));
        QCOMPARE(framesOf(events, 0xF8).size(), size_t(24 * 9));
        std::vector<int64_t> on, accents, subs;
        for (const MidiEvent &e : events) {
            if (e.bytes[0] != 0x99)
                continue;
            on.push_back(e.frame);
            if (e.bytes[1] == o.accent.note)
                accents.push_back(e.frame);
            if (e.bytes[1] == o.sub.note)
                subs.push_back(e.frame);
        }
        // 3 count-in beats, then 2 bars of 3 beats with one subdivision each.
        QCOMPARE(on.size(), size_t(3 + 12));
        QCOMPARE(subs.size(), size_t(6));
        QCOMPARE(subs.front(), pattern.onsetFrame(int64_t(3) * 2 + 1));
        QVERIFY(accents.size() >= 2 && accents.back() == pattern.barFrame(1));
        const std::vector<int64_t> off = framesOf(events, 0x80);
        QCOMPARE(off.front(), on.front() + 960);
    }

    // A song in 6/8 counting quarter notes: 12 clocks an eighth-note beat; Stop at the song's end.
    void songBeatsOfTheirNoteValue()
    {
        songs::Song song;
        songs::Part a;
        a.bars = 1;
        a.numerator = 6;
        a.denominator = 8;
        a.tempo = 90.0; // quarter notes: an eighth lasts 1/3 s, 16000 frames
        songs::Part b;
        b.bars = 1;
        b.numerator = 2;
        b.denominator = 4;
        b.tempo = 120.0;
        song.parts = {a, b};
        songs::SongRun pattern(song, 48000, 1000);
        core::ClickRun run;
        run.pattern = &pattern;
        const ClickTrack track(run);
        const std::vector<MidiEvent> events = collect(track, 48000, 0, 200000, 256);
        const std::vector<int64_t> clocks = framesOf(events, 0xF8);
        QCOMPARE(clocks.size(), size_t(6 * 12 + 2 * 24));
        QCOMPARE(clocks[1] - clocks[0], int64_t(16000 / 12));
        QCOMPARE(clocks[72], pattern.beatFrame(6));
        QCOMPARE(clocks[73] - clocks[72], int64_t(1000));
        QCOMPARE(framesOf(events, 0xFA), std::vector<int64_t> {1000});
        QCOMPARE(framesOf(events, 0xFC), std::vector<int64_t> {pattern.endFrame()});
        QCOMPARE(core::BeatTime(track.beatTime(7)).bar, int64_t(1));
    }

    // The transport's bar, beat and tick at a frame: from the frame alone, 1920 ticks a beat, the
    // beat within the bar's, the bars counted on across a new meter.
    void transportPositionFromTheFrame()
    {
        core::ClickRun run;
        run.tempo = 120.0; // 24000 frames a beat
        run.barLength = 3;
        run.plain = run.accented = &kSound;
        ClickTrack track(run);
        QVERIFY(!core::bbtAt(track, 48000, 100)); // before the first click
        struct Case
        {
            int64_t frame;
            int bar, beat, tick;
        };
        for (const Case &c :
             {Case {24000, 1, 1, 0}, Case {36000, 1, 1, 960}, Case {95999, 1, 3, 1919}, Case {96000, 2, 1, 0}}) {
            const std::optional<core::Bbt> b = core::bbtAt(track, 48000, c.frame);
            QVERIFY(b);
            QCOMPARE(b->bar, c.bar);
            QCOMPARE(b->beat, c.beat);
            QCOMPARE(b->tick, c.tick);
            QCOMPARE(b->beatsPerBar, 3);
            QCOMPARE(b->beatsPerMinute, 120.0);
        }
        // Four beats a bar from click 6 (bar 2, beat 2): a new bar, the third, starts there.
        core::ClickRun four = run;
        four.fromClick = 6;
        const core::BeatTime old = four.beatTime(6);
        four.barIndex = old.beatInBar == 1 ? old.bar : old.bar + 1;
        four.barLength = 4;
        four.barFromClick = 6;
        four.barFirstBeat = 1;
        track.change(four);
        const std::optional<core::Bbt> b = core::bbtAt(track, 48000, 6 * 24000 + 5);
        QVERIFY(b);
        QCOMPARE(b->bar, 3);
        QCOMPARE(b->beat, 1);
        QCOMPARE(b->beatsPerBar, 4);
        QCOMPARE(core::bbtAt(track, 48000, 10 * 24000)->bar, 4);
        track.stopAt(11 * 24000);
        QVERIFY(!core::bbtAt(track, 48000, 11 * 24000));

        // An inexact period: every frame's tick against its exact value, the beat never past 3.
        core::ClickRun odd = run;
        odd.tempo = 133.0;
        const ClickTrack inexact(odd);
        const long double period = 60.0L * 48000 / 133.0L;
        for (int64_t f = int64_t(period) + 1; f < 40 * int64_t(period); f += 997) {
            const std::optional<core::Bbt> p = core::bbtAt(inexact, 48000, f);
            QVERIFY(p);
            const long double beats = f / period;
            const int64_t g = int64_t(std::floor(beats)) - 1; // beat 0 is click 1
            QCOMPARE(p->bar, int(g / 3 + 1));
            QCOMPARE(p->beat, int(g % 3 + 1));
            QCOMPARE(p->tick, int(std::floor((beats - std::floor(beats)) * 1920.0L)));
        }
    }

    // MIDI in: what is a trigger (a note-on, a controller above 0), the bindings as text and back,
    // a trigger bound again leaving its old action, and the queue from the audio thread.
    void midiInBindings()
    {
        using core::MidiTrigger;
        QCOMPARE(core::triggerOf({0x99, 36, 100}), std::optional<MidiTrigger>(MidiTrigger {false, 9, 36}));
        QCOMPARE(core::triggerOf({0xB2, 64, 127}), std::optional<MidiTrigger>(MidiTrigger {true, 2, 64}));
        for (core::MidiMessage none :
             {core::MidiMessage {0x99, 36, 0}, core::MidiMessage {0x89, 36, 64}, core::MidiMessage {0xB0, 64, 0},
              core::MidiMessage {0xC0, 5, 0}, core::MidiMessage {0xF8, 0, 0}})
            QVERIFY(!core::triggerOf(none));
        core::MidiBindings b = core::MidiBindings::fromText(
            QStringLiteral("startstop=n:9:36 tap=c:0:64 bogus=n:1:2 tempoup=n:16:1 nextpart=c:3:200"));
        QCOMPARE(b.text(), QStringLiteral("startstop=n:9:36 tap=c:0:64"));
        QCOMPARE(core::MidiBindings::fromText(b.text()), b);
        QCOMPARE(b.actionFor({true, 0, 64}), std::optional<core::MidiAction>(core::MidiAction::Tap));
        b.bind(core::MidiAction::NextSong, MidiTrigger {true, 0, 64});
        QVERIFY(!b.trigger(core::MidiAction::Tap));
        QCOMPARE(b.actionFor({true, 0, 64}), std::optional<core::MidiAction>(core::MidiAction::NextSong));
        core::MidiInQueue queue;
        for (int i = 0; i < 300; ++i)
            queue.push({0x90, uint8_t(i % 128), 1});
        core::MidiMessage m;
        int taken = 0;
        while (queue.pop(m))
            QCOMPARE(int(m.data1), taken++ % 128);
        QCOMPARE(taken, 256); // full: the rest dropped, none overwritten
    }
};

QTEST_GUILESS_MAIN(TestMidiOut)
#include "tst_midi_out.moc"
