// Songs and tempo maps: the text format's grammar (every field, comments, errors with line and
// column), ramp timing against the integral, onsets placed exactly across part boundaries and
// meter changes in the render and in the exported file, the export back to text, and the speed.
#include "logic/audio/mixer.h"
#include "logic/songs/library.h"
#include "logic/songs/songedit.h"
#include "logic/songs/songrun.h"
#include "logic/songs/tempomap.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <cmath>

using metronome::BeatLevel;
using namespace songs;

namespace {

Song parsed(const QString &text)
{
    // Returns the parsed song even on error and only logs the message. With a bad map, a test gets
    // back the empty song that errors() shows is produced, rather than stopping here.
    const ParsedMap map = parseTempoMap(text);
    if (map.error)
        qWarning("%s", qPrintable(map.error->text()));
    return map.song;
}

// A click whose first sample tells where it starts and which voice it is.
std::shared_ptr<core::SampleBuffer> clickOf(float first)
{
    // 40 interleaved stereo frames, left then right.
    auto b = std::make_shared<core::SampleBuffer>();
    b->samples.assign(2 * 40, 0.0f);
    // The first frame carries the full value and the other 39 carry 1 percent of it. With the
    // threshold of 0.1 used below, only the first frame registers: even for the loudest, 0.75, the
    // tail is 0.0075.
    b->samples[0] = b->samples[1] = first;
    for (int i = 1; i < 40; ++i)
        b->samples[2 * size_t(i)] = b->samples[2 * size_t(i) + 1] = first * 0.01f;
    return b;
}

} // namespace

class TestSongs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void grammar()
    {
        // Covers a comment line, a blank line, a CRLF line ending, leading spaces, a double space
        // after a label and a trailing comment.
        const Song s = parsed(QStringLiteral("# a song\n"
                                             "intro: 4 120   # four bars\n"
                                             "\n"
                                             "8 3/4 90-180 X.x 0.5\r\n"
                                             "  bridge:  1 6/8 100,100,100,110,110,110 .xxXxx\n"
                                             "2 7/8 60.5 xxxxxxx 1\n"));
        QCOMPARE(s.parts.size(), size_t(4));
        const Part &intro = s.parts[0];
        QCOMPARE(intro.label, QStringLiteral("intro"));
        QCOMPARE(intro.bars, 4);
        QCOMPARE(intro.numerator, 4); // the meter defaults to 4/4
        QCOMPARE(intro.denominator, 4);
        QCOMPARE(intro.tempo, 120.0);
        // With no ramp, no pattern and no volume given, the part has an empty level list and
        // volume 1.
        QVERIFY(!intro.ramp() && intro.levels.empty() && intro.volume == 1.0);
        QCOMPARE(intro.level(0), BeatLevel::Accent); // default: the first beat accented
        QCOMPARE(intro.level(1), BeatLevel::Normal);
        const Part &ramp = s.parts[1];
        QVERIFY(ramp.label.isEmpty() && ramp.ramp());
        QCOMPARE(ramp.tempo, 90.0);
        QCOMPARE(ramp.tempoEnd, 180.0);
        // Pattern X.x maps character by character: X is Accent, . is Silent, x is Normal.
        QCOMPARE(ramp.levels, (std::vector<BeatLevel> {BeatLevel::Accent, BeatLevel::Silent, BeatLevel::Normal}));
        QCOMPARE(ramp.volume, 0.5);
        const Part &bridge = s.parts[2];
        QCOMPARE(bridge.label, QStringLiteral("bridge"));
        // Six tempos, one per beat of 6/8.
        QCOMPARE(bridge.beatTempos, (std::vector<double> {100, 100, 100, 110, 110, 110}));
        // In .xxXxx the fourth character is X, so level(3) is Accent.
        QCOMPARE(bridge.level(3), BeatLevel::Accent);
        QCOMPARE(s.parts[3].tempo, 60.5);
        // An explicit all-lowercase pattern removes the default first-beat accent.
        QCOMPARE(s.parts[3].level(0), BeatLevel::Normal);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        // Column 8 is the x right after "intro: ", where the bar count was expected.
        QTest::newRow("no bars") << "intro: x" << 1 << 8 << "number of bars";
        QTest::newRow("bars 0") << "0 120" << 1 << 1 << "number of bars";
        QTest::newRow("bars past the limit") << "100001 120" << 1 << 1 << "number of bars";
        // The line count includes the blank and comment lines. Column 6 is just past "4 4/4",
        // where the missing tempo would start.
        QTest::newRow("no tempo") << "\n# c\n4 4/4" << 3 << 6 << "a tempo";
        QTest::newRow("tempo 0") << "4 0" << 1 << 3 << "a tempo";
        // 1001 is past the tempo limit; column 7 is where it begins.
        QTest::newRow("tempo 1001") << "4 3/4 1001" << 1 << 7 << "a tempo";
        // The ramp's end tempo 0 is refused at its own column 6, not at the start of "60-0".
        QTest::newRow("ramp end") << "4 60-0" << 1 << 6 << "a tempo";
        QTest::newRow("signed tempo") << "4 -60" << 1 << 3 << "a tempo";
        QTest::newRow("meter 7/3") << "4 7/3 120" << 1 << 3 << "meter";
        QTest::newRow("meter 0/4") << "4 0/4 120" << 1 << 3 << "meter";
        // 3/4 needs three tempos and only two are given; the column is the start of the list.
        QTest::newRow("too few beat tempos") << "1 3/4 100,110" << 1 << 7 << "3 tempos";
        // Column 11 points at the bad entry x itself, not at the start of the list.
        QTest::newRow("bad beat tempo") << "1 2/4 100,x" << 1 << 11 << "a tempo";
        QTest::newRow("pattern length") << "2 3/4 120 Xx" << 1 << 11 << "pattern of 3 beats";
        // Column 12 is the volume 1.5, just after the pattern Xxxx.
        QTest::newRow("volume above 1") << "2 120 Xxxx 1.5" << 1 << 12 << "volume";
        QTest::newRow("stray word") << "2 120 Xxxx 1 loud" << 1 << 14 << "end of the line";
        QTest::newRow("empty label") << ": 2 120" << 1 << 1 << "label";
        QTest::newRow("second line") << "1 120\n2 120 Xy" << 2 << 7 << "volume";
    }
    void errors()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, expected);
        const ParsedMap map = parseTempoMap(text);
        QVERIFY(map.error);
        // On any error the song comes back with no parts at all, not with the parts read before
        // the error.
        QVERIFY(map.song.parts.empty());
        QCOMPARE(map.error->line, line);
        QCOMPARE(map.error->column, column);
        QVERIFY2(map.error->message.contains(expected), qPrintable(map.error->text()));
    }

    // Each beat lasts the integral of 60 / tempo over it: times against the closed form.
    void timing_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("beat");
        QTest::addColumn<double>("seconds");
        const double ln2 = std::log(2.0);
        // Seconds = the integral of 60 / tempo over the beats. For a ramp linear in beats, the 16
        // beats from 60 to 120 take 16 × ln(120 / 60). Halfway, at beat 8 with tempo 90, the time
        // is 16 × ln(90 / 60).
        QTest::newRow("ramp 60 to 120, end") << "4 4/4 60-120" << 4 << qint64(16) << 16 * ln2;
        QTest::newRow("ramp 60 to 120, half way") << "4 4/4 60-120" << 4 << qint64(8) << 16 * std::log(1.5);
        // A falling ramp over the same span takes the same 16 × ln 2.
        QTest::newRow("ramp 120 to 60") << "4 4/4 120-60" << 4 << qint64(16) << 16 * ln2;
        // Beat 19 is past the 16 ramp beats and 3 beats at 90, which add 3 × 60 / 90 = 2 s.
        QTest::newRow("steady after a ramp") << "4 60-120\n2 3/4 90" << 4 << qint64(19) << 16 * ln2 + 3 * 60.0 / 90;
        // With unit 4, the tempo counts quarter notes: each eighth lasts 0.25 s at 120, so 12
        // eighths take 3 s. With unit 8, each beat is 0.5 s, giving 6 s.
        QTest::newRow("eighth-note beats") << "2 6/8 120" << 4 << qint64(12) << 3.0;
        QTest::newRow("counted in eighths") << "2 6/8 120" << 8 << qint64(12) << 12 * 60.0 / 120;
        // Per-beat tempos 60, 120 and 30 give 1 + 0.5 + 2 s.
        QTest::newRow("one tempo per beat") << "1 3/4 60,120,30" << 4 << qint64(3) << 1.0 + 0.5 + 2.0;
        // Under unit 4, a half note at 60 lasts 2 s, and two of them 4 s.
        QTest::newRow("half notes") << "1 2/2 60" << 4 << qint64(2) << 4.0;
    }
    void timing()
    {
        QFETCH(QString, map);
        QFETCH(int, unit);
        QFETCH(qint64, beat);
        QFETCH(double, seconds);
        Song song = parsed(map);
        // The unit is set after parsing, overriding whatever the parser gave.
        song.unit = unit;
        const SongTiming t(song);
        QVERIFY(std::abs(t.position(beat) - seconds) < 1e-9);
        // Only the row whose beat is the song's last also checks the total duration.
        if (beat == t.beats())
            QVERIFY(std::abs(t.seconds() - seconds) < 1e-9);
        // Times only grow, beat after beat.
        for (int64_t b = 1; b <= t.beats(); ++b)
            QVERIFY(t.position(b) > t.position(b - 1));
    }

    // Every onset at startFrame + llround(rate * exact time), across a meter and tempo change, a
    // ramp, subdivisions and the count-in; silent beats silent; the file holds the same.
    void onsetsAreExact()
    {
        // Part b ramps from 132 down to 97 in 7/8 with silent beats in its pattern. Part c changes
        // tempo inside its 3/4 bars.
        Song song = parsed(QStringLiteral("a: 2 4/4 120\nb: 3 7/8 132-97 Xx.xxXx\nc: 2 3/4 100,100,100,91,91,91\n"));
        // Three clicks per beat, in part b only.
        song.parts[1].subdivision = 3;
        const int rate = 44100;
        const int64_t start = 1000;
        // The render starts at frame 1000. The last argument, 1, goes with the four count-in
        // clicks the expectation below puts before the song.
        SongRun run(song, rate, start, 1);
        const auto plain = clickOf(0.5f), accent = clickOf(-0.75f), countIn = clickOf(0.25f);
        // Every first sample, 0.25, 0.5 or -0.75, is above 0.1 in size, so each click is heard
        // whichever slot it takes.
        run.setSounds({plain.get(), accent.get(), countIn.get(), countIn.get()});
        // Five extra frames past the end, so a click at or just after endFrame would show.
        const int64_t total = run.endFrame() + 5;
        std::vector<float> out(2 * size_t(total), 0.0f);
        // In uneven spans, as the output asks for them.
        for (int64_t f = 0; f < total;) {
            // Spans of 977 frames line up with no beat length, so clicks straddle span edges. This
            // checks that renderAdd places onsets by the absolute frame f, not by the span.
            const int n = int(std::min<int64_t>(977, total - f));
            run.renderAdd(out.data() + 2 * f, f, n);
            f += n;
        }
        const SongTiming t(song);
        // Four count-in beats of 0.5 s each, the first part's 120, make 2 s.
        const double countInSeconds = 4 * 0.5;
        std::vector<int64_t> expected;
        for (int64_t b = -4; b < 0; ++b)
            expected.push_back(start + std::llround(rate * (countInSeconds + double(b) * 0.5)));
        for (int64_t b = 0; b < t.beats(); ++b) {
            const int part = t.partOfBeat(b);
            const int sub = song.parts[size_t(part)].subdivision;
            const Part &p = song.parts[size_t(part)];
            // A silent beat adds no onsets at any subdivision. Its place in the bar is its offset
            // from the part's first beat, modulo the numerator.
            const bool silent = p.level(int((b - t.partFirstBeat(part)) % p.numerator)) == BeatLevel::Silent;
            for (int k = 0; k < sub && !silent; ++k)
                expected.push_back(start + std::llround(rate * (countInSeconds + t.position(b, double(k) / sub))));
        }
        std::vector<int64_t> heard;
        for (int64_t f = 0; f < total; ++f) {
            // Only the left channel is read; the 0.1 threshold passes each click's first frame and
            // skips the 1 percent tails.
            if (std::abs(out[2 * size_t(f)]) > 0.1f)
                heard.push_back(f);
        }
        // The heard frames must match the expected list exactly, with none missing and none extra.
        QCOMPARE(heard, expected);
        QCOMPARE(run.endFrame(), start + std::llround(rate * (countInSeconds + t.seconds())));
        // The counter's view: click n is beat n - 1 - count-in; the bar restarts at each part.
        QCOMPARE(run.click(5).beat, qint64(1)); // the song's first beat
        QVERIFY(run.click(5).accent);
        QCOMPARE(run.click(5 + 8).beat, qint64(1)); // part b's first beat
        QCOMPARE(run.click(5 + 8 + 2).beat, qint64(3));
        // Searching at a click's exact frame returns that click; searching one frame later returns
        // the next one.
        QCOMPARE(run.firstClickAtOrAfter(run.click(13).frame), qint64(13));
        QCOMPARE(run.firstClickAtOrAfter(run.click(13).frame + 1), qint64(14));

        // The exported file holds the render (at the export's own start).
        const std::optional<metronome::ClickSamples> samples =
            metronome::loadClickSamples(QStringLiteral("Woodblk1"), QStringLiteral("Sticks"), 48000);
        QVERIFY(samples);
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("song.wav")));
        // An empty string means the export succeeded.
        QCOMPARE(exportSongTrack(path, song, 1, {48000, 24}, *samples), QString());
        // The reference render uses the export's rate, count-in and start frame 0, so sample i of
        // both must agree.
        SongRun ref(song, 48000, 0, 1);
        ref.setSounds(samples->sounds());
        std::vector<float> want(2 * size_t(ref.frames()), 0.0f);
        ref.renderAdd(want.data(), 0, int(ref.frames()));
        SF_INFO info {};
        SNDFILE *snd = sf_open(path.constData(), SFM_READ, &info);
        QVERIFY(snd);
        QCOMPARE(int64_t(info.frames), ref.frames());
        std::vector<float> got(want.size());
        QCOMPARE(int64_t(sf_readf_float(snd, got.data(), info.frames)), ref.frames());
        sf_close(snd);
        for (size_t i = 0; i < want.size(); ++i)
            QVERIFY2(std::abs(got[i] - want[i]) <= 1.0f / (1 << 23) * 2, qPrintable(QString::number(i)));
    }

    // Back to text: what the format carries comes back the same; what it cannot is said.
    void exportToText()
    {
        Song song = parsed(QStringLiteral("intro: 4 120\n8 3/4 90-180 X.x 0.5\nb: 1 6/8 100,100,100,110,110,110\n"));
        // A song using only what the format carries survives the text round trip equal.
        QCOMPARE(parsed(tempoMapText(song)), song);
        song.name = QStringLiteral("Set opener");
        // The song's name, a subdivision, a soft level, a label with a space and unit 8 are all
        // things the text cannot hold as they are; each must be noted in the text.
        song.parts[0].subdivision = 2;
        song.parts[0].levels = {BeatLevel::Accent, BeatLevel::Soft, BeatLevel::Normal, BeatLevel::Normal};
        song.parts[2].label = QStringLiteral("the bridge");
        song.unit = 8;
        const QString text = tempoMapText(song);
        QVERIFY(text.startsWith(QStringLiteral("# Set opener\n")));
        QVERIFY(text.contains(QStringLiteral("subdivision 2 not carried")));
        QVERIFY(text.contains(QStringLiteral("soft beats written as normal")));
        QVERIFY(text.contains(QStringLiteral("label \"the bridge\" written as \"the_bridge\"")));
        QVERIFY(text.contains(QStringLiteral("converted from 1/8 notes")));
        const Song back = parsed(text);
        // In the converted text, 120 eighths become 60 quarters, and the total time stays the
        // same.
        QCOMPARE(back.parts[0].tempo, 60.0); // 120 eighths = 60 quarters
        QCOMPARE(SongTiming(back).seconds(), SongTiming(song).seconds());
    }

    // The map's table, as --map-info prints it.
    void infoTable()
    {
        const Song song = parsed(QStringLiteral("intro: 4 4/4 60-120\n2 3/4 90\n"));
        QCOMPARE(mapInfoTable(song), QStringLiteral("part\tlabel\tstart_s\tbeats\tduration_s\n"
                                                    "1\tintro\t0.000000\t16\t11.090355\n"
                                                    "2\t\t11.090355\t6\t4.000000\n"
                                                    "total\t\t0.000000\t22\t15.090355\n"));
        Song odd = song;
        odd.parts[0].label = QStringLiteral("a, \"b\"");
        // With the CSV flag, a label containing a comma and quotes is quoted, and each inner quote
        // is doubled.
        QVERIFY(mapInfoTable(odd, true).contains(QStringLiteral("1,\"a, \"\"b\"\"\",0.000000")));
    }

    // The library file: written whole, read back the same; a damaged file named by line and
    // field, copied aside as it was, and not written over.
    void libraryFile()
    {
        Library lib;
        Song a = parsed(QStringLiteral("intro: 4 120\n8 3/4 90-180 X.x 0.5\nb: 1 6/8 100,100,100,110,110,110\n"));
        a.name = QStringLiteral("Late train");
        a.parts[0].subdivision = 3;
        a.parts[0].levels = {BeatLevel::Accent, BeatLevel::Soft, BeatLevel::Silent, BeatLevel::Normal};
        Song b = parsed(QStringLiteral("32 6/8 72"));
        b.name = QStringLiteral("Blue, \"slow\"");
        b.unit = 8;
        lib.songs = {a, b};
        lib.setLists = {{QStringLiteral("Friday"), {{a.name, 5.5}, {b.name, -1.0}}}};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data/library.json"));
        // Loading from a folder that does not exist yet gives an empty library and no problem;
        // saving then creates the data folder.
        QVERIFY(!loadLibrary(path).problem); // none yet: empty, no problem
        QCOMPARE(saveLibrary(path, lib), QString());
        LoadedLibrary back = loadLibrary(path);
        QVERIFY(!back.problem);
        QCOMPARE(back.library, lib);
        // Only library.json is left, hidden files included, so saving leaves no temporary or
        // backup file behind.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList {QStringLiteral("library.json")});

        // Damaged: a field out of range, on its own line.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray json = f.readAll();
        f.close();
        // This matches the bars of the first song's second part. The 9 bytes are replaced by the 9
        // bytes of "\"bars\": 0", so every offset and line number stays where it was.
        const qsizetype bars = json.indexOf("\"bars\": 8");
        QVERIFY(bars > 0);
        QByteArray bad = json;
        bad.replace(bars, 9, "\"bars\": 0");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bad) == bad.size());
        f.close();
        back = loadLibrary(path);
        QVERIFY(back.problem);
        QCOMPARE(back.problem->field, QStringLiteral("songs[0].parts[1].bars"));
        // The reported line is one more than the number of newlines before the damaged field.
        QCOMPARE(back.problem->line, int(bad.left(bars).count('\n')) + 1);
        // After a problem, the library comes back empty and the file is copied to keptAs
        // unchanged. The file itself is then compared byte for byte to show it was not written
        // over.
        QVERIFY(back.library.songs.empty());
        QVERIFY(!back.keptAs.isEmpty());
        QFile kept(back.keptAs);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bad); // the file itself as it was
        f.close();

        // Not JSON: the line of the fault.
        const LoadedLibrary broken = libraryFromJson("{\"version\": 1,\n\"songs\": [\n{\"name\": \"x\",,}]}");
        QVERIFY(broken.problem);
        // The stray ",," sits on the third line, after two newlines.
        QCOMPARE(broken.problem->line, 3);
        // A set list naming a song the library lacks; a meter that is no meter; a duplicate name.
        for (const auto &[text, field] :
             {std::pair {
                  QByteArray(
                      "{\"version\":1,\"songs\":[],\"setLists\":[{\"name\":\"s\",\"entries\":[{\"song\":\"x\"}]}]}"),
                  QStringLiteral("setLists[0].entries[0].song")},
              std::pair {QByteArray("{\"version\":1,\"songs\":[{\"name\":\"a\",\"parts\":[{\"bars\":1,\"meter\":\"7/"
                                    "3\",\"tempo\":90}]}]}"),
                         QStringLiteral("songs[0].parts[0].meter")},
              std::pair {
                  QByteArray("{\"version\":1,\"songs\":[{\"name\":\"a\",\"parts\":[]},{\"name\":\"a\",\"parts\":[]}]}"),
                  QStringLiteral("songs[1].name")}}) {
            // Each case must name the JSON path of the field at fault: a set-list entry for a
            // missing song, the 7/3 meter, and the second song carrying a duplicate name.
            const LoadedLibrary l = libraryFromJson(text);
            QVERIFY(l.problem);
            QCOMPARE(l.problem->field, field);
        }
    }

    // A 10,000-line map parses and times well inside 50 ms; an export runs far faster than the
    // music (500 times at least).

    // A cell typed in the Songs window's table: the part it makes, or a refusal that leaves the
    // part as it was.
    void editCells_data()
    {
        QTest::addColumn<QString>("before"); // one part, in the text format
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after"); // empty: refused
        // Each row gives a part's text, a column, the typed text and the expected part text; an
        // empty expected text means the edit is refused.
        const auto row = [](const char *name, const char *before, Column c, const char *typed, const char *after) {
            QTest::newRow(name) << QString::fromUtf8(before) << int(c) << QString::fromUtf8(typed)
                                << QString::fromUtf8(after);
        };
        // Spaces around the typed number are trimmed.
        row("bars", "2 4/4 120", Column::Bars, " 3 ", "3 4/4 120");
        row("no bars", "2 4/4 120", Column::Bars, "0", "");
        row("meter", "2 4/4 120", Column::Meter, "7/8", "2 7/8 120");
        // 7/6 is refused because 6 is not a power of two.
        row("meter of sixths", "2 4/4 120", Column::Meter, "7/6", "");
        row("meter of no beats", "2 4/4 120", Column::Meter, "0/4", "");
        row("ramp", "2 4/4 120", Column::Tempo, "60-120", "2 4/4 60-120");
        row("decimal tempo", "2 4/4 120", Column::Tempo, "92.5", "2 4/4 92.5");
        row("tempo per beat", "1 3/4 120", Column::Tempo, "60,120,30", "1 3/4 60,120,30");
        row("tempos short of the beats", "1 3/4 120", Column::Tempo, "60,120", "");
        row("tempo 0", "1 3/4 120", Column::Tempo, "0", "");
        // The tempo cell takes only a tempo: no further fields of a map line, and no comment.
        row("tempo and more", "1 3/4 120", Column::Tempo, "120 X..", "");
        row("tempo and a comment", "1 3/4 120", Column::Tempo, "120 # fast", "");
        row("pattern", "1 3/4 120", Column::Pattern, "X.x", "1 3/4 120 X.x");
        row("pattern of another meter", "1 3/4 120", Column::Pattern, "X.", "");
        row("pattern cleared", "1 3/4 120 ..X", Column::Pattern, "", "1 3/4 120");
        // Growing 2/4 to 3/4 extends the list by repeating its last tempo: 60,70 becomes 60,70,70.
        row("meter keeps the tempo list whole", "1 2/4 60,70", Column::Meter, "3/4", "1 3/4 60,70,70");
        // Cutting 2 bars to 1 drops the second bar's tempos: 60,70,80,90 becomes 60,70.
        row("bars keep the tempo list whole", "2 2/4 60,70,80,90", Column::Bars, "1", "1 2/4 60,70");
        // The added beat is normal: .X becomes .Xx.
        row("meter keeps the pattern's beats", "1 2/4 120 .X", Column::Meter, "3/4", "1 3/4 120 .Xx");
        // The volume is typed as a percentage: 50 becomes 0.5, and 101 is refused.
        row("volume", "1 120", Column::Volume, "50", "1 120 0.5");
        row("volume over 100", "1 120", Column::Volume, "101", "");
        row("label", "1 120", Column::Label, "  chorus ", "chorus: 1 120");
        row("label too long", "1 120", Column::Label, "a label much longer than forty characters", "");
    }
    void editCells()
    {
        QFETCH(QString, before);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        const Part original = parsed(before).parts.at(0);
        Part p = original;
        const std::optional<QString> refused = editCell(p, Column(column), typed);
        if (after.isEmpty()) {
            QVERIFY(refused && !refused->isEmpty());
            // A refusal must give a non-empty reason and leave the part exactly as it was.
            QCOMPARE(p, original);
            return;
        }
        QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
        QCOMPARE(p, parsed(after).parts.at(0));
        // What the cell then shows reads back as the same part.
        Part again = original;
        // The edited part's cell text, typed into the original part, must give the same part, so
        // what the table shows reads back unchanged.
        QVERIFY(!editCell(again, Column(column), cellText(p, Column(column))));
        QCOMPARE(again, p);
    }

    // Played from any bar, a song keeps every time it had from there: a cut ramp goes on from
    // the tempo it had, a tempo list from its beat.
    void fromAnyBar()
    {
        // A rising ramp, a steady part, a per-beat list whose 4 tempos span two 2/4 bars, and a
        // falling 5/8 ramp.
        const Song song = parsed(QStringLiteral("2 4/4 60-120\n2 3/4 90\n2 2/4 60,70,80,90\n3 5/8 200-100"));
        const SongTiming whole(song);
        for (int part = 0; part < whole.parts(); ++part) {
            for (int bar = 0; bar < song.parts[size_t(part)].bars; ++bar) {
                const SongTiming cut(fromBar(song, part, bar));
                // For example, part 2, bar 1: part 2's first beat is 8 + 6 = 14, plus one 2/4 bar,
                // giving 16.
                const int64_t first = whole.partFirstBeat(part) + bar * song.parts[size_t(part)].numerator;
                QCOMPARE(cut.beats(), whole.beats() - first);
                for (int64_t b = 0; b <= cut.beats(); ++b) {
                    // Positions in the cut are compared with the whole song's positions measured
                    // from the same beat.
                    QVERIFY2(std::abs(cut.position(b) - (whole.position(first + b) - whole.position(first))) < 1e-9,
                             qPrintable(QStringLiteral("part %1 bar %2 beat %3").arg(part).arg(bar).arg(b)));
                    if (b < cut.beats())
                        QVERIFY(std::abs(cut.tempoAt(b) - whole.tempoAt(first + b)) < 1e-9);
                }
            }
        }
    }

    void durationsAndDisk()
    {
        QCOMPARE(durationText(0.0), QStringLiteral("0 h 0 min 0 s 0 ms"));
        // 16 × ln 2 ≈ 11.0904 s shows as 11 s 90 ms.
        QCOMPARE(durationText(16 * std::log(2.0)), QStringLiteral("0 h 0 min 11 s 90 ms"));
        // 3725.9996 s is 1 h 2 min 5.9996 s. The rounded milliseconds carry over into the seconds,
        // giving 6 s 0 ms.
        QCOMPARE(durationText(3725.9996), QStringLiteral("1 h 2 min 6 s 0 ms"));
        // "Song" and "Song 2" are taken, so the next number is 3.
        QCOMPARE(uniqueName(QStringLiteral("Song"), {QStringLiteral("Song"), QStringLiteral("Song 2")}),
                 QStringLiteral("Song 3"));
        // One hour of stereo, 24 bits at 48 kHz: one WAV file; three hours of eight tracks at
        // 96 kHz pass WAV's 4 GiB six times over.
        QVERIFY(diskUseText(3600, {24, 48000, 2}).contains(QStringLiteral("1.04\u00a0GB")));
        QVERIFY(diskUseText(3600, {24, 48000, 2}).endsWith(QStringLiteral("one WAV file")));
        QVERIFY(diskUseText(3 * 3600, {24, 96000, 8}).contains(QStringLiteral("6 WAV files")));
        // A track count of zero gives no recording rather than zero bytes.
        QVERIFY(diskUseText(10, {24, 48000, 0}).contains(QStringLiteral("no recording")));
    }

    void speed()
    {
        QString text;
        for (int i = 0; i < 10000; ++i)
            text += QStringLiteral("part%1: 2 7/8 %2-%3 Xx.xxXx 0.8\n").arg(i).arg(60 + i % 200).arg(90 + i % 300);
        QElapsedTimer clock;
        clock.start();
        const ParsedMap map = parseTempoMap(text);
        const SongTiming timing(map.song);
        // The time measured covers both the parse and the SongTiming construction.
        const qint64 parseMs = clock.elapsed();
        QVERIFY(!map.error);
        QCOMPARE(timing.parts(), 10000);
        qInfo("10,000-line map: %lld ms to parse and time", parseMs);
        QVERIFY2(parseMs < 50, qPrintable(QString::number(parseMs)));

        const Song song = parsed(QStringLiteral("4 4/4 120\n16 7/8 100-160 Xx.xxXx\n8 3/4 90\n"));
        const std::optional<metronome::ClickSamples> samples =
            metronome::loadClickSamples(QStringLiteral("Woodblk1"), QStringLiteral("Sticks"), 48000);
        QVERIFY(samples);
        QTemporaryDir dir;
        clock.restart();
        QCOMPARE(
            exportSongTrack(QFile::encodeName(dir.filePath(QStringLiteral("s.wav"))), song, 0, {48000, 16}, *samples),
            QString());
        // The factor is song seconds × 1000 / elapsed ms, with elapsed floored at 1 ms to avoid
        // dividing by zero. The song lasts about 8 + 26.3 + 16 ≈ 50 s, so the export must finish
        // in roughly 100 ms.
        const double factor = SongTiming(song).seconds() * 1000.0 / double(std::max<qint64>(clock.elapsed(), 1));
        qInfo("export: %.0f times real time", factor);
        QVERIFY2(factor >= 500, qPrintable(QString::number(factor)));
    }
};

// QTEST_GUILESS_MAIN builds main around a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSongs)
#include "tst_songs.moc"
