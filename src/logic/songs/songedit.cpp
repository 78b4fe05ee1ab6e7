/*
 * Turns the parts of a song into the text of table cells and applies typed cell edits back to a
 * part. Each edit works on a copy: the copy is validated, the part is replaced only when every
 * check passes, and otherwise a message is returned. Tempo cells are parsed by the tempo map's own
 * grammar, as a one-line map that uses the part's bars and meter. Helpers below cut a song to
 * start at a bar, format a duration, find a free name and describe the disk space a recording of a
 * given length would take.
 */
#include "logic/songs/songedit.h"

#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"
#include "logic/songs/tempomap.h"

#include <algorithm>
#include <cmath>

namespace songs {

using metronome::BeatLevel;

namespace {

const QString kLevelChars = QStringLiteral("Xxs.");

BeatLevel levelOf(QChar c)
{
    // indexOf gives -1 for a character that is not listed, and 1 for 'x'. Both become Normal.
    switch (kLevelChars.indexOf(c)) {
    case 0:
        return BeatLevel::Accent;
    case 2:
        return BeatLevel::Soft;
    case 3:
        return BeatLevel::Silent;
    default:
        return BeatLevel::Normal;
    }
}

QChar charOf(BeatLevel level)
{
    switch (level) {
    case BeatLevel::Accent:
        return kLevelChars[0];
    case BeatLevel::Soft:
        return kLevelChars[2];
    case BeatLevel::Silent:
        return kLevelChars[3];
    case BeatLevel::Normal:
        break;
    }
    return kLevelChars[1];
}

// One line of the text format with this part's bars and meter and the given tempo field: the
// format's own grammar reads the tempo cell.
std::optional<Part> parsedTempo(const Part &part, const QString &text)
{
    // Text containing '#' or a line break is refused before it reaches the parser, so it cannot
    // add another line.
    if (text.contains(QLatin1Char('#')) || text.contains(QLatin1Char('\n')))
        return std::nullopt;
    const ParsedMap map = parseTempoMap(
        QStringLiteral("%1 %2/%3 %4").arg(part.bars).arg(part.numerator).arg(part.denominator).arg(text.trimmed()));
    // A space inside the trimmed text would make more cells than one tempo, so such text is
    // refused even when the map itself parses.
    if (map.error || map.song.parts.size() != 1 || text.trimmed().contains(QLatin1Char(' ')))
        return std::nullopt;
    return map.song.parts.front();
}

// After a new bar count or meter: a tempo list and a pattern of the new length.
void fitLengths(Part &p)
{
    if (!p.beatTempos.empty()) {
        const double last = p.beatTempos.back();
        // Extra beats take the old last tempo. For example, 2 bars of 4/4 changed to 3 bars grow
        // the list from 8 tempos to 12, and the last 4 repeat the old eighth.
        p.beatTempos.resize(size_t(p.beats()), last);
    }
    if (!p.levels.empty())
        p.levels.resize(size_t(p.numerator), BeatLevel::Normal);
}

} // namespace

// The value is first written with six decimals, then passed to core::remZeros.
QString numberText(double value) { return core::remZeros(QString::number(value, 'f', 6)); }

QString tempoText(const Part &part)
{
    if (!part.beatTempos.empty()) {
        QStringList list;
        list.reserve(qsizetype(part.beatTempos.size()));
        for (double t : part.beatTempos)
            list << numberText(t);
        return list.join(QLatin1Char(','));
    }
    if (part.ramp())
        return numberText(part.tempo) + QLatin1Char('-') + numberText(part.tempoEnd);
    return numberText(part.tempo);
}

// The pattern is always numerator characters long, and level() fills in the defaults for a part
// with no levels.
QString levelsText(const Part &part)
{
    QString text;
    for (int b = 0; b < part.numerator; ++b)
        text += charOf(part.level(b));
    return text;
}

QString cellText(const Part &part, Column column)
{
    switch (column) {
    case Column::Label:
        return part.label;
    case Column::Bars:
        return QString::number(part.bars);
    case Column::Meter:
        return QStringLiteral("%1/%2").arg(part.numerator).arg(part.denominator);
    case Column::Tempo:
        return tempoText(part);
    case Column::Pattern:
        return levelsText(part);
    case Column::Subdivision:
        return QString::number(part.subdivision);
    case Column::Volume:
        // Volume is shown as a rounded percent. For example, 0.755 shows as 76.
        return QString::number(std::lround(part.volume * 100.0));
    case Column::Start:
    case Column::Duration:
        break;
    }
    return QString();
}

std::optional<QString> editCell(Part &part, Column column, const QString &typed)
{
    const QString text = typed.trimmed();
    // All checks run on the copy p, so a refused edit leaves part exactly as it was.
    Part p = part;
    bool ok = false;
    switch (column) {
    case Column::Label:
        if (text.size() > kMaxLabel)
            return Glob::L_SG_BadLabel().arg(kMaxLabel);
        p.label = text;
        break;
    case Column::Bars:
        p.bars = text.toInt(&ok);
        if (!ok || p.bars < 1 || p.bars > kMaxBars)
            return Glob::L_SG_BadBars().arg(kMaxBars);
        // The bar count or meter changes the number of beats, so the lists that depend on it are
        // resized before the part is stored.
        fitLengths(p);
        break;
    case Column::Meter: {
        const QStringList nd = text.split(QLatin1Char('/'));
        bool okN = false, okD = false;
        // Spaces around each number are allowed, so "7 / 8" is accepted like "7/8".
        p.numerator = nd.size() == 2 ? nd[0].trimmed().toInt(&okN) : 0;
        p.denominator = nd.size() == 2 ? nd[1].trimmed().toInt(&okD) : 0;
        const int d = p.denominator;
        if (!okN || !okD || p.numerator < 1 || p.numerator > kMaxBeatsPerBar || d < 1 || d > 64 || (d & (d - 1)) != 0)
            return Glob::L_SG_BadMeter().arg(kMaxBeatsPerBar);
        fitLengths(p);
        break;
    }
    case Column::Tempo: {
        const std::optional<Part> parsed = parsedTempo(p, text);
        if (!parsed)
            return Glob::L_SG_BadTempo().arg(p.beats());
        // Only the tempo fields are taken from the parsed part, so the label, pattern, subdivision
        // and volume are kept.
        p.tempo = parsed->tempo;
        p.tempoEnd = parsed->tempoEnd;
        p.beatTempos = parsed->beatTempos;
        break;
    }
    case Column::Pattern: {
        if (text.isEmpty()) {
            p.levels.clear(); // the first beat accented, the others normal
            break;
        }
        if (text.size() != p.numerator
            || std::any_of(text.begin(), text.end(), [](QChar c) { return !kLevelChars.contains(c); }))
            return Glob::L_SG_BadPattern().arg(p.numerator);
        p.levels.clear();
        for (QChar c : text)
            p.levels.push_back(levelOf(c));
        Part plain;
        plain.numerator = p.numerator;
        // A typed pattern that equals the default, such as "Xxxx" in 4/4, is stored as no pattern,
        // so the part compares equal to one that never had one.
        if (levelsText(plain) == text)
            p.levels.clear(); // the default pattern, as a part without one has it
        break;
    }
    case Column::Subdivision:
        p.subdivision = text.toInt(&ok);
        if (!ok || p.subdivision < 1 || p.subdivision > 6)
            return Glob::L_SG_BadSubdivision();
        break;
    case Column::Volume: {
        const double v = text.toDouble(&ok);
        // The negated form also refuses NaN, which fails every comparison.
        if (!ok || !(v >= 0.0 && v <= 100.0))
            return Glob::L_SG_BadVolume();
        p.volume = v / 100.0;
        break;
    }
    case Column::Start:
    case Column::Duration:
        // The Start and Duration columns cannot be edited. They return an empty message and leave
        // part untouched.
        return QString();
    }
    part = std::move(p);
    return std::nullopt;
}

Song fromBar(const Song &song, int part, int64_t bar)
{
    Song s = song;
    // An out-of-range part index is clamped to the first or last part, and the parts before it are
    // removed.
    const int first = std::clamp(part, 0, std::max(int(song.parts.size()) - 1, 0));
    s.parts.erase(s.parts.begin(), s.parts.begin() + first);
    if (s.parts.empty())
        return s;
    Part &p = s.parts.front();
    // At least one bar of the first part always remains.
    const int64_t cut = std::clamp<int64_t>(bar, 0, p.bars - 1);
    if (cut == 0)
        return s;
    const int64_t skipped = cut * p.numerator;
    if (!p.beatTempos.empty()) {
        p.beatTempos.erase(p.beatTempos.begin(),
                           p.beatTempos.begin()
                               + std::min<std::ptrdiff_t>(skipped, std::ptrdiff_t(p.beatTempos.size())));
        if (p.beatTempos.empty())
            p.beatTempos.push_back(p.tempo);
        // The kept part starts at the tempo of its new first beat. An empty remainder falls back
        // to the old start tempo.
        p.tempo = p.beatTempos.front();
    } else if (p.ramp()) {
        // The same line of tempo against beat position, from the bar's first beat on.
        p.tempo = p.tempo + (p.tempoEnd - p.tempo) * double(skipped) / double(p.beats());
    }
    p.bars -= int(cut);
    return s;
}

QString durationText(double seconds)
{
    // The value is rounded to whole milliseconds, and negative values count as 0. For example,
    // 3725.4 s gives "1 h 2 min 5 s 400 ms".
    const qint64 ms = std::llround(std::max(seconds, 0.0) * 1000.0);
    const qint64 s = ms / 1000;
    return QStringLiteral("%1 h %2 min %3 s %4 ms").arg(s / 3600).arg(s / 60 % 60).arg(s % 60).arg(ms % 1000);
}

QString uniqueName(const QString &base, const QStringList &taken)
{
    if (!taken.contains(base))
        return base;
    // Counts up from 2 until a name is free. For example, "Song" with "Song" and "Song 2" taken
    // gives "Song 3".
    for (int n = 2;; ++n) {
        QString name = QStringLiteral("%1 %2").arg(base).arg(n);
        if (!taken.contains(name))
            return name;
    }
}

QString diskUseText(double seconds, const storage::Recording &recording)
{
    // The recording settings are copied, with spaceFixed off and the length set to the song's
    // seconds rounded up, so 10.2 s counts as 11.
    storage::Recording r = recording;
    r.spaceFixed = false;
    r.seconds = qint64(std::ceil(std::max(seconds, 0.0)));
    const storage::Figures f = storage::compute(r);
    if (!f.valid)
        return Glob::L_SG_NoDisk();
    const storage::Units units = storage::unitsForLanguage();
    const storage::FilePlan wav = storage::plan(f, r, storage::Layout::Interleaved, storage::Format::Wav);
    // The file part of the message is empty when the WAV plan is not valid, names one file when it
    // fits, and gives the file count otherwise.
    const QString files = !wav.valid ? QString()
                          : wav.fits ? Glob::L_SG_OneWav()
                                     : Glob::L_SG_ManyWavs().arg(wav.files);
    return Glob::L_SG_Disk().arg(r.bits).arg(r.rate).arg(r.tracks).arg(storage::bothSizes(f.dataBytes, units), files);
}

} // namespace songs
