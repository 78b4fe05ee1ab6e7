// The music calculator's arithmetic and sentences, without any widget.
#include "logic/base/catalogue.h"
#include "logic/music/musicengine.h"
#include "logic/music/musictables.h"

#include <QRegularExpression>
#include <QTest>

using musiccalc::MusicFields;

namespace {
// Expected summary of a default MusicFields after workItOut (60 BPM, quarter note, one measure of
// 4/4), compared verbatim by startText, including the doubled space after "minute," and the blank
// second line.
const QString kStartText = QStringLiteral(
    "At a tempo of 60 BPM (Lento) quarter notes to the minute,  the quarter note, lasts 1000 milliseconds "
    "(or 1 second)\n"
    "\n"
    "1 measure in 4/4 time lasts 4 seconds\n"
    "i.e. 0 hour(s), 0 minute(s), 4 second(s) and 0 millisecond(s)");

QStringList resultLines(MusicFields &f)
{
    musiccalc::workItOut(f);
    return musiccalc::summaryText(f).split(QLatin1Char('\n'));
}
} // namespace

// Each test slot ending in _data supplies the rows for the slot of the same name without the
// suffix; the bodies are defined below the class.
class TestMusicEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:

    void noteDuration_data();
    void noteDuration();
    void noteNameAndTuplet_data();
    void noteNameAndTuplet();
    void pieceDuration_data();
    void pieceDuration();
    void startText();
    void tempoSentence_data();
    void tempoSentence();
    void undefinedDuration_data();
    void undefinedDuration();
    void tupletNamesMatchTable();
    void everyTupletRow_data();
    void everyTupletRow();
};

// The duration follows 60000 / tempo × tempoUnit × 4 / units, times the dot factor, then the
// tuplet factor, and is truncated, not rounded. For example, quarter at 70 gives 857.14 and so
// "857"; a 128th at 999 gives 60.06 / 32 = 1.88 and so "1"; a double whole (units 0.5) at 1 BPM
// gives 8 × 60000 = 480000.
void TestMusicEngine::noteDuration_data()
{
    QTest::addColumn<qint64>("language");
    QTest::addColumn<double>("units");
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<qint64>("tempo");
    QTest::addColumn<double>("tempoUnit");
    QTest::addColumn<bool>("triplet");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("secs");
    QTest::addColumn<QString>("secsWord");

    QTest::newRow("quarter 60") << 1LL << 4.0 << false << 60LL << 1.0 << false << "1000"
                                << "1"
                                << " second";
    QTest::newRow("dotted quarter 60") << 1LL << 4.0 << true << 60LL << 1.0 << false << "1500"
                                       << "1.5"
                                       << " seconds";
    QTest::newRow("eighth 60") << 1LL << 8.0 << false << 60LL << 1.0 << false << "500"
                               << "0.5"
                               << " seconds";
    QTest::newRow("quarter 70 truncates") << 1LL << 4.0 << false << 70LL << 1.0 << false << "857"
                                          << "0.857"
                                          << " seconds";
    QTest::newRow("64th 120") << 1LL << 64.0 << false << 120LL << 1.0 << false << "31"
                              << "0.031"
                              << " seconds";
    QTest::newRow("128th 999") << 1LL << 128.0 << false << 999LL << 1.0 << false << "1"
                               << "0.001"
                               << " seconds";
    // A tempoUnit of 2 counts eighths, so at 120 an eighth lasts 500 ms and the quarter 1000 ms; a
    // tempoUnit of 0.5 counts halves, so at 30 a half lasts 2000 ms and the quarter again 1000 ms.
    QTest::newRow("quarter 120 eighth unit") << 1LL << 4.0 << false << 120LL << 2.0 << false << "1000"
                                             << "1"
                                             << " second";
    QTest::newRow("quarter 30 half unit") << 1LL << 4.0 << false << 30LL << 0.5 << false << "1000"
                                          << "1"
                                          << " second";
    QTest::newRow("double whole at 1") << 1LL << 0.5 << false << 1LL << 1.0 << false << "480000"
                                       << "480"
                                       << " seconds";
    // The triplet scales by 2/3: 1000 becomes 666.67, truncated to 666; dotted, 1500 × 2/3 is
    // exactly 1000.
    QTest::newRow("triplet quarter 60") << 1LL << 4.0 << false << 60LL << 1.0 << true << "666"
                                        << "0.666"
                                        << " seconds";
    QTest::newRow("dotted triplet quarter 60") << 1LL << 4.0 << true << 60LL << 1.0 << true << "1000"
                                               << "1"
                                               << " second";
    // French rows use a decimal comma. The seconds word is singular for 1, 1.5, 0.5 and 1.285 and
    // plural only at 2, whereas English is singular only at exactly 1.
    QTest::newRow("French one second") << 2LL << 4.0 << false << 60LL << 1.0 << false << "1000"
                                       << "1"
                                       << " seconde";
    QTest::newRow("French seconds") << 2LL << 4.0 << true << 60LL << 1.0 << false << "1500"
                                    << "1,5"
                                    << " seconde";
    QTest::newRow("French half second") << 2LL << 8.0 << false << 60LL << 1.0 << false << "500"
                                        << "0,5"
                                        << " seconde";
    QTest::newRow("French two seconds") << 2LL << 4.0 << false << 30LL << 1.0 << false << "2000"
                                        << "2"
                                        << " secondes";
    // Dotted quarter at 70: 857.14 × 1.5 = 1285.7, truncated to 1285.
    QTest::newRow("French decimals") << 2LL << 4.0 << true << 70LL << 1.0 << false << "1285"
                                     << "1,285"
                                     << " seconde";
}

// Only noteDuration is run here, not workItOut, so only the note fields are checked. The triplet
// rows rely on the fields' default tuplet numbers.
void TestMusicEngine::noteDuration()
{
    QFETCH(qint64, language);
    QFETCH(double, units);
    QFETCH(bool, dotted);
    QFETCH(qint64, tempo);
    QFETCH(double, tempoUnit);
    QFETCH(bool, triplet);
    MusicFields f;
    f.language_int = language;
    f.units_dbl = units;
    f.dot_dbl = dotted ? 1.5 : 1;
    f.tempo_int = tempo;
    f.tempoUnit_dbl = tempoUnit;
    f.tupOn_bln = triplet;
    musiccalc::noteDuration(f);
    QVERIFY(f.noteDurDefined_bln);
    QTEST(f.noteDur_str, "ms");
    QTEST(f.noteDursec_str, "secs");
    QTEST(f.secs_str, "secsWord");
    // The milliseconds word depends on the language alone, not on the value.
    QCOMPARE(f.millisecs_str, language == 2 ? QStringLiteral(" millisecondes") : QStringLiteral(" milliseconds"));
}

// English puts the dot text before the note name and French after it. The tuplet phrase wraps
// tupbin_str in language-specific words, and is empty when the tuplet is off.
void TestMusicEngine::noteNameAndTuplet_data()
{
    QTest::addColumn<qint64>("language");
    QTest::addColumn<bool>("tupletOn");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tuplet");

    QTest::newRow("English") << 1LL << true << "dotted quarter note"
                             << QStringLiteral(" \u2026 when in a 3 in the time of 2 triplet : 3:2 ");
    QTest::newRow("French") << 2LL << true << "noire pointée"
                            << QStringLiteral("\u2026 dans un triolet\u00a0: 3:2 de 3 notes dans le temps de 2 ");
    QTest::newRow("tuplet off") << 1LL << false << "dotted quarter note"
                                << "";
}

// The fields fed in are the raw pieces (note name, dot text, tuplet label) that noteDuration
// assembles into notename_str and tup_str.
void TestMusicEngine::noteNameAndTuplet()
{
    QFETCH(qint64, language);
    QFETCH(bool, tupletOn);
    MusicFields f;
    f.language_int = language;
    f.dot_dbl = 1.5;
    f.tupOn_bln = tupletOn;
    if (language == 2) {
        f.notename_txt = QStringLiteral("noire");
        f.dotText_txt = QStringLiteral(" pointée");
        f.tupbin_str = QStringLiteral(" triolet\u00a0: 3:2");
    } else {
        f.notename_txt = QStringLiteral("quarter note");
        f.dotText_txt = QStringLiteral("dotted ");
        f.tupbin_str = QStringLiteral(" triplet : 3:2");
    }
    musiccalc::noteDuration(f);
    QTEST(f.notename_str, "name");
    QTEST(f.tup_str, "tuplet");
}

// The total in ms is measures × num × 4 / den × 60000 × tempoUnit / tempo, truncated. For example,
// 32 × 4 × 666.67 = 85333 ms, shown as "85 seconds" and broken down as 1 min 25 s 333 ms. Below
// one second the phrase is given in milliseconds instead.
void TestMusicEngine::pieceDuration_data()
{
    QTest::addColumn<qint64>("language");
    QTest::addColumn<qint64>("measures");
    QTest::addColumn<qint64>("num");
    QTest::addColumn<qint64>("den");
    QTest::addColumn<qint64>("tempo");
    QTest::addColumn<double>("tempoUnit");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("breakdown");

    const QString zero4 = QStringLiteral("i.e. 0 hour(s), 0 minute(s), 4 second(s) and 0 millisecond(s)");
    QTest::newRow("4/4 at 60") << 1LL << 1LL << 4LL << 4LL << 60LL << 1.0 << 4000LL
                               << "1 measure in 4/4 time lasts 4 seconds" << zero4;
    QTest::newRow("3/4 at 60") << 1LL << 1LL << 3LL << 4LL << 60LL << 1.0 << 3000LL
                               << "1 measure in 3/4 time lasts 3 seconds"
                               << "i.e. 0 hour(s), 0 minute(s), 3 second(s) and 0 millisecond(s)";
    QTest::newRow("6/8 eighth unit") << 1LL << 1LL << 6LL << 8LL << 60LL << 2.0 << 6000LL
                                     << "1 measure in 6/8 time lasts 6 seconds"
                                     << "i.e. 0 hour(s), 0 minute(s), 6 second(s) and 0 millisecond(s)";
    QTest::newRow("1/16 at 300") << 1LL << 1LL << 1LL << 16LL << 300LL << 1.0 << 50LL
                                 << "1 measure in 1/16 time lasts 50 milliseconds"
                                 << "i.e. 0 hour(s), 0 minute(s), 0 second(s) and 50 millisecond(s)";
    QTest::newRow("32 of 4/4 at 90") << 1LL << 32LL << 4LL << 4LL << 90LL << 1.0 << 85333LL
                                     << "32 measures in 4/4 time last 85 seconds"
                                     << "i.e. 0 hour(s), 1 minute(s), 25 second(s) and 333 millisecond(s)";
    QTest::newRow("1/4 plural seconds") << 1LL << 1LL << 1LL << 4LL << 60LL << 1.0 << 1000LL
                                        << "1 measure in 1/4 time lasts 1 seconds"
                                        << "i.e. 0 hour(s), 0 minute(s), 1 second(s) and 0 millisecond(s)";
    QTest::newRow("0 measures") << 1LL << 0LL << 4LL << 4LL << 60LL << 1.0 << 0LL
                                << "0 measures in 4/4 time last 0 milliseconds"
                                << "i.e. 0 hour(s), 0 minute(s), 0 second(s) and 0 millisecond(s)";
    // 9999 × 99 × 4 × 60000 = 237576240000 ms, which is beyond 32 bits. This is 237576240 s, or
    // 65993 h (237574800 s) plus 1440 s, which is 24 min.
    QTest::newRow("largest, no overflow") << 1LL << 9999LL << 99LL << 1LL << 1LL << 1.0 << 237576240000LL
                                          << "9999 measures in 99/1 time last 237576240 seconds"
                                          << "i.e. 65993 hour(s), 24 minute(s), 0 second(s) and 0 millisecond(s)";
    // French rows switch the measure word and verb between singular and plural (dure/durent),
    // while the breakdown line stays in the English form in every row.
    QTest::newRow("French singular") << 2LL << 1LL << 4LL << 4LL << 60LL << 1.0 << 4000LL
                                     << "1 mesure en 4/4 dure 4 secondes" << zero4;
    QTest::newRow("French plural ms") << 2LL << 2LL << 1LL << 16LL << 300LL << 1.0 << 100LL
                                      << "2 mesures en 1/16 durent 100 millisecondes"
                                      << "i.e. 0 hour(s), 0 minute(s), 0 second(s) and 100 millisecond(s)";
}

// timeUnit_int holds the computed total in milliseconds, checked before the sentence lines.
void TestMusicEngine::pieceDuration()
{
    QFETCH(qint64, language);
    MusicFields f;
    f.language_int = language;
    QFETCH(qint64, measures);
    QFETCH(qint64, num);
    QFETCH(qint64, den);
    QFETCH(qint64, tempo);
    QFETCH(double, tempoUnit);
    f.meas_int = measures;
    f.measNum_int = num;
    f.measDen_int = den;
    f.tempo_int = tempo;
    f.tempoUnit_dbl = tempoUnit;
    const QStringList lines = resultLines(f);
    QTEST(f.timeUnit_int, "total");
    QCOMPARE(lines.size(), 4);
    QTEST(lines[2], "phrase");
    QTEST(lines[3], "breakdown");
}

void TestMusicEngine::startText()
{
    // Every field is left at its default, and the same fields are computed a second time below to
    // check that nothing accumulates.
    MusicFields f;
    musiccalc::workItOut(f);
    QCOMPARE(musiccalc::summaryText(f), kStartText);
    // The measure phrase gets its head once per computation.
    musiccalc::workItOut(f);
    QCOMPARE(musiccalc::summaryText(f), kStartText);
}

// In the sentence the marking's parenthesised range is dropped ("Prestissimo (>188)" becomes
// "Prestissimo"), while "Manual BPM" is kept whole. With the tuplet on, its phrase ends the first
// line.
void TestMusicEngine::tempoSentence_data()
{
    QTest::addColumn<QString>("marking");
    QTest::addColumn<bool>("eighthUnit");
    QTest::addColumn<bool>("tupletOn");
    QTest::addColumn<QString>("line1");

    QTest::newRow("manual")
        << "Manual BPM" << false << false
        << "At a tempo of 60 BPM (Manual BPM) quarter notes to the minute,  the quarter note, lasts "
           "1000 milliseconds (or 1 second)";
    QTest::newRow("prestissimo")
        << "Prestissimo (>188)" << false << false
        << "At a tempo of 60 BPM (Prestissimo) quarter notes to the minute,  the quarter note, "
           "lasts 1000 milliseconds (or 1 second)";
    QTest::newRow("eighth unit") << "Lento (52 - 68)" << true << false
                                 << "At a tempo of 60 BPM (Lento) eighth notes to the minute,  the quarter note, lasts "
                                    "2000 milliseconds (or 2 seconds)";
    QTest::newRow("tuplet ends line") << "Lento (52 - 68)" << false << true
                                      << "At a tempo of 60 BPM (Lento) quarter notes to the minute,  the quarter note, "
                                         "lasts 666 milliseconds (or 0.666 seconds) \u2026 when in a 3 in the time of "
                                         "2 triplet : 3:2 ";
}

void TestMusicEngine::tempoSentence()
{
    QFETCH(QString, marking);
    QFETCH(bool, eighthUnit);
    QFETCH(bool, tupletOn);
    MusicFields f;
    f.theTempo_str = marking;
    f.tupOn_bln = tupletOn;
    // The count and the word are separate fields: tempoUnit_dbl doubles the quarter's duration to
    // 2000 ms, and tothe_str supplies "eighth notes" in the sentence.
    if (eighthUnit) {
        f.tempoUnit_dbl = 2;
        f.tothe_str = Glob::L_MC_nt_e();
    }
    QTEST(resultLines(f).first(), "line1");
}

// A tempo of 0 leaves both the note and the measure undefined. A denominator of 0 leaves only the
// measure undefined. When both are 0, the closing line names the tempo. The numerator keeps its
// default of 4, hence "4/0".
void TestMusicEngine::undefinedDuration_data()
{
    QTest::addColumn<qint64>("language");
    QTest::addColumn<qint64>("tempo");
    QTest::addColumn<qint64>("den");
    QTest::addColumn<qint64>("measures");
    QTest::addColumn<QString>("text");

    QTest::newRow("tempo 0") << 1LL << 0LL << 4LL << 1LL
                             << "At a tempo of 0 BPM (Manual BPM) quarter notes to the minute,  the quarter note, has "
                                "no defined duration at this tempo\n\n1 measure in 4/4 time has no defined duration\n"
                                "No duration can be given: the tempo must be at least 1 BPM.";
    QTest::newRow("tempo and denominator 0") << 1LL << 0LL << 0LL << 2LL
                                             << "At a tempo of 0 BPM (Manual BPM) quarter notes to the minute,  the "
                                                "quarter note, has no defined duration at this tempo\n\n2 measures in "
                                                "4/0 time have no defined duration\nNo duration can be given: the "
                                                "tempo must be at least 1 BPM.";
    QTest::newRow("denominator 0")
        << 1LL << 60LL << 0LL << 1LL
        << "At a tempo of 60 BPM (Manual BPM) quarter notes to the minute,  the quarter note, "
           "lasts 1000 milliseconds (or 1 second)\n\n1 measure in 4/0 time has no defined "
           "duration\nNo duration can be given: the time-signature denominator must be at "
           "least 1.";
    // The French catalogue words come from the interface language (English here); the fixed
    // phrases follow the language code.
    QTest::newRow("French tempo 0")
        << 2LL << 0LL << 4LL << 2LL
        << "At a tempo of 0 BPM (Manual BPM) quarter notes to the minute,  the quarter note, "
           "n’a pas de durée définie à ce tempo\n\n2 mesures en 4/4 n’ont pas de durée "
           "définie\nAucune durée ne peut être donnée\u00a0: le tempo doit être d’au moins 1 BPM.";
    QTest::newRow("French denominator 0") << 2LL << 60LL << 0LL << 1LL
                                          << "At a tempo of 60 BPM (Manual BPM) quarter notes to the minute,  the "
                                             "quarter note, lasts 1000 millisecondes (or 1 seconde)\n\n1 mesure en 4/0 "
                                             "n’a pas de durée définie\nAucune durée ne peut être donnée\u00a0: le "
                                             "dénominateur de la mesure doit être d’au moins 1.";
}

// Whatever was undefined, the piece duration is flagged undefined and its total stays 0. The note
// duration is defined exactly when the tempo is positive.
void TestMusicEngine::undefinedDuration()
{
    QFETCH(qint64, language);
    MusicFields f;
    f.language_int = language;
    f.theTempo_str = QStringLiteral("Manual BPM");
    QFETCH(qint64, tempo);
    QFETCH(qint64, den);
    QFETCH(qint64, measures);
    f.tempo_int = tempo;
    f.measDen_int = den;
    f.meas_int = measures;
    musiccalc::workItOut(f);
    QTEST(musiccalc::summaryText(f), "text");
    QCOMPARE(f.pieceDurDefined_bln, false);
    QCOMPARE(f.timeUnit_int, 0);
    QCOMPARE(f.noteDurDefined_bln, tempo > 0);
}

// The catalogue's tuplet list must have one line per kTuplets entry, in the same order and with
// identical text. The ratio must also agree with the entry: the triplet row ends ": 3:2", with den
// 3 and num 2.
void TestMusicEngine::tupletNamesMatchTable()
{
    // "name : played:replaced" — the played count is the denominator, the replaced the numerator.
    const QRegularExpression ratio(QStringLiteral(": (\\d+):(\\d+)$"));
    const QStringList rows = Glob::L_MC_tup_Pop().split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), qsizetype(musiccalc::kTuplets.size()));
    for (size_t i = 0; i < musiccalc::kTuplets.size(); ++i) {
        const musiccalc::Tuplet &t = musiccalc::kTuplets[i];
        const QString name = t.name(QString());
        QCOMPARE(rows[qsizetype(i)], name);
        const auto m = ratio.match(name);
        QVERIFY2(m.hasMatch(), qPrintable(name));
        QCOMPARE(m.captured(1).toLongLong(), t.den);
        QCOMPARE(m.captured(2).toLongLong(), t.num);
    }
}

// Each row of the tuplet list played on a quarter note at 60 BPM (1000 ms plain): D notes in
// the time of N last N/D each, and the sentence says so in both languages.
void TestMusicEngine::everyTupletRow_data()
{
    // The expected ms is 1000 × num / den, truncated. For example, 1000 × 8 / 7 = 1142.86 gives
    // "1142", and 1000 × 6 / 5 gives "1200".
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("french");
    QTest::newRow("duplet 2 in 3") << 0 << "1500"
                                   << "when in a 2 in the time of 3 duplet : 2:3 "
                                   << "dans un duolet\u00a0: 2:3 de 2 notes dans le temps de 3 ";
    QTest::newRow("triplet 3 in 2") << 1 << "666"
                                    << "when in a 3 in the time of 2 triplet : 3:2 "
                                    << "dans un triolet\u00a0: 3:2 de 3 notes dans le temps de 2 ";
    // From the quadruplet on, the expected French text starts at "de", so only that tail is
    // required of these rows.
    QTest::newRow("quadruplet 4 in 3") << 2 << "750"
                                       << "when in a 4 in the time of 3 quadruplet : 4:3 "
                                       << "de 4 notes dans le temps de 3 ";
    QTest::newRow("binary quintuplet 5 in 4") << 3 << "800"
                                              << "when in a 5 in the time of 4 quintuplet (binary) : 5:4 "
                                              << "de 5 notes dans le temps de 4 ";
    QTest::newRow("ternary quintuplet 5 in 6") << 4 << "1200"
                                               << "when in a 5 in the time of 6 quintuplet (ternary) : 5:6 "
                                               << "de 5 notes dans le temps de 6 ";
    QTest::newRow("sextuplet 6 in 4") << 5 << "666"
                                      << "when in a 6 in the time of 4 sextuplet : 6:4 "
                                      << "de 6 notes dans le temps de 4 ";
    QTest::newRow("binary septuplet 7 in 8") << 6 << "1142"
                                             << "when in a 7 in the time of 8 septuplets (binary) : 7:8 "
                                             << "de 7 notes dans le temps de 8 ";
    QTest::newRow("ternary septuplet 7 in 6") << 7 << "857"
                                              << "when in a 7 in the time of 6 septuplets (ternary) : 7:6 "
                                              << "de 7 notes dans le temps de 6 ";
}

// Each row is checked in both languages with fresh fields, feeding the table's own numbers and the
// label translated for that language.
void TestMusicEngine::everyTupletRow()
{
    QFETCH(int, row);
    QFETCH(QString, english);
    QFETCH(QString, french);
    const musiccalc::Tuplet &t = musiccalc::kTuplets[size_t(row)];
    for (qint64 language : {1LL, 2LL}) {
        MusicFields f;
        f.language_int = language;
        f.units_dbl = 4;
        f.tempo_int = 60;
        f.tempoUnit_dbl = 1;
        f.tupOn_bln = true;
        f.tupNum_int = t.num;
        f.tupDen_int = t.den;
        // The leading space matches the form that noteNameAndTuplet passes in tupbin_str.
        f.tupbin_str = QLatin1Char(' ') + t.name(language == 2 ? QStringLiteral("fr") : QStringLiteral("en"));
        musiccalc::noteDuration(f);
        QTEST(f.noteDur_str, "ms");
        // Only the end of tup_str is compared, since the words before the label differ between
        // rows and languages.
        QVERIFY2(f.tup_str.endsWith(language == 2 ? french : english), qPrintable(f.tup_str));
    }
}

QTEST_GUILESS_MAIN(TestMusicEngine)
#include "tst_musicengine.moc"
