/*
 * Computes a tempo sheet. For each note value it gives the duration in milliseconds, the matching
 * frequency and the length in samples, each straight, dotted, as a triplet and as a chosen tuplet.
 * It also gives beat and bar lengths and reverb pre-delay and decay lines. compute first replaces
 * out-of-range choices with defaults, then derives every figure through durationMs. tableText
 * writes the sheet as TSV or CSV. The parse and keyword functions check command-line text before
 * it becomes Inputs.
 */
#include "logic/temposheet/temposheet.h"

#include "logic/music/musictables.h"

#include <QRegularExpression>

#include <cmath>

namespace temposheet {

// value and unit are both fractions of a whole note. Example: a quarter (0.25) at 120 quarter-note
// beats gives 60000 x 0.25 / (120 x 0.25) = 500 ms.
double durationMs(double value, double tempo, double unit) { return 60000.0 * value / (tempo * unit); }

// A period becomes its frequency: 500 ms gives 2 Hz.
double hertz(double ms) { return 1000.0 / ms; }

// Fractions are kept: 500 ms at 48000 Hz gives 24000 samples, and 0.01 ms at 44100 Hz gives 0.441.
double samples(double ms, double rate) { return ms * rate / 1000.0; }

// Any row outside the table falls back to the quarter. A unit whose factor is 2 gives 0.25 / 2 =
// 0.125 of a whole note.
double unitValue(int unitRow)
{
    if (unitRow < 0 || unitRow >= int(musiccalc::kTempoUnits.size()))
        unitRow = kQuarterUnit;
    // The table counts how many unit notes make a quarter note.
    return 0.25 / musiccalc::kTempoUnits[std::size_t(unitRow)].factor;
}

namespace {
// Keywords follow the unit table's row order. The static_assert ties kUnitCount to kTempoUnits, so
// a table of another size does not compile.
const std::array<const char *, kUnitCount> kUnitKeywords {"half", "quarter", "eighth"};
static_assert(std::tuple_size_v<decltype(musiccalc::kTempoUnits)> == kUnitCount);
} // namespace

QString unitKeyword(int unitRow)
{
    if (unitRow < 0 || unitRow >= kUnitCount)
        return QString();
    return QString::fromLatin1(kUnitKeywords[std::size_t(unitRow)]);
}

// An exact, case-sensitive match gives the row index of the keyword.
std::optional<int> unitFromKeyword(const QString &keyword)
{
    for (int i = 0; i < kUnitCount; ++i) {
        if (keyword == QLatin1String(kUnitKeywords[std::size_t(i)]))
            return i;
    }
    return std::nullopt;
}

// The pattern allows up to four integer digits and up to six decimals; the tempo range is checked
// only after conversion.
std::optional<double> parseTempo(const QString &text)
{
    // Digits with at most one decimal separator: no sign, exponent, grouping or "inf".
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,4}([.,][0-9]{0,6})?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double tempo = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(tempo) || tempo < kMinTempo || tempo > kMaxTempo)
        return std::nullopt;
    return tempo;
}

std::optional<qint64> parseRate(const QString &text)
{
    // Seven digits at most and no sign, so toLongLong cannot overflow before the range check.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,7}$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    const qint64 rate = t.toLongLong();
    if (rate < kMinRate || rate > kMaxRate)
        return std::nullopt;
    return rate;
}

namespace {

Cell cell(double ms, double rate) { return {ms, hertz(ms), samples(ms, rate)}; }

} // namespace

Sheet compute(const Inputs &in)
{
    // The caller's inputs are copied, then any invalid unit, tuplet row or pre-delay divisor is
    // replaced in s.inputs, so the sheet records the values it used.
    Sheet s;
    s.inputs = in;
    if (in.unitRow < 0 || in.unitRow >= kUnitCount)
        s.inputs.unitRow = kQuarterUnit;
    if (in.tupletRow < 0 || in.tupletRow >= int(musiccalc::kTuplets.size()))
        s.inputs.tupletRow = musiccalc::kStartTupletRow;
    if (in.preDelayDivisor != kPreDelayDivisors[0] && in.preDelayDivisor != kPreDelayDivisors[1])
        s.inputs.preDelayDivisor = kPreDelayDivisors[0];
    const double tempo = s.inputs.tempo;
    const double unit = unitValue(s.inputs.unitRow);
    const double rate = double(s.inputs.rate);

    // The triplet is the tuplet table's own row, so the sheet and the page agree.
    const musiccalc::Tuplet &triplet = musiccalc::kTuplets[std::size_t(musiccalc::kStartTupletRow)];
    const musiccalc::Tuplet &tuplet = musiccalc::kTuplets[std::size_t(s.inputs.tupletRow)];
    s.tripletFactor = double(triplet.num) / double(triplet.den);
    s.tupletFactor = double(tuplet.num) / double(tuplet.den);
    s.tupletPlayed = tuplet.den;
    s.tupletReplaced = tuplet.num;

    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        Row &row = s.rows[i];
        // units counts notes per whole note, so 4 gives a quarter (0.25). Cells are indexed by
        // group, and the dotted cell is kDotFactor times the straight one.
        row.value = 1.0 / musiccalc::kNoteValues[i].units;
        const double ms = durationMs(row.value, tempo, unit);
        row.cells[StraightGroup] = cell(ms, rate);
        row.cells[DottedGroup] = cell(ms * kDotFactor, rate);
        row.cells[TripletGroup] = cell(ms * s.tripletFactor, rate);
        row.cells[TupletGroup] = cell(ms * s.tupletFactor, rate);
    }

    // A bar exists only when both parts of the signature are at least 1. Example: 4/4 at 120
    // quarter-note beats gives a 500 ms beat, a 2000 ms bar and 96000 samples at 48 kHz.
    s.barDefined = s.inputs.signatureNum >= 1 && s.inputs.signatureDen >= 1;
    if (s.barDefined) {
        s.beatMs = durationMs(1.0 / double(s.inputs.signatureDen), tempo, unit);
        s.barMs = s.beatMs * double(s.inputs.signatureNum);
        s.barSamples = samples(s.barMs, rate);
    }

    // The pre-delay is the note 1/divisor of a whole note. The reverb rows are bar, half, quarter
    // and eighth; without a bar the first row's value is 0, so its decay is minus the pre-delay.
    const double preDelay = durationMs(1.0 / s.inputs.preDelayDivisor, tempo, unit);
    const std::array<double, kReverbRowCount> values {s.barDefined ? s.barMs : 0, durationMs(0.5, tempo, unit),
                                                      durationMs(0.25, tempo, unit), durationMs(0.125, tempo, unit)};
    for (std::size_t i = 0; i < values.size(); ++i) {
        ReverbLine &line = s.reverb[i];
        line.valueMs = values[i];
        line.preDelayMs = preDelay;
        line.decayMs = values[i] - preDelay;
    }
    return s;
}

// Values longer than a whole note are written as multiples: units 0.5 gives "2/1", units 8 gives
// "1/8".
QString rowName(int row)
{
    if (row < 0 || row >= int(musiccalc::kNoteValues.size()))
        return QString();
    const double units = musiccalc::kNoteValues[std::size_t(row)].units;
    if (units < 1)
        return QStringLiteral("%1/1").arg(qRound(1.0 / units));
    return QStringLiteral("1/%1").arg(qRound(units));
}

std::optional<Format> formatFromKeyword(const QString &keyword)
{
    if (keyword == QLatin1String("tsv"))
        return Format::Tsv;
    if (keyword == QLatin1String("csv"))
        return Format::Csv;
    return std::nullopt;
}

// QString::number always writes the C locale: a point and no grouping.
QString msText(double ms) { return QString::number(ms, 'f', 3); }
QString hzText(double hz) { return QString::number(hz, 'f', 4); }
QString samplesText(double samples) { return QString::number(samples, 'f', 2); }

// CSV uses ';' when numbers carry a decimal comma, so a comma never splits a number; TSV always
// uses a tab. Cells are read by their position in prefixes, so the prefix order must match the
// straight, dotted, triplet, tuplet group order. The tuplet prefix reads "N in M": played over
// replaced notes.
QString tableText(const Sheet &sheet, Format format, bool withTuplet, bool decimalComma)
{
    const QChar sep = format == Format::Tsv ? QLatin1Char('\t') : decimalComma ? QLatin1Char(';') : QLatin1Char(',');
    const auto number = [decimalComma](QString text) {
        return decimalComma ? text.replace(QLatin1Char('.'), QLatin1Char(',')) : text;
    };
    QStringList prefixes {QString(), QStringLiteral("dotted_"), QStringLiteral("triplet_")};
    if (withTuplet)
        prefixes << QStringLiteral("tuplet_%1in%2_").arg(sheet.tupletPlayed).arg(sheet.tupletReplaced);
    QStringList header {QStringLiteral("value")};
    for (const QString &p : prefixes)
        header << p + QLatin1String("ms") << p + QLatin1String("hz") << p + QLatin1String("samples");
    QString out = header.join(sep) + QLatin1Char('\n');
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        QStringList fields {rowName(int(i))};
        for (int g = 0; g < prefixes.size(); ++g) {
            const Cell &c = sheet.rows[i].cells[std::size_t(g)];
            fields << number(msText(c.ms)) << number(hzText(c.hz)) << number(samplesText(c.samples));
        }
        out += fields.join(sep) + QLatin1Char('\n');
    }
    return out;
}

} // namespace temposheet
