/*
 * Converts a library of songs and set lists to and from JSON text and reads or writes it as a
 * file. libraryFromJson parses the text with QJsonDocument, then a Reader walks the object, checks
 * each field against its range and keeps only the first problem, with a dotted path to the field.
 * When there is a problem the library returned is empty, and a Locator scans the raw bytes again
 * to turn that path into a line number. libraryJson writes the same shape back and leaves out
 * fields that hold their defaults. loadLibrary copies a file that fails to load to a name stamped
 * with the time, and saveLibrary writes through QSaveFile, so the target is replaced only on
 * commit.
 */
#include "logic/songs/library.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <map>

namespace songs {

namespace {

using metronome::BeatLevel;

// Gives the letter a beat level has in a part's "levels" string. Normal, and any value the switch
// does not list, falls through to 'x'.
QChar levelChar(BeatLevel level)
{
    switch (level) {
    case BeatLevel::Accent:
        return QLatin1Char('X');
    case BeatLevel::Soft:
        return QLatin1Char('s');
    case BeatLevel::Silent:
        return QLatin1Char('.');
    case BeatLevel::Normal:
        break;
    }
    return QLatin1Char('x');
}

// Where each value of a JSON text starts, by its path ("songs[2].parts[0].bars"): a small scanner
// used only to name the line of a field that does not fit.
class Locator
{
public:
    // Scans the whole text once, at construction, starting from the root value with an empty path.
    // After that, line() only looks paths up in lines_.
    explicit Locator(const QByteArray &text) : s_(text) { value(QString()); }
    // Returns the 1-based line of the first character of the value at path, such as its '{' for an
    // object.
    int line(const QString &path) const
    {
        // The field itself, else the nearest enclosing value that was seen.
        for (QString p = path; !p.isEmpty();) {
            const auto it = lines_.find(p);
            if (it != lines_.end())
                return it->second;
            // Cuts the path back to its parent. For example, "songs[2].parts[0].bars" becomes
            // "songs[2].parts[0]", then "songs[2].parts", then "songs[2]", then "songs". "songs"
            // has neither separator, so cut is -1 and the loop ends.
            const qsizetype cut = std::max(p.lastIndexOf(QLatin1Char('.')), p.lastIndexOf(QLatin1Char('[')));
            p = cut > 0 ? p.left(cut) : QString();
        }
        // No prefix of the path was recorded, for example a "version" key that is absent, so the
        // problem is put on the first line.
        return 1;
    }

private:
    void skipSpace()
    {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) {
            if (s_[i_] == '\n')
                ++line_;
            ++i_;
        }
    }
    // Reads a quoted string from its opening quote past its closing one. A backslash makes the
    // next byte be taken as it stands, which is enough to keep an escaped quote from ending the
    // string.
    QString string()
    {
        QByteArray out;
        ++i_; // the opening quote
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] == '\\' && i_ + 1 < s_.size())
                ++i_;
            out += s_[i_++];
        }
        ++i_;
        return QString::fromUtf8(out);
    }
    void value(const QString &path)
    {
        skipSpace();
        if (i_ >= s_.size() || ++depth_ > 64)
            return;
        // emplace keeps the line of the first value met at a path and does not overwrite it.
        lines_.emplace(path, line_);
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            for (skipSpace(); i_ < s_.size() && s_[i_] != '}'; skipSpace()) {
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                // Paths use only the raw key text, so a key is joined as "parent.key" and an array
                // element as "parent[i]". These are the same strings Reader builds for its field
                // names.
                const QString key = s_[i_] == '"' ? string() : QString();
                skipSpace();
                if (i_ < s_.size() && s_[i_] == ':')
                    ++i_;
                value(path.isEmpty() ? key : path + QLatin1Char('.') + key);
            }
            ++i_;
        } else if (c == '[') {
            ++i_;
            int index = 0;
            for (skipSpace(); i_ < s_.size() && s_[i_] != ']'; skipSpace()) {
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                // Elements are numbered from 0 in the order they appear, with commas skipped, so
                // "songs[2]" here means the same element as songs[2] in the Reader.
                value(path + QStringLiteral("[%1]").arg(index++));
            }
            ++i_;
        } else if (c == '"') {
            string();
        } else {
            // Numbers, true, false and null are skipped up to the next delimiter or space, and
            // only their line is recorded.
            while (i_ < s_.size() && !QByteArrayView(",}] \t\r\n").contains(s_[i_]))
                ++i_;
        }
        --depth_;
    }

    // Holds a reference, not a copy, so the text must outlive the Locator. libraryFromJson uses it
    // inside a single expression.
    const QByteArray &s_;
    qsizetype i_ = 0;
    int line_ = 1;
    int depth_ = 0;
    std::map<QString, int> lines_;
};

// Reads a library, stopping at the first field that does not fit.
class Reader
{
public:
    std::optional<LibraryProblem> problem;

    // Only the first failure is kept. Later calls leave it alone, so the reported field is the
    // first one the read order reaches.
    void fail(const QString &field, const QString &message)
    {
        if (!problem)
            problem = LibraryProblem {0, field, message};
    }

    // A missing key gives the fallback when one is given and fails as "missing" otherwise. A
    // present value must be a finite JSON number within [low, high]. The field name is at plus "."
    // plus key, for example "songs[0].parts[1].tempo".
    std::optional<double> number(const QJsonObject &o, const char *key, const QString &at, double low, double high,
                                 std::optional<double> fallback = std::nullopt)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        const QString field = at + QLatin1Char('.') + QLatin1String(key);
        if (v.isUndefined()) {
            if (!fallback)
                fail(field, QStringLiteral("missing"));
            return fallback;
        }
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < low || v.toDouble() > high) {
            fail(field, QStringLiteral("a number from %1 to %2").arg(low).arg(high));
            return std::nullopt;
        }
        return v.toDouble();
    }

    // Checks the range first through number(), then refuses a fraction. For example, 2.5 for
    // "bars" fails as "a whole number", while 0 fails the range. The int cast is within range
    // because low and high are ints.
    std::optional<int> whole(const QJsonObject &o, const char *key, const QString &at, int low, int high,
                             std::optional<int> fallback = std::nullopt)
    {
        const std::optional<double> v = number(o, key, at, low, high, fallback ? std::optional<double>(*fallback)
                                                                               : std::nullopt);
        if (v && *v != std::floor(*v)) {
            fail(at + QLatin1Char('.') + QLatin1String(key), QStringLiteral("a whole number"));
            return std::nullopt;
        }
        return v ? std::optional<int>(int(*v)) : std::nullopt;
    }

    // An optional key that is absent reads as an empty string. A required one must be a string
    // that is not blank after trimming. A value of the wrong type fails in both cases.
    std::optional<QString> text(const QJsonObject &o, const char *key, const QString &at, bool required)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() && !required)
            return QString();
        if (!v.isString() || (required && v.toString().trimmed().isEmpty())) {
            fail(at + QLatin1Char('.') + QLatin1String(key), required ? QStringLiteral("a name") : QStringLiteral("a text"));
            return std::nullopt;
        }
        return v.toString();
    }

    std::optional<Part> part(const QJsonValue &value, const QString &at)
    {
        if (!value.isObject()) {
            fail(at, QStringLiteral("a part"));
            return std::nullopt;
        }
        const QJsonObject o = value.toObject();
        Part p;
        const auto label = text(o, "label", at, false);
        const auto bars = whole(o, "bars", at, 1, kMaxBars);
        // An absent meter reads as "4/4". A meter that is not a string also converts to "4/4", so
        // the condition below refuses it separately.
        const QString meter = o.value(QStringLiteral("meter")).toString(QStringLiteral("4/4"));
        const QStringList nd = meter.split(QLatin1Char('/'));
        bool okN = false, okD = false;
        const int num = nd.size() == 2 ? nd[0].toInt(&okN) : 0;
        const int den = nd.size() == 2 ? nd[1].toInt(&okD) : 0;
        // den & (den - 1) is zero only for powers of two. For example, 8 & 7 gives 0 and is
        // accepted, while 6 & 5 gives 4 and is refused.
        if (!okN || !okD || num < 1 || num > kMaxBeatsPerBar || den < 1 || den > 64 || (den & (den - 1)) != 0
            || (!o.value(QStringLiteral("meter")).isUndefined() && !o.value(QStringLiteral("meter")).isString()))
            fail(at + QStringLiteral(".meter"), QStringLiteral("a meter such as 7/8"));
        const auto tempo = number(o, "tempo", at, kMinTempo, kMaxTempo);
        const QJsonValue end = o.value(QStringLiteral("tempoEnd"));
        // An absent tempoEnd reads as 0, which Part::ramp() treats as no ramp.
        const auto tempoEnd = end.isUndefined() ? std::optional<double>(0.0)
                                                : number(o, "tempoEnd", at, kMinTempo, kMaxTempo);
        const auto subdivision = whole(o, "subdivision", at, 1, metronome::kMaxSubdivision, 1);
        const auto volume = number(o, "volume", at, 0.0, 1.0, 1.0);
        // Stops before building the part if any earlier field failed, including failures from
        // parts read before this one.
        if (problem || !label || !bars || !tempo || !tempoEnd || !subdivision || !volume)
            return std::nullopt;
        p.label = *label;
        p.bars = *bars;
        p.numerator = num;
        p.denominator = den;
        p.tempo = *tempo;
        p.tempoEnd = *tempoEnd;
        p.subdivision = *subdivision;
        p.volume = *volume;
        const QJsonValue beats = o.value(QStringLiteral("beatTempos"));
        if (!beats.isUndefined()) {
            const QJsonArray list = beats.toArray();
            // The list must hold exactly bars × numerator tempos. For example, 4 bars of 3/4 need
            // 12.
            if (!beats.isArray() || int64_t(list.size()) != p.beats()) {
                fail(at + QStringLiteral(".beatTempos"), QStringLiteral("%1 tempos, one per beat").arg(p.beats()));
                return std::nullopt;
            }
            for (qsizetype i = 0; i < list.size(); ++i) {
                // The default of -1 makes a non-number fall below kMinTempo, and isDouble refuses
                // such a value on its own anyway.
                const double t = list[i].toDouble(-1);
                if (!list[i].isDouble() || t < kMinTempo || t > kMaxTempo) {
                    fail(at + QStringLiteral(".beatTempos[%1]").arg(i), QStringLiteral("a tempo from 1 to 1000"));
                    return std::nullopt;
                }
                p.beatTempos.push_back(t);
            }
        }
        const QJsonValue levels = o.value(QStringLiteral("levels"));
        if (!levels.isUndefined()) {
            const QString l = levels.toString();
            static const QString kLevels = QStringLiteral("Xxs.");
            // The string must have one character per beat of the bar, using only X, x, s or '.'.
            // It is mapped back the same way levelChar writes it.
            if (!levels.isString() || l.size() != p.numerator
                || std::any_of(l.begin(), l.end(), [](QChar c) { return !kLevels.contains(c); })) {
                fail(at + QStringLiteral(".levels"), QStringLiteral("%1 of X, x, s or .").arg(p.numerator));
                return std::nullopt;
            }
            for (QChar c : l)
                p.levels.push_back(c == QLatin1Char('X')   ? BeatLevel::Accent
                                   : c == QLatin1Char('s') ? BeatLevel::Soft
                                   : c == QLatin1Char('.') ? BeatLevel::Silent
                                                           : BeatLevel::Normal);
        }
        return p;
    }

    Library library(const QJsonObject &root)
    {
        Library lib;
        // A missing or non-integer version reads as 0 and fails. Because both loops below test
        // problem, nothing else is then read.
        if (root.value(QStringLiteral("version")).toInt(0) != 1)
            fail(QStringLiteral("version"), QStringLiteral("1"));
        const QJsonArray songs = root.value(QStringLiteral("songs")).toArray();
        for (qsizetype i = 0; i < songs.size() && !problem; ++i) {
            const QString at = QStringLiteral("songs[%1]").arg(i);
            const QJsonObject o = songs[i].toObject();
            Song song;
            const auto name = text(o, "name", at, true);
            const auto unit = whole(o, "unit", at, 2, 8, 4);
            // The range check lets 3 to 7 through, so 2, 4 and 8 are picked out here. For example,
            // 6 fails with "2, 4 or 8".
            if (unit && *unit != 2 && *unit != 4 && *unit != 8)
                fail(at + QStringLiteral(".unit"), QStringLiteral("2, 4 or 8"));
            if (!name || !unit || problem)
                break;
            // The check only sees songs already read, so the first song of a name is kept and a
            // later one with the same name is the field that fails.
            if (lib.song(*name))
                fail(at + QStringLiteral(".name"), QStringLiteral("a name no other song has"));
            song.name = *name;
            song.unit = *unit;
            const QJsonArray parts = o.value(QStringLiteral("parts")).toArray();
            // A part that fails sets problem, which ends this loop. The song is still pushed, but
            // the problem makes library() return an empty Library.
            for (qsizetype j = 0; j < parts.size() && !problem; ++j) {
                if (std::optional<Part> p = part(parts[j], at + QStringLiteral(".parts[%1]").arg(j)))
                    song.parts.push_back(std::move(*p));
            }
            lib.songs.push_back(std::move(song));
        }
        // Set lists are read after every song, so each entry can be checked against the complete
        // song list.
        const QJsonArray sets = root.value(QStringLiteral("setLists")).toArray();
        for (qsizetype i = 0; i < sets.size() && !problem; ++i) {
            const QString at = QStringLiteral("setLists[%1]").arg(i);
            const QJsonObject o = sets[i].toObject();
            SetList set;
            const auto name = text(o, "name", at, true);
            if (!name)
                break;
            set.name = *name;
            const QJsonArray entries = o.value(QStringLiteral("entries")).toArray();
            for (qsizetype j = 0; j < entries.size() && !problem; ++j) {
                const QString e = at + QStringLiteral(".entries[%1]").arg(j);
                const QJsonObject eo = entries[j].toObject();
                const auto song = text(eo, "song", e, true);
                if (song && !lib.song(*song))
                    fail(e + QStringLiteral(".song"), QStringLiteral("the name of a song of the library"));
                const QJsonValue pause = eo.value(QStringLiteral("pause"));
                double seconds = 0.0;
                // The string "key" is stored as -1 seconds, meaning wait for a key. Any other
                // value must be a number from 0 to 3600 and defaults to 0 when absent, so a
                // different string fails as a number.
                if (pause.isString() && pause.toString() == QLatin1String("key"))
                    seconds = -1.0;
                else if (const auto s = number(eo, "pause", e, 0.0, 3600.0, 0.0))
                    seconds = *s;
                if (!song || problem)
                    break;
                set.entries.push_back({*song, seconds});
            }
            lib.setLists.push_back(std::move(set));
        }
        // Either the whole library or nothing, so the caller never gets half of a damaged file.
        return problem ? Library() : lib;
    }
};

} // namespace

// A linear search that returns the first song with that exact name. The pointer points into songs,
// so it holds only until that vector changes.
const Song *Library::song(const QString &name) const
{
    for (const Song &s : songs) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

QString LibraryProblem::text() const
{
    QString where = QStringLiteral("line %1").arg(line);
    if (!field.isEmpty())
        where += QStringLiteral(", ") + field;
    return where + QStringLiteral(": ") + message;
}

QString libraryPath()
{
    // A non-empty environment variable replaces the standard location. An empty one is ignored.
    QString forced = qEnvironmentVariable("METRIVO_LIBRARY");
    if (!forced.isEmpty())
        return forced;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/library.json");
}

QByteArray libraryJson(const Library &library)
{
    QJsonArray songs;
    for (const Song &s : library.songs) {
        QJsonArray parts;
        for (const Part &p : s.parts) {
            QJsonObject o;
            // Optional fields are written only when they differ from what the reader assumes when
            // they are absent: an empty label, no ramp, subdivision 1 and volume 1.
            if (!p.label.isEmpty())
                o.insert(QStringLiteral("label"), p.label);
            o.insert(QStringLiteral("bars"), p.bars);
            o.insert(QStringLiteral("meter"), QStringLiteral("%1/%2").arg(p.numerator).arg(p.denominator));
            o.insert(QStringLiteral("tempo"), p.tempo);
            if (p.ramp())
                o.insert(QStringLiteral("tempoEnd"), p.tempoEnd);
            if (!p.beatTempos.empty()) {
                QJsonArray list;
                for (double t : p.beatTempos)
                    list.append(t);
                o.insert(QStringLiteral("beatTempos"), list);
            }
            if (!p.levels.empty()) {
                QString l;
                for (BeatLevel level : p.levels)
                    l += levelChar(level);
                o.insert(QStringLiteral("levels"), l);
            }
            if (p.subdivision != 1)
                o.insert(QStringLiteral("subdivision"), p.subdivision);
            if (p.volume != 1.0)
                o.insert(QStringLiteral("volume"), p.volume);
            parts.append(o);
        }
        songs.append(QJsonObject {{QStringLiteral("name"), s.name}, {QStringLiteral("unit"), s.unit},
                                  {QStringLiteral("parts"), parts}});
    }
    QJsonArray sets;
    for (const SetList &set : library.setLists) {
        QJsonArray entries;
        for (const SetEntry &e : set.entries)
            entries.append(QJsonObject {{QStringLiteral("song"), e.song},
                                        {QStringLiteral("pause"), e.pauseSeconds < 0 ? QJsonValue(QStringLiteral("key"))
                                                                                      : QJsonValue(e.pauseSeconds)}});
        sets.append(QJsonObject {{QStringLiteral("name"), set.name}, {QStringLiteral("entries"), entries}});
    }
    const QJsonObject root {{QStringLiteral("version"), 1}, {QStringLiteral("songs"), songs},
                            {QStringLiteral("setLists"), sets}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

LoadedLibrary libraryFromJson(const QByteArray &json)
{
    LoadedLibrary loaded;
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        const qsizetype at = error.error != QJsonParseError::NoError ? error.offset : 0;
        loaded.problem = LibraryProblem {int(json.left(at).count('\n')) + 1, QString(),
                                         error.error != QJsonParseError::NoError ? error.errorString()
                                                                                 : QStringLiteral("not a library")};
        return loaded;
    }
    Reader reader;
    loaded.library = reader.library(doc.object());
    if (reader.problem) {
        loaded.problem = reader.problem;
        // Reader reports only a path, and the Locator turns it into the line of that field or of
        // its nearest recorded parent.
        loaded.problem->line = Locator(json).line(reader.problem->field);
    }
    return loaded;
}

LoadedLibrary loadLibrary(const QString &path)
{
    QFile f(path);
    // A file that does not exist yet is not a problem: it gives an empty library with no problem
    // and no copy.
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        LoadedLibrary loaded;
        loaded.problem = LibraryProblem {0, QString(), f.errorString()};
        return loaded;
    }
    const QByteArray json = f.readAll();
    f.close();
    LoadedLibrary loaded = libraryFromJson(json);
    if (loaded.problem) {
        // Kept as it is, beside the file, before anything can write over it.
        const QString aside =
            path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // keptAs stays empty when the copy fails. QFile::copy does not overwrite, so a second
        // failure within the same second finds its name taken.
        if (QFile::copy(path, aside))
            loaded.keptAs = aside;
    }
    return loaded;
}

QString saveLibrary(const QString &path, const Library &library)
{
    // Creates the folder first, since QSaveFile cannot create missing directories.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot make the folder %1").arg(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray json = libraryJson(library);
    if (file.write(json) != json.size()) {
        QString why = file.errorString();
        // The error text is taken before cancelWriting, and canceling makes commit discard the
        // temporary file, so the old library stays as it was.
        file.cancelWriting();
        return why;
    }
    // Only a successful commit replaces the file at path, and an empty string reports that
    // success.
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace songs
