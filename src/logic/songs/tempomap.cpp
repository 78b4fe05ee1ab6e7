/*
 * Reads and writes the plain-text tempo map format, and builds tables of each part's timing.
 * parseTempoMap() splits each line into whitespace tokens that remember their column. It then
 * takes fields in a fixed order (label, bars, meter, tempo, pattern, volume), stops at the first
 * error and empties the song. tempoMapText() goes the other way: it converts tempos to quarter
 * notes and gathers what the format cannot hold into comment lines placed before the parts.
 * mapInfoTable() takes part starts and lengths from SongTiming and writes them with six decimals
 * as tab-separated or CSV text.
 */
#include "logic/songs/tempomap.h"

#include "logic/base/numtext.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace songs {

namespace {

// A field of a line and where it starts, so that an error can point at it.
struct Token
{
    QString text;
    int column = 0; // 1-based
};

// Runs of non-space characters with 1-based columns. "  4 3/4" gives "4" at column 3 and "3/4" at
// column 5.
std::vector<Token> tokens(const QString &line)
{
    std::vector<Token> out;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !line[i].isSpace())
            ++i;
        if (i > start)
            out.push_back({line.mid(start, i - start), int(start) + 1});
    }
    return out;
}

// A plain decimal number: digits, at most one point, no sign or exponent.
std::optional<double> decimal(const QString &text)
{
    // Accepts "12", "12.", "12.5" and ".5"; turns away "-1", "1e3", "+2" and the empty text.
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]*)?$|^\\.[0-9]+$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<double> tempoValue(const QString &text)
{
    const std::optional<double> t = decimal(text);
    // A decimal within kMinTempo to kMaxTempo.
    return t && *t >= kMinTempo && *t <= kMaxTempo ? t : std::nullopt;
}

// v & (v - 1) clears the lowest set bit, leaving zero only for a single bit: 8 & 7 = 0, while 12 &
// 11 = 8.
bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Rounded to six decimals before core::remZeros.
QString numberText(double v) { return core::remZeros(QString::number(v, 'f', 6)); }

// Always six decimals, as the table's columns promise.
QString seconds(double s) { return QString::number(s, 'f', 6); }

QString csvField(const QString &text)
{
    // Fields with a comma, a quote or a line feed are quoted and their quotes doubled: a"b becomes
    // "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QString MapError::text() const { return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message); }

ParsedMap parseTempoMap(const QString &text)
{
    ParsedMap result;
    // Records the error, drops the parts read so far and returns a copy of the result, so each
    // check can return it at once.
    const auto fail = [&result](int line, int column, const QString &message) {
        result.error = MapError {line, column, message};
        result.song.parts.clear();
        return result;
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNo = int(n) + 1;
        QString line = lines[n];
        // Carriage returns are removed, so files with CRLF line ends read the same as those with
        // LF.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Everything from "#" on is a comment, so a label cannot hold "#".
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0)
            line.truncate(hash);
        const std::vector<Token> t = tokens(line);
        if (t.empty())
            continue;
        Part p;
        size_t i = 0;
        // A first token ending in a colon is a label: "intro:" gives "intro", and a lone ":" is an
        // error.
        if (t[i].text.endsWith(QLatin1Char(':'))) {
            p.label = t[i].text.chopped(1);
            if (p.label.isEmpty())
                return fail(lineNo, t[i].column, QStringLiteral("a label before the colon"));
            ++i;
        }
        // A missing field is reported one column past the line's end.
        if (i >= t.size())
            return fail(lineNo, int(line.size()) + 1, QStringLiteral("a number of bars"));
        bool ok = false;
        const int bars = t[i].text.toInt(&ok);
        // Checking the first character makes the count start with a digit, so a signed count is
        // refused.
        if (!ok || bars < 1 || bars > kMaxBars || !t[i].text.front().isDigit())
            return fail(lineNo, t[i].column, QStringLiteral("a number of bars from 1 to %1").arg(kMaxBars));
        p.bars = bars;
        ++i;
        if (i < t.size() && t[i].text.contains(QLatin1Char('/'))) {
            const QStringList nd = t[i].text.split(QLatin1Char('/'));
            bool okN = false, okD = false;
            const int num = nd.size() == 2 ? nd[0].toInt(&okN) : 0;
            const int den = nd.size() == 2 ? nd[1].toInt(&okD) : 0;
            // The denominator must be a power of two up to 64 and the numerator 1 to
            // kMaxBeatsPerBar: "7/8" passes, "3/6" and "0/4" fail.
            if (!okN || !okD || num < 1 || num > kMaxBeatsPerBar || !powerOfTwo(den) || den > 64)
                return fail(lineNo, t[i].column,
                            QStringLiteral("a meter n/d (1 to %1 beats of 1, 2, 4, 8, 16, 32 or 64)").arg(kMaxBeatsPerBar));
            p.numerator = num;
            p.denominator = den;
            ++i;
        }
        if (i >= t.size())
            return fail(lineNo, int(line.size()) + 1, QStringLiteral("a tempo"));
        const Token &tempo = t[i];
        // Each value of a list is checked on its own. The column moves on by the value's length
        // plus its comma, so for "120,abc" at column 10 the error points at column 14.
        if (tempo.text.contains(QLatin1Char(','))) {
            const QStringList list = tempo.text.split(QLatin1Char(','));
            int column = tempo.column;
            for (const QString &v : list) {
                const std::optional<double> value = tempoValue(v);
                if (!value)
                    return fail(lineNo, column, QStringLiteral("a tempo from 1 to 1000"));
                p.beatTempos.push_back(*value);
                column += int(v.size()) + 1;
            }
            // The list must give exactly one tempo per beat of the line's bars.
            if (int64_t(p.beatTempos.size()) != p.beats())
                return fail(lineNo, tempo.column,
                            QStringLiteral("%1 tempos, one per beat (%2 given)").arg(p.beats()).arg(p.beatTempos.size()));
            // The part's tempo field holds the list's first value.
            p.tempo = p.beatTempos.front();
        } else if (const qsizetype dash = tempo.text.indexOf(QLatin1Char('-')); dash > 0) {
            const std::optional<double> from = tempoValue(tempo.text.left(dash));
            const std::optional<double> to = tempoValue(tempo.text.mid(dash + 1));
            if (!from)
                return fail(lineNo, tempo.column, QStringLiteral("a tempo from 1 to 1000"));
            if (!to)
                return fail(lineNo, tempo.column + int(dash) + 1, QStringLiteral("a tempo from 1 to 1000"));
            p.tempo = *from;
            p.tempoEnd = *to;
        } else {
            const std::optional<double> value = tempoValue(tempo.text);
            if (!value)
                return fail(lineNo, tempo.column, QStringLiteral("a tempo from 1 to 1000"));
            p.tempo = *value;
        }
        ++i;
        static const QRegularExpression pattern(QStringLiteral("^[Xx.]+$"));
        // Only X, x and dots: a pattern (a volume always has a digit).
        if (i < t.size() && pattern.match(t[i].text).hasMatch()) {
            // The pattern covers one bar, so its length must equal the numerator.
            if (t[i].text.size() != p.numerator)
                return fail(lineNo, t[i].column,
                            QStringLiteral("a pattern of %1 beats (X, x or .)").arg(p.numerator));
            for (QChar c : t[i].text)
                p.levels.push_back(c == QLatin1Char('X')   ? metronome::BeatLevel::Accent
                                   : c == QLatin1Char('x') ? metronome::BeatLevel::Normal
                                                           : metronome::BeatLevel::Silent);
            ++i;
        }
        if (i < t.size()) {
            // Since decimal() takes no sign, only values above 1 need refusing here.
            const std::optional<double> volume = decimal(t[i].text);
            if (!volume || *volume > 1.0)
                return fail(lineNo, t[i].column, QStringLiteral("a pattern (X, x or .) or a volume from 0 to 1"));
            p.volume = *volume;
            ++i;
        }
        // A token left over after the volume is an error.
        if (i < t.size())
            return fail(lineNo, t[i].column, QStringLiteral("the end of the line"));
        result.song.parts.push_back(std::move(p));
    }
    return result;
}

QString tempoMapText(const Song &song)
{
    QStringList notes;
    QString body;
    // Tempos count 1/unit notes per minute; times 4/unit gives quarters. With unit 8, 120 eighths
    // per minute becomes 60 quarters per minute.
    const double toQuarters = 4.0 / (song.unit > 0 ? song.unit : 4);
    for (const Part &p : song.parts) {
        QString label = p.label;
        if (!label.isEmpty()) {
            // Whitespace, a colon or "#" would split the label, end it early or start a comment
            // when read back, so each becomes "_" and a note says so.
            static const QRegularExpression odd(QStringLiteral("[\\s:#]"));
            if (label.contains(odd)) {
                label.replace(odd, QStringLiteral("_"));
                notes << QStringLiteral("label \"%1\" written as \"%2\"").arg(p.label, label);
            }
            body += label + QStringLiteral(": ");
        }
        // The meter is always written, even when it is 4/4.
        body += QStringLiteral("%1 %2/%3 ").arg(p.bars).arg(p.numerator).arg(p.denominator);
        if (!p.beatTempos.empty()) {
            QStringList list;
            // One value per beat; a list shorter than the beats repeats its last tempo.
            for (int64_t b = 0; b < p.beats(); ++b)
                list << numberText(p.beatTempos[size_t(std::min<int64_t>(b, int64_t(p.beatTempos.size()) - 1))]
                                   * toQuarters);
            body += list.join(QLatin1Char(','));
        } else if (p.ramp()) {
            body += numberText(p.tempo * toQuarters) + QLatin1Char('-') + numberText(p.tempoEnd * toQuarters);
        } else {
            body += numberText(p.tempo * toQuarters);
        }
        QString pattern;
        bool soft = false;
        // The format has no soft level, so soft beats are written as "x" and noted.
        for (int b = 0; b < p.numerator; ++b) {
            switch (p.level(b)) {
            case metronome::BeatLevel::Accent:
                pattern += QLatin1Char('X');
                break;
            case metronome::BeatLevel::Soft:
                soft = true;
                pattern += QLatin1Char('x');
                break;
            case metronome::BeatLevel::Normal:
                pattern += QLatin1Char('x');
                break;
            case metronome::BeatLevel::Silent:
                pattern += QLatin1Char('.');
                break;
            }
        }
        if (!p.levels.empty()) // otherwise the format's own default: the first beat accented
            body += QLatin1Char(' ') + pattern;
        // The volume is written only when it differs from 1, clamped to 0 to 1.
        if (p.volume != 1.0)
            body += QLatin1Char(' ') + numberText(std::clamp(p.volume, 0.0, 1.0));
        body += QLatin1Char('\n');
        const QString where = p.label.isEmpty() ? QStringLiteral("a part") : QStringLiteral("part \"%1\"").arg(p.label);
        if (soft)
            notes << QStringLiteral("%1: soft beats written as normal (x)").arg(where);
        if (p.subdivision > 1)
            notes << QStringLiteral("%1: subdivision %2 not carried").arg(where).arg(p.subdivision);
    }
    // Prepended so that the unit conversion is the first note.
    if (song.unit != 4 && song.unit > 0)
        notes.prepend(QStringLiteral("tempos converted from 1/%1 notes to quarter notes per minute").arg(song.unit));
    QString head;
    if (!song.name.isEmpty())
        head += QStringLiteral("# %1\n").arg(QString(song.name).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    for (const QString &n : notes)
        head += QStringLiteral("# not carried by this format: %1\n").arg(n);
    return head + body;
}

QString mapInfoTable(const Song &song, bool csv)
{
    const QChar sep = csv ? QLatin1Char(',') : QLatin1Char('\t');
    // CSV fields are quoted when needed; in tab-separated output, tabs in a label become spaces.
    const auto field = [csv](const QString &s) {
        return csv ? csvField(s) : QString(s).replace(QLatin1Char('\t'), QLatin1Char(' '));
    };
    const SongTiming timing(song);
    QString out = QStringList {QStringLiteral("part"), QStringLiteral("label"), QStringLiteral("start_s"),
                               QStringLiteral("beats"), QStringLiteral("duration_s")}
                      .join(sep)
                  + QLatin1Char('\n');
    // One row per part, numbered from 1.
    for (int i = 0; i < timing.parts(); ++i) {
        out += QStringList {QString::number(i + 1), field(song.parts[size_t(i)].label), seconds(timing.partStart(i)),
                            QString::number(song.parts[size_t(i)].beats()), seconds(timing.partSeconds(i))}
                   .join(sep)
               + QLatin1Char('\n');
    }
    // The total row starts at 0 and gives the whole song's beats and length.
    out += QStringList {QStringLiteral("total"), QString(), seconds(0.0), QString::number(timing.beats()),
                        seconds(timing.seconds())}
               .join(sep)
           + QLatin1Char('\n');
    return out;
}

} // namespace songs
