// The tempo sheet from the command line: the built program is run as a script would run it,
// with no display at all.
#include "support/runmetrivo.h"

#include <QTest>

namespace {

using testsupport::Run;
// Runs the built program with these arguments through the test support helper; callers read its
// exitCode, out and err.
Run metrivo(const QStringList &arguments) { return testsupport::runMetrivo(arguments); }

// Ten tab-separated columns: the note value, then ms, Hz and samples for straight, dotted and
// triplet. A CSV run is checked against this with each tab swapped for a comma.
const QString kHeader = QStringLiteral(
    "value\tms\thz\tsamples\tdotted_ms\tdotted_hz\tdotted_samples\ttriplet_ms\ttriplet_hz\ttriplet_samples");

} // namespace

class TestTempoSheetCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsTheSheet_data();
    void printsTheSheet();
    void badValues_data();
    void badValues();
    void helpListsTheOptions();
};

void TestTempoSheetCli::printsTheSheet_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("separator");
    // Rows 1 to 9 hold the note values 2/1 through 1/128, so the quarter is row 4 and the 1/128 is
    // row 9.
    QTest::addColumn<int>("row"); // line of the output, header = 0
    QTest::addColumn<QString>("line");
    // At 120 a quarter lasts 60000/120 = 500 ms, or 2 Hz, or 24000 samples at 48 kHz. Dotted is
    // 1.5 times that (750 ms) and triplet is 2/3 of it (333.333 ms).
    QTest::newRow("120, defaults (quarter, 48 kHz, tsv)")
        << QStringList {"--tempo-sheet", "--tempo", "120"} << "\t" << 4
        << "1/4\t500.000\t2.0000\t24000.00\t750.000\t1.3333\t36000.00\t333.333\t3.0000\t16000.00";
    // At 100 a quarter is 600 ms, so a 16th is 150 ms, and 0.150 × 48000 = 7200 samples.
    QTest::newRow("100, 16th at 48 kHz") << QStringList {
        "--tempo-sheet", "--tempo", "100", "--rate",
        "48000"} << "\t" << 6 << "1/16\t150.000\t6.6667\t7200.00\t225.000\t4.4444\t10800.00\t100.000\t10.0000\t4800.00";
    // 60000/123.45 = 486.027 ms, and 0.486027 × 44100 = 21433.78 samples at 44.1 kHz.
    QTest::newRow("decimal tempo, 44.1 kHz, csv")
        << QStringList {"--tempo-sheet", "--tempo", "123.45", "--rate", "44100", "--format", "csv"} << "," << 4
        << "1/4,486.027,2.0575,21433.78,729.040,1.3717,32150.67,324.018,3.0863,14289.19";
    // With the half note as the beat, 60 gives a 1000 ms half, so 2/1 (four halves) lasts 4000 ms,
    // or 192000 samples at the default 48 kHz.
    QTest::newRow("half-note unit, options in any order")
        << QStringList {"--unit", "half", "--tempo", "60", "--tempo-sheet"} << "\t" << 1
        << "2/1\t4000.000\t0.2500\t192000.00\t6000.000\t0.1667\t288000.00\t2666.667\t0.3750\t128000.00";
    // This row uses the --option=value form. At 240 an eighth is 250 ms, and 1/128 is a sixteenth
    // of that: 15.625 ms.
    QTest::newRow("eighth-note unit, tsv asked")
        << QStringList {"--tempo-sheet", "--tempo=240", "--unit=eighth", "--format=tsv"} << "\t" << 9
        << "1/128\t15.625\t64.0000\t750.00\t23.438\t42.6667\t1125.00\t10.417\t96.0000\t500.00";
}

void TestTempoSheetCli::printsTheSheet()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, separator);
    QFETCH(int, row);
    QFETCH(QString, line);
    const Run r = metrivo(arguments);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // Header, nine rows, then the empty piece that split leaves after the final line feed.
    QCOMPARE(lines.size(), 11);
    QVERIFY(lines.last().isEmpty()); // every line ends in a line feed
    QCOMPARE(lines[0], QString(kHeader).replace(QLatin1Char('\t'), separator));
    const QStringList names {"2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128"};
    for (int i = 0; i < names.size(); ++i) {
        // Each row must split into exactly ten fields and start with the expected note name,
        // whatever separator is used.
        const QStringList fields = lines[i + 1].split(separator);
        QCOMPARE(fields.size(), 10);
        QCOMPARE(fields[0], names[i]);
    }
    QCOMPARE(lines[row], line);
}

void TestTempoSheetCli::badValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A substring the error line must contain. It is the option name, or for unknown options the
    // name as printed, with a control character shown as '?'.
    QTest::addColumn<QString>("mentions");
    QTest::newRow("tempo 0") << QStringList {"--tempo-sheet", "--tempo", "0"} << "--tempo";
    QTest::newRow("tempo abc") << QStringList {"--tempo-sheet", "--tempo", "abc"} << "--tempo";
    QTest::newRow("tempo negative") << QStringList {"--tempo-sheet", "--tempo=-120"} << "--tempo";
    QTest::newRow("tempo too fast") << QStringList {"--tempo-sheet", "--tempo", "1001"} << "--tempo";
    QTest::newRow("tempo missing") << QStringList {"--tempo-sheet"} << "--tempo";
    // An option given with no value still has to name "tempo" somewhere in the message.
    QTest::newRow("tempo without value") << QStringList {"--tempo-sheet", "--tempo"} << "tempo";
    QTest::newRow("rate -1") << QStringList {"--tempo-sheet", "--tempo", "120", "--rate=-1"} << "--rate";
    QTest::newRow("rate 0") << QStringList {"--tempo-sheet", "--tempo", "120", "--rate", "0"} << "--rate";
    QTest::newRow("rate words") << QStringList {"--tempo-sheet", "--tempo", "120", "--rate", "48k"} << "--rate";
    QTest::newRow("unknown unit") << QStringList {"--tempo-sheet", "--tempo", "120", "--unit", "whole"} << "--unit";
    QTest::newRow("unknown format") << QStringList {"--tempo-sheet", "--tempo", "120", "--format", "xlsx"}
                                    << "--format";
    QTest::newRow("tempo with a line feed") << QStringList {"--tempo-sheet", "--tempo", "12\n0"} << "--tempo";
    QTest::newRow("unit with an escape") << QStringList {"--tempo-sheet", "--tempo", "120", "--unit", "\x1b[2Jhalf"}
                                         << "--unit";
    QTest::newRow("unknown option with a line feed")
        << QStringList {"--tempo-sheet", "--tempo", "120", "--bo\ngus"} << "bo?gus";
    QTest::newRow("unknown option") << QStringList {"--tempo-sheet", "--tempo", "120", "--bogus"} << "bogus";
}

// One line on standard error, exit code 2, nothing on standard output.
void TestTempoSheetCli::badValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentions);
    const Run r = metrivo(arguments);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QString());
    // Exactly one line feed, and it is the last character, so the error is a single line.
    QVERIFY2(r.err.endsWith(QLatin1Char('\n')) && r.err.count(QLatin1Char('\n')) == 1, qPrintable(r.err));
    QVERIFY2(r.err.startsWith(QLatin1String("metrivo: ")) && r.err.contains(mentions), qPrintable(r.err));
    // The error text must never pass an escape character through to the terminal.
    QVERIFY(!r.err.contains(QChar(0x1b)));
}

void TestTempoSheetCli::helpListsTheOptions()
{
    // Help exits with 0 and prints to standard output.
    const Run r = metrivo({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    // Each option is looked for together with its value placeholder, so renaming a placeholder
    // fails this check.
    for (const char *option : {"--tempo-sheet", "--tempo <bpm>", "--rate <hz>", "--unit <unit>", "--format <format>"})
        QVERIFY2(r.out.contains(QLatin1String(option)), option);
}

// Runs the tests without a GUI application object, matching the display-free command-line use.
QTEST_GUILESS_MAIN(TestTempoSheetCli)
#include "tst_temposheet_cli.moc"
