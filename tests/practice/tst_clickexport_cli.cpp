// The click export from the command line: the built program run as a script would run it,
// with no display; bad values are refused in one line with exit code 2 and write nothing.
#include "logic/practice/clickexport.h"
#include "support/runmetrivo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

using testsupport::Run;

namespace {
// Every check in this file goes through this wrapper: it runs the built program with the given
// arguments and hands back its exit code and its standard output and error as text.
Run metrivo(const QStringList &arguments) { return testsupport::runMetrivo(arguments); }
} // namespace

// Three checks on the command line: a valid export gives the same file as the library, each bad
// value is refused, and --help names the options.
class TestClickExportCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesTheFile();
    void badValues_data();
    void badValues();
    void helpListsTheOptions();
};

void TestClickExportCli::writesTheFile()
{
    QTemporaryDir dir;
    // A name a shell would expand is taken as it is.
    const QString name = QStringLiteral("$HOME *;x.wav");
    // The ramp 100-140/4 and --tempo 120 are both given. The library run below starts at 100 with
    // a step of 5, so the file matches only if the ramp's start replaces --tempo and a step of 5
    // is used when none is given.
    const Run r = metrivo({"--export-click", dir.filePath(name),
                           "--tempo",        "120",
                           "--bars",         "8",
                           "--signature",    "7/8",
                           "--groups",       "2+2+3",
                           "--subdivision",  "2",
                           "--count-in",     "1",
                           "--ramp",         "100-140/4",
                           "--rate",         "44100",
                           "--bits",         "24",
                           "--sound",        "Woodblock 1"});
    QCOMPARE(r.exitCode, 0);
    // Exactly one file, under the name as given: the dollar sign, the space, the star and the
    // semicolon must all reach the file system unchanged.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {name});

    // The same export done in the library gives the same bytes.
    metronome::PracticeSettings s;
    // These are the library settings the command line is expected to build: 7/8 in 2+2+3, eighths,
    // one bar of count-in, and a trainer from 100 to 140 every 4 bars.
    s.numerator = 7;
    s.denominator = 8;
    s.groups = {2, 2, 3};
    s.subdivision = 2;
    s.countInBars = 1;
    s.tempo = 100;
    s.trainer = true;
    s.trainerTarget = 140;
    s.trainerEvery = 4;
    s.trainerStep = 5;
    const metronome::ExportFormat format {44100, 24};
    // --sound "Woodblock 1" must end up as the stem Woodblk1, with Sticks as the second sound, or
    // the bytes compared below differ.
    const auto samples = metronome::loadClickSamples(QStringLiteral("Woodblk1"), QStringLiteral("Sticks"), 44100);
    QVERIFY(samples);
    const QString mine = dir.filePath(QStringLiteral("mine.wav"));
    QCOMPARE(metronome::exportClickTrack(QFile::encodeName(mine), s, 8, format, *samples), QString());
    QFile a(dir.filePath(name)), b(mine);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The files must match byte for byte, header included, not just in length.
    QCOMPARE(a.readAll(), b.readAll());
    const metronome::ExportPlan plan = metronome::planExport(s, 8, format);
    // The program's summary starts with the frame count and names the byte count. Both come from
    // planExport for the same settings, so the numbers the program reports are the planned ones.
    QVERIFY2(r.out.startsWith(QStringLiteral("%1 frames, ").arg(plan.frames)), qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("%1 bytes").arg(qint64(plan.bytes))));
}

void TestClickExportCli::badValues_data()
{
    // Each row gives the arguments that follow --export-click and its path, and a fragment the
    // single error line must contain, usually the name of the option at fault.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList base {"--tempo", "120", "--bars", "4"};
    QTest::newRow("no tempo") << QStringList {"--bars", "4"} << "--export-click needs --tempo";
    QTest::newRow("tempo 0") << QStringList {"--tempo", "0", "--bars", "4"} << "--tempo:";
    QTest::newRow("no bars") << QStringList {"--tempo", "120"} << "--export-click needs --bars";
    QTest::newRow("bars 0") << QStringList {"--tempo", "120", "--bars", "0"} << "--bars:";
    QTest::newRow("rate 22050") << (base + QStringList {"--rate", "22050"}) << "--rate:";
    QTest::newRow("bits 8") << (base + QStringList {"--bits", "8"}) << "--bits:";
    QTest::newRow("signature 7") << (base + QStringList {"--signature", "7"}) << "--signature:";
    QTest::newRow("signature 0/8") << (base + QStringList {"--signature", "0/8"}) << "--signature:";
    QTest::newRow("groups that miss the bar")
        << (base + QStringList {"--signature", "7/8", "--groups", "3+3"}) << "--groups:";
    QTest::newRow("subdivision 7") << (base + QStringList {"--subdivision", "7"}) << "--subdivision:";
    QTest::newRow("count-in 3") << (base + QStringList {"--count-in", "3"}) << "--count-in:";
    QTest::newRow("ramp without bars") << (base + QStringList {"--ramp", "100-140"}) << "--ramp:";
    QTest::newRow("ramp to 0") << (base + QStringList {"--ramp", "100-0/4"}) << "--ramp:";
    // A tempo that is not a number is still reported even though the ramp would supply a starting
    // tempo, so --tempo is checked as given.
    QTest::newRow("ramp with a bad tempo beside it")
        << QStringList {"--tempo", "x", "--bars", "4", "--ramp", "100-140/4"} << "--tempo:";
    // At 1 BPM, 90000 bars of 96 kHz 24-bit audio would be too large for a WAV file. This limit is
    // reported against --bars, not against the rate or the bits.
    QTest::newRow("too long for a WAV file")
        << QStringList {"--tempo", "1", "--bars", "90000", "--rate", "96000", "--bits", "24"} << "--bars:";
    // The name carries a newline and a terminal escape sequence. badValues requires the error to
    // stay on one line with no escape character, so the name must not be echoed as it is.
    QTest::newRow("unknown sound") << (base + QStringList {"--sound", "Cowbell\n\x1b[31m"}) << "--sound:";
    // Only "swing" is required, so the message may show the option with or without its dashes.
    QTest::newRow("unknown option") << (base + QStringList {"--swing", "60"}) << "swing";
}

void TestClickExportCli::badValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The output path comes right after --export-click; the row's arguments follow, so every row
    // is checked with a real target it must not create.
    const Run r = metrivo(QStringList {"--export-click", dir.filePath(QStringLiteral("out.wav"))} + arguments);
    QCOMPARE(r.exitCode, 2);
    // The message must start with the program name and a colon.
    QVERIFY2(r.err.startsWith(QStringLiteral("metrivo: ")) && r.err.contains(message), qPrintable(r.err));
    // One newline in all: the refusal is a single line.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(!r.err.contains(QChar(0x1b)), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    // The folder stays empty, so no partial or temporary file is left behind on refusal.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestClickExportCli::helpListsTheOptions()
{
    // --help must exit with 0, not with the code 2 used for refusals.
    const Run r = metrivo({"--help"});
    QCOMPARE(r.exitCode, 0);
    // The list includes --tempo-sheet, an option no other check in this file uses.
    for (const char *option : {"--export-click", "--tempo", "--rate", "--bars", "--signature", "--groups",
                               "--subdivision", "--count-in", "--ramp", "--bits", "--sound", "--tempo-sheet"})
        QVERIFY2(r.out.contains(QLatin1String(option)), option);
}

QTEST_GUILESS_MAIN(TestClickExportCli)
#include "tst_clickexport_cli.moc"
