// The tempo sheet's figures against published delay charts, the tempo units, decimal tempos,
// the reverb lines and the text output, without any widget.
#include "logic/music/musictables.h"
#include "logic/temposheet/temposheet.h"

#include <QLocale>
#include <QTest>

#include <cmath>

using namespace temposheet;

namespace {

int rowOf(const QString &name)
{
    // Nine rows, 2/1 down to 1/128; -1 means no such name, which delayCharts rejects.
    for (int i = 0; i < 9; ++i)
        if (rowName(i) == name)
            return i;
    return -1;
}

// Only tempo, unit and rate are set; every other input keeps the default of Inputs.
Inputs inputs(double tempo, int unitRow = kQuarterUnit, qint64 rate = 48000)
{
    Inputs in;
    in.tempo = tempo;
    in.unitRow = unitRow;
    in.rate = rate;
    return in;
}

} // namespace

class TestTempoSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void delayCharts_data();
    void delayCharts();
    void rowNamesFollowTheNoteTable();
    void tupletsReadThePagesTable_data();
    void tupletsReadThePagesTable();
    void barAndReverb_data();
    void barAndReverb();
    void undefinedBar();
    void parsing_data();
    void parsing();
    void keywords();
    void tableText();
    void tableTextIgnoresLocale();
    void recomputationSpeed();
};

// Published charts give the delay in ms (and often Hz) per value; a few give samples.
void TestTempoSheet::delayCharts_data()
{
    QTest::addColumn<double>("tempo");
    QTest::addColumn<int>("unit");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("hz");
    QTest::addColumn<QString>("samples");
    const int q = kQuarterUnit;
    // 60000 / 120 = 500 ms; 1000 / 500 = 2 Hz; 0.5 s × 48000 = 24000 samples.
    QTest::newRow("120 quarter") << 120.0 << q << qint64(48000) << "1/4" << int(StraightGroup) << "500.000"
                                 << "2.0000"
                                 << "24000.00";
    QTest::newRow("120 whole") << 120.0 << q << qint64(48000) << "1/1" << int(StraightGroup) << "2000.000"
                               << "0.5000"
                               << "96000.00";
    QTest::newRow("120 double whole") << 120.0 << q << qint64(48000) << "2/1" << int(StraightGroup) << "4000.000"
                                      << "0.2500"
                                      << "192000.00";
    // A dotted 8th is 250 × 1.5 = 375 ms, 1000 / 375 = 2.6667 Hz, 0.375 × 48000 = 18000 samples.
    QTest::newRow("120 dotted 8th") << 120.0 << q << qint64(48000) << "1/8" << int(DottedGroup) << "375.000"
                                    << "2.6667"
                                    << "18000.00";
    // An 8th triplet is 250 × 2/3 = 166.667 ms, so 6 Hz and 8000 samples.
    QTest::newRow("120 8th triplet") << 120.0 << q << qint64(48000) << "1/8" << int(TripletGroup) << "166.667"
                                     << "6.0000"
                                     << "8000.00";
    // 500 × 2/3 = 333.333 ms; at 44.1 kHz that is 44100 / 3 = 14700 samples.
    QTest::newRow("120 quarter triplet") << 120.0 << q << qint64(44100) << "1/4" << int(TripletGroup) << "333.333"
                                         << "3.0000"
                                         << "14700.00";
    // 500 / 32 = 15.625 ms, the shortest row.
    QTest::newRow("120 128th") << 120.0 << q << qint64(48000) << "1/128" << int(StraightGroup) << "15.625"
                               << "64.0000"
                               << "750.00";
    QTest::newRow("100 16th") << 100.0 << q << qint64(48000) << "1/16" << int(StraightGroup) << "150.000"
                              << "6.6667"
                              << "7200.00";
    QTest::newRow("100 dotted 8th") << 100.0 << q << qint64(48000) << "1/8" << int(DottedGroup) << "450.000"
                                    << "2.2222"
                                    << "21600.00";
    // 60000 / 140 = 428.571 ms; 44100 × 60 / 140 = 18900 samples.
    QTest::newRow("140 quarter") << 140.0 << q << qint64(44100) << "1/4" << int(StraightGroup) << "428.571"
                                 << "2.3333"
                                 << "18900.00";
    QTest::newRow("140 dotted 8th") << 140.0 << q << qint64(44100) << "1/8" << int(DottedGroup) << "321.429"
                                    << "3.1111"
                                    << "14175.00";
    // The quarter is 666.667 ms, the 16th 166.667, its triplet 111.111; × 96 samples per ms gives
    // 10666.67.
    QTest::newRow("90 16th triplet") << 90.0 << q << qint64(96000) << "1/16" << int(TripletGroup) << "111.111"
                                     << "9.0000"
                                     << "10666.67";
    // The tempo unit: the same figures as the quarter-note tempo that lasts as long.
    QTest::newRow("60 in halves = 120") << 60.0 << 0 << qint64(48000) << "1/4" << int(StraightGroup) << "500.000"
                                        << "2.0000"
                                        << "24000.00";
    // An eighth beat of 60000 / 240 = 250 ms is the eighth at quarter = 120, so the dotted 8th is
    // again 375 ms.
    QTest::newRow("240 in eighths = 120") << 240.0 << 2 << qint64(48000) << "1/8" << int(DottedGroup) << "375.000"
                                          << "2.6667"
                                          << "18000.00";
    // The eighth lasts 1000 ms here, so the quarter is 2000 ms.
    QTest::newRow("60 in eighths, quarter") << 60.0 << 2 << qint64(48000) << "1/4" << int(StraightGroup) << "2000.000"
                                            << "0.5000"
                                            << "96000.00";
    // Decimal tempos (a tapped or typed 123.45).
    QTest::newRow("123.45 quarter") << 123.45 << q << qint64(44100) << "1/4" << int(StraightGroup) << "486.027"
                                    << "2.0575"
                                    << "21433.78";
    // The quarter is 60000 / 99.5 = 603.015 ms, the eighth half that, 301.508; 0.301508 × 48000 =
    // 14472.36.
    QTest::newRow("99.5 8th") << 99.5 << q << qint64(48000) << "1/8" << int(StraightGroup) << "301.508"
                              << "3.3167"
                              << "14472.36";
    // At 1 BPM in halves the half lasts 60 s, the double whole 240 s and its dotted form 360 s;
    // 360 × 192000 = 69120000 samples, and 1000 / 360000 rounds to 0.0028 Hz.
    QTest::newRow("1 BPM double whole, 192 kHz")
        << 1.0 << 0 << qint64(192000) << "2/1" << int(DottedGroup) << "360000.000"
        << "0.0028"
        << "69120000.00";
    // The eighth is 60 ms, the 1/128 a sixteenth of that, 3.75 ms, and its triplet 2.5 ms, so 400
    // Hz and 0.0025 × 44100 = 110.25 samples.
    QTest::newRow("1000 BPM 128th") << 1000.0 << 2 << qint64(44100) << "1/128" << int(TripletGroup) << "2.500"
                                    << "400.0000"
                                    << "110.25";
}

void TestTempoSheet::delayCharts()
{
    QFETCH(double, tempo);
    QFETCH(int, unit);
    QFETCH(qint64, rate);
    QFETCH(QString, value);
    QFETCH(int, group);
    const Sheet s = compute(inputs(tempo, unit, rate));
    const int row = rowOf(value);
    QVERIFY(row >= 0);
    // Rows are indexed by note value and cells by group column.
    const Cell &c = s.rows[std::size_t(row)].cells[std::size_t(group)];
    // The formatted texts are compared, so the rounding of each formatter (3, 4 and 2 places) is
    // part of the check.
    QTEST(msText(c.ms), "ms");
    QTEST(hzText(c.hz), "hz");
    QTEST(samplesText(c.samples), "samples");
}

void TestTempoSheet::rowNamesFollowTheNoteTable()
{
    const QStringList expected {"2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128"};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(rowName(i), expected[i]);
        // The row's value is the reciprocal of the note table's units entry, so names and table
        // must stay in the same order.
        QCOMPARE(compute(inputs(60)).rows[std::size_t(i)].value, 1.0 / musiccalc::kNoteValues[std::size_t(i)].units);
    }
    // Out-of-range rows give an empty name, which is what ends the search in rowOf.
    QVERIFY(rowName(9).isEmpty());
    QVERIFY(rowName(-1).isEmpty());
}

// Each tuplet of the list scales the value by the page's own ratio (notes replaced / played).
void TestTempoSheet::tupletsReadThePagesTable_data()
{
    QTest::addColumn<int>("tupletRow");
    // One data row per tuplet entry, so growing the list grows the test.
    for (int r = 0; r < int(musiccalc::kTuplets.size()); ++r)
        QTest::addRow("row %d", r) << r;
}

void TestTempoSheet::tupletsReadThePagesTable()
{
    QFETCH(int, tupletRow);
    Inputs in = inputs(120);
    in.tupletRow = tupletRow;
    const Sheet s = compute(in);
    const musiccalc::Tuplet &t = musiccalc::kTuplets[std::size_t(tupletRow)];
    // Played is the ratio's denominator and replaced its numerator.
    QCOMPARE(s.tupletPlayed, t.den);
    QCOMPARE(s.tupletReplaced, t.num);
    const Cell &quarter = s.rows[3].cells[TupletGroup];
    // At 120 the quarter is 500 ms, scaled by replaced / played: 500 × 4 / 5 = 400 for the
    // quintuplet.
    QCOMPARE(msText(quarter.ms), msText(500.0 * double(t.num) / double(t.den)));
    // The triplet columns stay the triplet's whatever the list holds.
    QCOMPARE(msText(s.rows[3].cells[TripletGroup].ms), QStringLiteral("333.333"));
    if (tupletRow == 3) // quintuplet, 5 in the time of 4
        QCOMPARE(msText(quarter.ms), QStringLiteral("400.000"));
}

void TestTempoSheet::barAndReverb_data()
{
    QTest::addColumn<double>("tempo");
    QTest::addColumn<int>("unit");
    QTest::addColumn<qint64>("num");
    QTest::addColumn<qint64>("den");
    QTest::addColumn<int>("preDelay");
    QTest::addColumn<QString>("beat");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("barSamples");
    QTest::addColumn<QStringList>("decays"); // bar, half, quarter, eighth
    QTest::addColumn<QString>("preDelayMs");
    // Pre-delay is the whole note over the divisor: 2000 / 64 = 31.25 ms; each decay is its note
    // minus that, e.g. bar 2000 − 31.25 = 1968.75 and quarter 500 − 31.25 = 468.75.
    QTest::newRow("4/4 at 120, 64th") << 120.0 << kQuarterUnit << qint64(4) << qint64(4) << 64 << "500.000"
                                      << "2000.000"
                                      << "96000.00" << QStringList {"1968.750", "968.750", "468.750", "218.750"}
                                      << "31.250";
    // The divisor 128 halves the pre-delay to 15.625 and each decay grows by as much.
    QTest::newRow("4/4 at 120, 128th") << 120.0 << kQuarterUnit << qint64(4) << qint64(4) << 128 << "500.000"
                                       << "2000.000"
                                       << "96000.00" << QStringList {"1984.375", "984.375", "484.375", "234.375"}
                                       << "15.625";
    // The beat is the eighth, 250 ms, and the bar six of them, 1500 ms; the half, quarter and
    // eighth decays match 4/4 because only the bar line depends on the signature.
    QTest::newRow("6/8 at 120") << 120.0 << kQuarterUnit << qint64(6) << qint64(8) << 64 << "250.000"
                                << "1500.000"
                                << "72000.00" << QStringList {"1468.750", "968.750", "468.750", "218.750"} << "31.250";
    // The eighth lasts 333.333 ms; the bar is 7 × that = 2333.333 ms and 2.333333 s × 48000 =
    // 112000 samples; the whole note 2666.667 / 64 gives the 41.667 ms pre-delay.
    QTest::newRow("7/8 at 180 eighths") << 180.0 << 2 << qint64(7) << qint64(8) << 64 << "333.333"
                                        << "2333.333"
                                        << "112000.00" << QStringList {"2291.667", "1291.667", "625.000", "291.667"}
                                        << "41.667";
    // The half beat lasts 1000 ms, the bar 3000; the whole note of 2000 ms over 128 gives 15.625.
    QTest::newRow("3/2 at 60 halves") << 60.0 << 0 << qint64(3) << qint64(2) << 128 << "1000.000"
                                      << "3000.000"
                                      << "144000.00" << QStringList {"2984.375", "984.375", "484.375", "234.375"}
                                      << "15.625";
}

void TestTempoSheet::barAndReverb()
{
    QFETCH(double, tempo);
    QFETCH(int, unit);
    QFETCH(qint64, num);
    QFETCH(qint64, den);
    QFETCH(int, preDelay);
    QFETCH(QStringList, decays);
    Inputs in = inputs(tempo, unit);
    in.signatureNum = num;
    in.signatureDen = den;
    in.preDelayDivisor = preDelay;
    const Sheet s = compute(in);
    QVERIFY(s.barDefined);
    QTEST(msText(s.beatMs), "beat");
    QTEST(msText(s.barMs), "bar");
    QTEST(samplesText(s.barSamples), "barSamples");
    for (int i = 0; i < kReverbRowCount; ++i) {
        const ReverbLine &line = s.reverb[std::size_t(i)];
        QTEST(msText(line.preDelayMs), "preDelayMs");
        QCOMPARE(msText(line.decayMs), decays[i]);
        // Each line's total is its pre-delay plus its decay.
        QCOMPARE(line.preDelayMs + line.decayMs, line.valueMs);
    }
}

// A denominator or numerator of 0 (a field being typed on the page) defines no bar.
void TestTempoSheet::undefinedBar()
{
    // Either zero leaves the bar undefined while the note rows are still computed.
    for (auto [num, den] : {std::pair<qint64, qint64> {4, 0}, {0, 4}}) {
        Inputs in = inputs(120);
        in.signatureNum = num;
        in.signatureDen = den;
        const Sheet s = compute(in);
        QVERIFY(!s.barDefined);
        // Even with no bar, the bar line's decay must not come out infinite or NaN.
        QVERIFY(std::isfinite(s.reverb[ReverbBar].decayMs));
        QCOMPARE(msText(s.rows[3].cells[StraightGroup].ms), QStringLiteral("500.000")); // the rest stands
    }
    // Rows out of their tables fall back to the defaults rather than read past them.
    Inputs bad = inputs(120);
    // Unit row 7, tuplet row −3 and divisor 3 all lie outside what the sheet accepts; s.inputs
    // holds the inputs as compute actually used them.
    bad.unitRow = 7;
    bad.tupletRow = -3;
    bad.preDelayDivisor = 3;
    const Sheet s = compute(bad);
    QCOMPARE(s.inputs.unitRow, kQuarterUnit);
    QCOMPARE(s.inputs.tupletRow, musiccalc::kStartTupletRow);
    QCOMPARE(s.inputs.preDelayDivisor, 64);
}

void TestTempoSheet::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isTempo");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<bool>("isRate");
    QTest::newRow("120") << "120" << true << 120.0 << false;
    QTest::newRow("123.45") << "123.45" << true << 123.45 << false;
    QTest::newRow("comma") << "123,45" << true << 123.45 << false;
    QTest::newRow("trailing point") << "90." << true << 90.0 << false;
    QTest::newRow("blanks") << " 60 " << true << 60.0 << false;
    QTest::newRow("1") << "1" << true << 1.0 << false;
    // 1000 is the highest tempo and also a valid whole-number rate.
    QTest::newRow("1000") << "1000" << true << 1000.0 << true;
    // Above 1000 a whole number is only a rate.
    QTest::newRow("48000") << "48000" << false << 0.0 << true;
    // Tempos below 1 are refused, so 0 and 0.5 are neither tempo nor rate.
    QTest::newRow("0") << "0" << false << 0.0 << false;
    QTest::newRow("0.5") << "0.5" << false << 0.0 << false;
    QTest::newRow("1000.5") << "1000.5" << false << 0.0 << false;
    QTest::newRow("negative") << "-1" << false << 0.0 << false;
    QTest::newRow("abc") << "abc" << false << 0.0 << false;
    QTest::newRow("empty") << "" << false << 0.0 << false;
    // Only plain digits with at most one decimal point or comma count; exponents, inf, nan and hex
    // are all refused.
    QTest::newRow("exponent") << "1e2" << false << 0.0 << false;
    QTest::newRow("inf") << "inf" << false << 0.0 << false;
    QTest::newRow("nan") << "nan" << false << 0.0 << false;
    QTest::newRow("two points") << "1.2.3" << false << 0.0 << false;
    QTest::newRow("hex") << "0x10" << false << 0.0 << false;
    // 192000 passes as a rate and 1000001 does not.
    QTest::newRow("rate too high") << "1000001" << false << 0.0 << false;
    QTest::newRow("rate 192000") << "192000" << false << 0.0 << true;
    QTest::newRow("rate with a point") << "48000.5" << false << 0.0 << false;
}

void TestTempoSheet::parsing()
{
    QFETCH(QString, text);
    QFETCH(bool, isTempo);
    QFETCH(double, tempo);
    QFETCH(bool, isRate);
    const std::optional<double> t = parseTempo(text);
    QCOMPARE(t.has_value(), isTempo);
    if (isTempo)
        QCOMPARE(*t, tempo);
    // The rate parser is checked on every text, including those that are tempos.
    QCOMPARE(parseRate(text).has_value(), isRate);
}

void TestTempoSheet::keywords()
{
    QCOMPARE(unitFromKeyword(QStringLiteral("half")), std::optional<int>(0));
    QCOMPARE(unitFromKeyword(QStringLiteral("quarter")), std::optional<int>(1));
    QCOMPARE(unitFromKeyword(QStringLiteral("eighth")), std::optional<int>(2));
    // Keywords are case-sensitive and only half, quarter and eighth exist.
    QVERIFY(!unitFromKeyword(QStringLiteral("Quarter")));
    QVERIFY(!unitFromKeyword(QStringLiteral("whole")));
    // Every unit row's keyword must read back to the same row.
    for (int u = 0; u < kUnitCount; ++u)
        QCOMPARE(unitFromKeyword(unitKeyword(u)), std::optional<int>(u));
    // A unit's value is its fraction of a whole note.
    QCOMPARE(unitValue(0), 0.5);
    QCOMPARE(unitValue(1), 0.25);
    QCOMPARE(unitValue(2), 0.125);
    QVERIFY(formatFromKeyword(QStringLiteral("tsv")) == Format::Tsv);
    QVERIFY(formatFromKeyword(QStringLiteral("csv")) == Format::Csv);
    QVERIFY(!formatFromKeyword(QStringLiteral("xls")));
}

void TestTempoSheet::tableText()
{
    const Sheet s = compute(inputs(120));
    const QStringList tsv = temposheet::tableText(s, Format::Tsv).split(QLatin1Char('\n'));
    // Splitting on line feeds yields the header, nine rows and an empty tail.
    QCOMPARE(tsv.size(), 11); // header, nine rows, and the empty piece after the last line feed
    QCOMPARE(
        tsv[0],
        QStringLiteral(
            "value\tms\thz\tsamples\tdotted_ms\tdotted_hz\tdotted_samples\ttriplet_ms\ttriplet_hz\ttriplet_samples"));
    // Row 4 is the quarter: header at 0, 2/1 at 1; dotted is 750 ms and triplet 333.333.
    QCOMPARE(tsv[4],
             QStringLiteral("1/4\t500.000\t2.0000\t24000.00\t750.000\t1.3333\t36000.00\t333.333\t3.0000\t16000.00"));
    // Row 9 is 1/128: 15.625 ms, dotted 23.438, triplet 10.417.
    QCOMPARE(tsv[9],
             QStringLiteral("1/128\t15.625\t64.0000\t750.00\t23.438\t42.6667\t1125.00\t10.417\t96.0000\t500.00"));
    QVERIFY(tsv[10].isEmpty());
    for (int i = 1; i <= 9; ++i)
        QCOMPARE(tsv[i].split(QLatin1Char('\t')).first(), rowName(i - 1));

    const QStringList csv = temposheet::tableText(s, Format::Csv).split(QLatin1Char('\n'));
    // In English the CSV text is the TSV text with commas for tabs.
    QCOMPARE(csv[0], QString(tsv[0]).replace(QLatin1Char('\t'), QLatin1Char(',')));
    QCOMPARE(csv[4], QString(tsv[4]).replace(QLatin1Char('\t'), QLatin1Char(',')));

    // With the chosen tuplet: three more columns named after it (quintuplet, 5 in the time of 4).
    Inputs in = inputs(120);
    in.tupletRow = 3;
    // The third argument adds the tuplet's columns: at 120 the quintuplet quarter is 400 ms, 2.5
    // Hz and 19200 samples.
    const QStringList wide = temposheet::tableText(compute(in), Format::Csv, true).split(QLatin1Char('\n'));
    QVERIFY(wide[0].endsWith(QLatin1String(",tuplet_5in4_ms,tuplet_5in4_hz,tuplet_5in4_samples")));
    QVERIFY(wide[4].endsWith(QLatin1String(",400.000,2.5000,19200.00")));

    // In French: decimal commas, and semicolons between CSV fields.
    QCOMPARE(temposheet::tableText(s, Format::Tsv, false, true).split(QLatin1Char('\n'))[4],
             QString(tsv[4]).replace(QLatin1Char('.'), QLatin1Char(',')));
    // With the fourth argument the decimal separator becomes a comma, so CSV fields are split by
    // semicolons instead.
    QCOMPARE(temposheet::tableText(s, Format::Csv, false, true).split(QLatin1Char('\n'))[4],
             QStringLiteral("1/4;500,000;2,0000;24000,00;750,000;1,3333;36000,00;333,333;3,0000;16000,00"));
}

// Numbers carry a point and no grouping whatever the default locale says.
void TestTempoSheet::tableTextIgnoresLocale()
{
    // The default locale is restored after, so other functions see the one they started with.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // At 1 BPM in halves at 192 kHz the sample count reaches 69120000.00, long enough that any
    // grouping or decimal comma would show.
    const QString fr = temposheet::tableText(compute(inputs(1, 0, 192000)), Format::Tsv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString de = temposheet::tableText(compute(inputs(1, 0, 192000)), Format::Tsv);
    QLocale::setDefault(saved);
    QCOMPARE(fr, de);
    QVERIFY(fr.contains(QLatin1String("\t69120000.00\t")));
    // Neither a comma nor a blank appears anywhere in the text.
    QVERIFY(!fr.contains(QLatin1Char(',')));
    QVERIFY(!fr.contains(QLatin1Char(' ')));
}

// The window recomputes on every keystroke: the sheet and its text must cost next to nothing.
void TestTempoSheet::recomputationSpeed()
{
    // At 96 kHz the sample counts are large.
    Inputs in = inputs(123.45, kQuarterUnit, 96000);
    // The tempo steps by 0.01 and wraps from 900 back to 1, so each pass computes from new inputs;
    // the text includes the tuplet columns.
    QBENCHMARK
    {
        in.tempo = in.tempo < 900 ? in.tempo + 0.01 : 1;
        const Sheet s = compute(in);
        const QString text = temposheet::tableText(s, Format::Tsv, true);
        QVERIFY(!text.isEmpty());
    }
}

// Only the sheet and its text are used, so no GUI application is built.
QTEST_GUILESS_MAIN(TestTempoSheet)
#include "tst_temposheet.moc"
