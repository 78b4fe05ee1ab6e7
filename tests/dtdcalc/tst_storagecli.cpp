// metrivo --storage run as a user would: the built program, no display, figures on standard
// output and exit code 0; a bad value gives one line on standard error, nothing else, code 2.
#include "support/runmetrivo.h"

#include <QTest>

namespace {

using testsupport::Run;
Run run(const QStringList &arguments) { return testsupport::runMetrivo(arguments); }

} // namespace

class TestStorageCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void figures_data();
    void figures();
    void badValues_data();
    void badValues();
};

// Each row is one command line and the pieces of text its standard output must contain. The
// figures follow from whole bytes per sample: 24 bits take 3 bytes, so 3 × 48000 × 2 tracks is
// 288,000 bytes a second, or 2.304 Mbit/s, and 3 h (10,800 s) gives 3,110,400,000 bytes.
void TestStorageCli::figures_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("24/48 stereo, 3 h") << "--storage --bits 24 --rate 48000 --tracks 2 --time 3h"
                                       << QStringList {"Size:            3.11 GB = 2.90 GiB (3110400000 bytes)",
                                                       "Data rate:       2.304 Mbit/s (0.288 MB/s)", "WAV (RIFF)  ",
                                                       "FAT32  ", "APFS  "};
    QTest::newRow("24/96, 32 tracks, 1 h")
        << "--storage --bits 24 --rate 96000 --tracks 32 --time 1h"
        << QStringList {"33.18 GB = 30.90 GiB (33177600000 bytes)", "stops after 7 min 46 s"};
    // 1h60m adds up to 7200 s. Six 3-byte samples make 18-byte frames, and about 4 GiB of those at
    // 48 kHz lasts 4971 s, which is the 1 h 22 min 51 s checked here.
    QTest::newRow("5.1 at 24/48, 2 h, 1h60m") << "--storage --bits 24 --rate 48000 --tracks 6 --time 1h60m"
                                              << QStringList {"6.22 GB = 5.79 GiB", "stops after 1 h 22 min 51 s"};
    // The trailing "28" after the stop time is the file count for the week: 604,800 s split every
    // 22,369 s needs 27 full files plus one more.
    QTest::newRow("stereo 16/48 for a week")
        << "--storage --bits 16 --rate 48000 --tracks 2 --time 1w"
        << QStringList {"6 h 12 min 49 s", "stops after 6 h 12 min 49 s  28", "Recording time:  7 d 0 h 0 min 0 s"};
    // 64 GiB is 68,719,476,736 bytes, but only whole 6-byte frames count. That is 11,453,246,122
    // frames, or 68,719,476,732 bytes, and at 48 kHz it lasts 238,609 s = 2 d 18 h 16 min 49 s.
    QTest::newRow("64 GiB of space") << "--storage --bits 24 --rate 48000 --tracks 2 --space 64GiB"
                                     << QStringList {"Disk space:      68.72 GB = 64.00 GiB (68719476736 bytes)",
                                                     "Recording time:  2 d 18 h 16 min 49 s",
                                                     "Size:            68.72 GB = 64.00 GiB (68719476732 bytes)"};
    QTest::newRow("64 GB of space, mono files")
        << "--storage --bits=16 --rate=44100 --tracks=4 --space=64GB --mono-files"
        << QStringList {"one mono file per track", "Recording time:  2 d 2 h 23 min 25 s"};
    // 6 bytes × 384,000 × 999 tracks is 2,301,696,000 bytes a second, which is 18,413,568,000
    // bit/s. The total still fits in a signed 64-bit value.
    QTest::newRow("999 tracks x 384 kHz x 48 bit x 99 weeks")
        << "--storage --bits 48 --rate 384000 --tracks 999 --time 99w"
        << QStringList {"137.81 PB = 122.40 PiB (137814508339200000 bytes)", "18413.568 Mbit/s"};
    QTest::newRow("file systems judged as RF64")
        << "--storage --tracks 2 --time 1w --file-format rf64" << QStringList {"the header of RF64/BW64"};
}

// A run counts only if it exits with 0, writes nothing to standard error and prints every expected
// piece somewhere in its output.
void TestStorageCli::figures()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    // The line is split on single blanks, so rows may not hold double blanks or a value that
    // contains a blank.
    const Run r = run(line.split(QLatin1Char(' ')));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    for (const QString &e : expected)
        QVERIFY2(r.out.contains(e), qPrintable(e + QLatin1String("\n--- in ---\n") + r.out));
}

// Each row must be refused, whether the value is malformed, out of range, conflicting, unknown or
// missing.
void TestStorageCli::badValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("time without unit") << "--storage --time 90";
    QTest::newRow("time with a bad unit") << "--storage --time 3x";
    QTest::newRow("negative time") << "--storage --time -3h";
    // The number of weeks fits in 64 bits, but the count in seconds does not.
    QTest::newRow("time beyond 64 bits") << "--storage --time 99999999999999999w";
    QTest::newRow("space without unit") << "--storage --space 64";
    QTest::newRow("space with a bad unit") << "--storage --space 64XB";
    QTest::newRow("both time and space") << "--storage --time 1h --space 1GB";
    QTest::newRow("neither time nor space") << "--storage --bits 24";
    QTest::newRow("bits 0") << "--storage --bits 0 --time 1h";
    QTest::newRow("bits 65") << "--storage --bits 65 --time 1h";
    QTest::newRow("bits not a number") << "--storage --bits many --time 1h";
    QTest::newRow("rate negative") << "--storage --rate -48000 --time 1h";
    QTest::newRow("tracks 0") << "--storage --tracks 0 --time 1h";
    QTest::newRow("tracks with a fraction") << "--storage --tracks 2.5 --time 1h";
    QTest::newRow("file format unknown") << "--storage --time 1h --file-format mp3";
    // Each value is accepted by itself, but bytes per second times the duration overflows 64 bits.
    QTest::newRow("recording beyond 64 bits")
        << "--storage --bits 48 --rate 384000 --tracks 9223372036854775807 --time 1w";
    QTest::newRow("unknown option") << "--storage --time 1h --frobnicate";
    QTest::newRow("value missing") << "--storage --time";
}

// A refusal must print nothing on standard output and exactly one line on standard error, prefixed
// with the program name.
void TestStorageCli::badValues()
{
    QFETCH(QString, line);
    const Run r = run(line.split(QLatin1Char(' ')));
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QLatin1String("metrivo: ")), qPrintable(r.err));
    // Exactly one newline, together with the endsWith check, means one complete line with nothing
    // after it.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY(r.err.endsWith(QLatin1Char('\n')));
}

// No display is needed, so the test runs with a non-GUI application object.
QTEST_GUILESS_MAIN(TestStorageCli)
#include "tst_storagecli.moc"
