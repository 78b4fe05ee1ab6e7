// The command line as a whole, run as a script would run the program (no display): one mode at
// a time with its own options only; anything else is refused in one line with exit code 2, no
// window and no file; output that cannot be written is reported; the export never replaces
// what is not a regular file and takes file names byte for byte.
#include "support/runmetrivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

using testsupport::Run;

namespace {

// Passes everything through to testsupport::runMetrivo unchanged. standardOutputFails gives
// "/dev/full" as out and then expects an error about standard output. noDisplay gives env entries
// in NAME=value form.
Run metrivo(const QStringList &arguments, const QString &out = QString(), const QStringList &env = {})
{
    return testsupport::runMetrivo(arguments, out, env);
}

bool oneLine(const Run &r)
{
    // True only when standard error begins with the "metrivo: " prefix and holds exactly one
    // newline. A refusal that also prints usage text or a second message fails. Empty error output
    // fails too, because it lacks the prefix.
    return r.err.startsWith(QStringLiteral("metrivo: ")) && r.err.count(QLatin1Char('\n')) == 1;
}

} // namespace

// QTest runs each private slot as a test function, and each slot ending in _data fills the row
// table for the slot of the same name without it.
class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refused_data()
    {
        // Each row pairs an argument list with a fragment that the single error line must contain.
        // refused() replaces the word OUT with a path in a fresh temporary folder, so it can also
        // check that no file appeared.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Appended to the export rows so that, apart from the option under test, they carry the
        // same tempo and bar count as the exports accepted() runs.
        const QStringList click {"--tempo", "120", "--bars", "2"};
        QTest::newRow("two modes") << (QStringList {"--tempo-sheet", "--export-click", "OUT"} + click) << "two modes";
        // Both mode flags with no option values still give the two-modes refusal, so the mode
        // clash is found whatever values follow.
        QTest::newRow("two modes, no values")
            << QStringList {"--tempo-sheet", "--storage", "--time", "1h"} << "two modes";
        QTest::newRow("unknown option") << QStringList {"--frobnicate"} << "frobnicate";
        QTest::newRow("unknown option in a mode")
            << QStringList {"--tempo-sheet", "--tempo", "120", "--swing"} << "swing";
        // An empty string, a single dash and a lone "--" are all refused as stray arguments; none
        // of them acts as an end-of-options marker. Only the "--" row checks that the argument is
        // quoted in the message.
        QTest::newRow("empty argument") << QStringList {""} << "unexpected argument";
        QTest::newRow("a dash") << QStringList {"-"} << "unexpected argument";
        QTest::newRow("two dashes") << QStringList {"--"} << "unexpected argument \"--\"";
        QTest::newRow("stray word") << QStringList {"--tempo-sheet", "--tempo", "120", "please"}
                                    << "unexpected argument \"please\"";
        QTest::newRow("another mode's option") << QStringList {"--tempo-sheet", "--tempo", "120", "--bars", "4"}
                                               << "--bars is not an option of --tempo-sheet";
        QTest::newRow("a window option in a mode")
            << QStringList {"--storage", "--time", "1h", "--verbose"} << "--verbose is not an option of --storage";
        QTest::newRow("a mode's option without it")
            << QStringList {"--tempo", "120"} << "--tempo needs a mode: --tempo-sheet or --export-click";
        // 7/3 breaks the power-of-two rule. 4/128 is a power of two but past 64, so both bounds on
        // the denominator are covered.
        QTest::newRow("denominator not a power of two")
            << (QStringList {"--export-click", "OUT", "--signature", "7/3"} + click) << "--signature:";
        QTest::newRow("denominator past 64")
            << (QStringList {"--export-click", "OUT", "--signature", "4/128"} + click) << "--signature:";
        // Seven digits after the point, one more than the six that accepted() passes with
        // 120.123456.
        QTest::newRow("seven decimals") << QStringList {"--tempo-sheet", "--tempo", "120.1234567"}
                                        << "at most 6 decimals";
        // Richer rhythms in the export.
        QTest::newRow("swing without subdivisions") << (QStringList {"--export-click", "OUT", "--swing", "60"} + click)
                                                    << "--swing goes with --subdivision 2 or 4";
        // The row carries --subdivision 2, so the swing's pairing rule is met and only the value
        // 80, above the 50 to 75 range, is at fault.
        QTest::newRow("swing past 75") << (QStringList {"--export-click", "OUT", "--subdivision", "2", "--swing", "80"}
                                           + click)
                                       << "--swing: \"80\" is not a percentage from 50 to 75";
        QTest::newRow("poly of 10") << (QStringList {"--export-click", "OUT", "--poly", "10"} + click) << "--poly:";
        QTest::newRow("poly sound alone") << (QStringList {"--export-click", "OUT", "--poly-sound", "Bell 1"} + click)
                                          << "--poly-sound goes with --poly";
        QTest::newRow("unknown poly sound")
            << (QStringList {"--export-click", "OUT", "--poly", "3", "--poly-sound", "Gong"} + click)
            << "--poly-sound:";
        QTest::newRow("drop past 100") << (QStringList {"--export-click", "OUT", "--drop", "101"} + click) << "--drop:";
        QTest::newRow("seed alone") << (QStringList {"--export-click", "OUT", "--seed", "5"} + click)
                                    << "--seed goes with --drop";
        // With --drop present, the seed is refused only for its negative value, not for standing
        // alone as in the row before.
        QTest::newRow("negative seed") << (QStringList {"--export-click", "OUT", "--drop", "10", "--seed", "-5"}
                                           + click)
                                       << "--seed:";
        QTest::newRow("sample of no level") << (QStringList {"--export-click", "OUT", "--sample", "loud=x.wav"} + click)
                                            << "--sample: \"loud=x.wav\" is not LEVEL=FILE";
        QTest::newRow("sample that is missing")
            << (QStringList {"--export-click", "OUT", "--sample", "accent=/nonexistent.wav"} + click)
            << "--sample \"accent=/nonexistent.wav\": No such file or directory";
        // METRIVO_BINARY is the program's own executable: a file that exists but holds no sound.
        // The check therefore gets past the missing-file case to the sound-file reading.
        QTest::newRow("sample that is no sound")
            << (QStringList {"--export-click", "OUT", "--sample", "beat=" METRIVO_BINARY} + click)
            << "not a sound file";
        QTest::newRow("count voice in German")
            << (QStringList {"--export-click", "OUT", "--count-in", "1", "--count-voice", "de"} + click)
            << "--count-voice: \"de\" is not en or fr";
        QTest::newRow("count voice without a count-in")
            << (QStringList {"--export-click", "OUT", "--count-voice", "en"} + click)
            << "--count-voice goes with --count-in 1 or 2";
        // The headless player.
        QTest::newRow("player without a tempo") << QStringList {"--play"} << "--play needs --tempo";
        // The player rows: a tempo of 0 and a duration of -1 are each refused under their own
        // option name.
        QTest::newRow("player, tempo 0") << QStringList {"--play", "--tempo", "0"} << "--tempo:";
        QTest::newRow("player, unknown output")
            << QStringList {"--play", "--tempo", "120", "--output", "alsa"} << "--output: \"alsa\" is not one of";
        QTest::newRow("player, --connect without JACK")
            << QStringList {"--play", "--tempo", "120", "--connect"} << "--connect goes with --output jack";
        QTest::newRow("player, no duration")
            << QStringList {"--play", "--tempo", "120", "--duration", "-1"} << "--duration:";
        // --map excludes --tempo and --swing. The map row without them fails only because OUT
        // names a file refused() never creates.
        QTest::newRow("player, a map and a tempo")
            << QStringList {"--play", "--map", "OUT", "--tempo", "120"} << "--tempo does not go with --map";
        QTest::newRow("player, a missing map") << QStringList {"--play", "--map", "OUT"} << "No such file";
        QTest::newRow("player, swing with a map")
            << QStringList {"--play", "--map", "OUT", "--swing", "60"} << "--swing does not go with --map";
        QTest::newRow("player, a polyrhythm at a tempo with decimals")
            << QStringList {"--play", "--tempo", "120.5", "--poly", "3"} << "--tempo: \"120.5\" has decimals";
        QTest::newRow("player, a sample that is no sound")
            << QStringList {"--play", "--tempo", "120", "--sample", "beat=" METRIVO_BINARY} << "not a sound file";
        QTest::newRow("player, an export option")
            << QStringList {"--play", "--tempo", "120", "--bits", "24"} << "--bits is not an option of --play";
    }
    // Each refused row must exit with 2 and write one prefixed line to standard error that
    // contains the row's fragment. It must also print nothing to standard output and leave the
    // temporary folder empty, so no refusal may create the export file first.
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // replaceInStrings matches case-sensitively by default, so "--output" in the player rows
        // is left alone while every "OUT" becomes out.wav.
        arguments.replaceInStrings(QStringLiteral("OUT"), dir.filePath(QStringLiteral("out.wav")));
        const Run r = metrivo(arguments);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(oneLine(r) && r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void accepted()
    {
        // Six decimals are a tempo; 6/8 and 7/64 are time signatures.
        QCOMPARE(metrivo({"--tempo-sheet", "--tempo", "120.123456"}).exitCode, 0);
        QTemporaryDir dir;
        // 7/64 uses 64, the denominator bound that the refused rows probe with 128. Both runs
        // write ok.wav, so the second replaces a regular file the first one made.
        for (const char *signature : {"6/8", "7/64"}) {
            const Run r = metrivo({"--export-click", dir.filePath(QStringLiteral("ok.wav")), "--tempo", "120", "--bars",
                                   "1", "--signature", QLatin1String(signature)});
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        }
        // The same seed drops the same beats; another seed others. Swing and a polyrhythm export.
        const auto exported = [&dir](const char *name, const char *seed) {
            const QString out = dir.filePath(QLatin1String(name));
            const Run r =
                metrivo({"--export-click", out, "--tempo", "140", "--bars", "8", "--subdivision", "2", "--swing", "62",
                         "--poly", "3", "--poly-sound", "Bell 1", "--drop", "25", "--seed", QLatin1String(seed)});
            QFile f(out);
            return r.exitCode == 0 && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray a = exported("a.wav", "5");
        // More than the 44 bytes of a bare canonical WAV header, so some audio was written.
        QVERIFY(a.size() > 44);
        // The same seed must give a byte-identical file, and seed 6 different bytes, so the drops
        // depend only on the seed.
        QCOMPARE(exported("b.wav", "5"), a);
        QVERIFY(exported("c.wav", "6") != a);
        // The headless player: a map to its end, one line per bar heard.
        const QString map = dir.filePath(QStringLiteral("short.map"));
        QFile f(map);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two one-bar parts at 240: a 2/4 bar lasts 2 × 60 / 240 = 0.5 s, which is why the second
        // bar starts at 0.500000 s.
        f.write("intro: 1 2/4 240\n1 3/8 240\n");
        f.close();
        // --output none runs the player with no audio output; --verbose prints one line per bar to
        // standard output.
        const Run played = metrivo({"--play", "--map", map, "--output", "none", "--verbose"});
        QVERIFY2(played.exitCode == 0, qPrintable(played.err));
        QCOMPARE(played.out, QStringLiteral("bar 1 part 1 intro bar 1 of 1 2/4 tempo 240 at 0.000000 s\n"
                                            "bar 2 part 2 bar 1 of 1 3/8 tempo 240 at 0.500000 s\n"));
        // The practice pattern's rhythms in the player: the count-in's bar, then the pattern's.
        const Run rhythm = metrivo({"--play", "--tempo", "240", "--subdivision", "2", "--swing", "60", "--poly", "3",
                                    "--drop", "0", "--count-in", "1", "--output", "none", "--duration", "1.8",
                                    "--verbose"});
        QVERIFY2(rhythm.exitCode == 0, qPrintable(rhythm.err));
        QCOMPARE(rhythm.out, QStringLiteral("count-in bar 1 of 1\nbar 1 tempo 240\n"));
        // --help-all shows more than --help: the display options the window takes.
        const Run help = metrivo({"--help"});
        const Run all = metrivo({"--help-all"});
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(all.exitCode, 0);
        // The usage line names the program as it was started, which here is the full path in
        // METRIVO_BINARY.
        QVERIFY2(help.out.startsWith(QStringLiteral("Usage: ") + QStringLiteral(METRIVO_BINARY)), qPrintable(help.out));
        // The --help-all text must begin with the whole --help text and add to it. -platform is
        // the display option checked as appearing only in the longer text.
        QVERIFY(all.out.startsWith(help.out) && all.out.size() > help.out.size());
        QVERIFY(all.out.contains(QStringLiteral("-platform")) && !help.out.contains(QStringLiteral("-platform")));
    }

    // Without a mode the window opens; with no display to open it on, one line and exit 1,
    // never Qt's abort.
    void noDisplay()
    {
        // QT_QPA_PLATFORM=xcb selects the X11 platform plugin. With no display to connect to, the
        // program must report it in one line with exit code 1.
        const Run r = metrivo({}, QString(), {QStringLiteral("QT_QPA_PLATFORM=xcb")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(oneLine(r) && r.err.contains(QStringLiteral("no display")), qPrintable(r.err));
    }

    // Standard output that cannot take the text (a full disk): a message and exit 1, every mode.
    void standardOutputFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("tempo sheet") << QStringList {"--tempo-sheet", "--tempo", "120"};
        QTest::newRow("storage") << QStringList {"--storage", "--time", "1h"};
        // The WAV goes to the temporary folder, so only the summary printed afterwards meets
        // /dev/full.
        QTest::newRow("export summary") << QStringList {"--export-click", "OUT", "--tempo", "120", "--bars", "1"};
        QTest::newRow("help") << QStringList {"--help"};
    }
    void standardOutputFails()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        arguments.replaceInStrings(QStringLiteral("OUT"), dir.filePath(QStringLiteral("out.wav")));
        // On Linux, /dev/full can be opened, but every write to it fails with no space left, so
        // the test needs no real full disk.
        const Run r = metrivo(arguments, QStringLiteral("/dev/full"));
        // Exit code 1, unlike the 2 of a refused command line: the command was valid, but writing
        // failed.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(oneLine(r) && r.err.contains(QStringLiteral("standard output")), qPrintable(r.err));
    }

    // The export writes a regular file or a new one: a pipe or a folder is refused and left as
    // it was, and the reason is said.
    void exportTargets()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe.wav"));
        // A named pipe, with read and write for its owner only. If the export opened a FIFO for
        // writing, the open could block waiting for a reader, so the test depends on the refusal
        // happening before any open.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.wav")));
        for (const QString &target : {fifo, dir.filePath(QStringLiteral("folder.wav"))}) {
            const Run r = metrivo({"--export-click", target, "--tempo", "120", "--bars", "1"});
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(oneLine(r) && r.err.contains(QStringLiteral("not a regular file")), qPrintable(r.err));
        }
        struct stat st
        { };
        // lstat rather than stat, so the check looks at the path itself. It must still be a FIFO
        // after both runs, which shows the export neither replaced nor removed it.
        QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.wav"))).isDir());
        // A folder that does not exist: the system's reason.
        const Run missing =
            metrivo({"--export-click", dir.filePath(QStringLiteral("no/x.wav")), "--tempo", "120", "--bars", "1"});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains(QStringLiteral("No such file or directory")), qPrintable(missing.err));
    }

    // Tempo maps: --map-info prints the table; a bad map names its line and column; the export
    // takes a map instead of --tempo and --bars.
    void tempoMaps()
    {
        QTemporaryDir dir;
        const QString map = dir.filePath(QStringLiteral("song.map"));
        QFile f(map);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# rehearsal\nintro: 4 4/4 60-120\n2 3/4 90 X.x\n");
        f.close();
        Run r = metrivo({"--map-info", map});
        QCOMPARE(r.exitCode, 0);
        // Intro: 16 beats ramping from 60 to 120 take 16 × ln 2 ≈ 11.090355 s. Part 2: 6 beats at
        // 90 take 6 × 60 / 90 = 4 s. Total: 22 beats in 15.090355 s.
        QCOMPARE(r.out, QStringLiteral("part\tlabel\tstart_s\tbeats\tduration_s\n"
                                       "1\tintro\t0.000000\t16\t11.090355\n"
                                       "2\t\t11.090355\t6\t4.000000\n"
                                       "total\t\t0.000000\t22\t15.090355\n"));
        r = metrivo({"--map-info", map, "--format", "csv"});
        // The CSV form uses the same columns with commas in place of tabs.
        QVERIFY(r.out.startsWith(QStringLiteral("part,label,start_s,beats,duration_s\n1,intro,")));

        const QString wav = dir.filePath(QStringLiteral("song.wav"));
        // One count-in bar of four beats at the opening tempo of 60 adds 4 s. 44100 × 19.090355 ≈
        // 841884.66 rounds to 841885, and only its first five digits, 84188, are compared.
        r = metrivo({"--export-click", wav, "--map", map, "--count-in", "1", "--rate", "44100"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.out.startsWith(QString::number(std::llround(44100 * (4.0 + 15.090355))).left(5)));
        // More than 4 bytes per frame over 19 s at 44.1 kHz, that is, more than 3,351,600 bytes.
        QVERIFY(QFileInfo(wav).size() > 44100 * 4 * 19);

        QFile bad(dir.filePath(QStringLiteral("bad.map")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("intro: 4 4/4 120\nverse: 8 3/4 12O\n");
        bad.close();
        // --map-info and the map export must report the same line and column for the same bad map.
        for (const QStringList &args :
             {QStringList {"--map-info", bad.fileName()},
              QStringList {"--export-click", dir.filePath(QStringLiteral("x.wav")), "--map", bad.fileName()}}) {
            r = metrivo(args);
            QCOMPARE(r.exitCode, 2);
            QVERIFY2(oneLine(r) && r.err.contains(QStringLiteral("line 2, column 14")), qPrintable(r.err));
        }
        r = metrivo({"--export-click", dir.filePath(QStringLiteral("x.wav")), "--map", map, "--tempo", "120"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("--tempo does not go with --map")), qPrintable(r.err));
        r = metrivo({"--map-info", map, "--bars", "4"});
        QCOMPARE(r.exitCode, 2);
        // None of the refused runs that named x.wav created it.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.wav"))));
        r = metrivo({"--map-info", dir.filePath(QStringLiteral("none.map"))});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(oneLine(r) && r.err.contains(QStringLiteral("No such file")), qPrintable(r.err));

        // --song: a song of the library instead of a map file.
        const QString library = dir.filePath(QStringLiteral("library.json"));
        QFile lib(library);
        QVERIFY(lib.open(QIODevice::WriteOnly));
        // One song of two 3/4 bars at 90: 6 beats at 60 / 90 s each make 4 s.
        lib.write(R"({"version": 1, "songs": [{"name": "Late train", "unit": 4,
                     "parts": [{"bars": 2, "meter": "3/4", "tempo": 90}]}], "setLists": []})");
        lib.close();
        // The library file is given to the program through the METRIVO_LIBRARY environment entry.
        const QStringList withLibrary {QStringLiteral("METRIVO_LIBRARY=") + library};
        r = metrivo({"--export-click", dir.filePath(QStringLiteral("train.wav")), "--song", "Late train"}, QString(),
                    withLibrary);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // 192000 frames over 4 s means 48000 frames per second when no --rate is given.
        QVERIFY(r.out.startsWith(QStringLiteral("192000 frames, 4.000 s"))); // 6 beats at 90
        r = metrivo({"--export-click", dir.filePath(QStringLiteral("y.wav")), "--song", "Early bus"}, QString(),
                    withLibrary);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(oneLine(r) && r.err.contains(QStringLiteral("no song named")), qPrintable(r.err));
        // --song and --map together are refused, and y.wav is never created.
        r = metrivo({"--export-click", dir.filePath(QStringLiteral("y.wav")), "--song", "Late train", "--map", map},
                    QString(), withLibrary);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("y.wav"))));
    }

    // A name that is not valid UTF-8 (Latin-1 "café.wav") is written under exactly that name.
    void exportNameIsBytes()
    {
        QTemporaryDir dir;
        // The program is started through /bin/sh so that printf, not Qt, produces the raw byte
        // octal 351 in the argument. A QString argument would pass through Qt's text encoding.
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // DISPLAY is removed so the run has no display, as in the other tests.
        e.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" --export-click \"$(printf 'caf\\351.wav')\" --tempo 120 --bars 1"),
                 QStringLiteral(METRIVO_BINARY)});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        struct stat st
        { };
        // The path is built from raw bytes: \xe9 is the same byte that printf wrote as octal 351,
        // so only a file named byte for byte passes.
        QCOMPARE(::stat(QByteArray(QFile::encodeName(dir.path()) + "/caf\xe9.wav").constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode) && st.st_size > 44);
    }
};

// QTEST_GUILESS_MAIN builds main around a QCoreApplication, so the test itself never needs a
// display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
