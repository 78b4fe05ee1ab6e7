/*
 * Reads and writes the program's remembered state through one INI file. Each SettingsStore reader
 * fetches the value through raw(), converts and checks it, and returns the caller's fallback when
 * it is missing (silently) or unusable (its key recorded once in problems_). Settings::read()
 * pulls every field through these readers with the field's own default as fallback. write() clears
 * the file and sets every field afresh, and save() flushes it to disk and records whether that
 * failed. problemLine() then reports the most serious problem.
 */
#include "logic/base/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace core {

namespace {
// The accepted note names for music/note; any other stored text reads as the default "qt".
const QStringList kNotes {QStringLiteral("dw"), QStringLiteral("wh"), QStringLiteral("hf"),
                          QStringLiteral("qt"), QStringLiteral("ei"), QStringLiteral("sn"),
                          QStringLiteral("th"), QStringLiteral("sf"), QStringLiteral("hte")};
const QStringList kUnits {QStringLiteral("hft"), QStringLiteral("qtt"), QStringLiteral("eit")};
const QStringList kLanguages {QStringLiteral("system"), QStringLiteral("en"), QStringLiteral("fr")};
// Up to 4 digits, or a decimal number (the calculators' fields).
const QString kDigits4 = QStringLiteral("[0-9]{0,4}");
// Both parts may be empty, and the pattern is anchored by text(), so "", "." and "12.5" all match
// while "1,5" does not.
const QString kDecimal = QStringLiteral("[0-9]{0,9}(\\.[0-9]{0,6})?");
} // namespace

// An empty iniPath picks defaultPath(). A status other than NoError on opening marks the whole
// file unreadable: every reader then returns its fallback without recording any problem, and
// childKeys() returns nothing.
SettingsStore::SettingsStore(const QString &iniPath)
    : settings_(new QSettings(iniPath.isEmpty() ? defaultPath() : iniPath, QSettings::IniFormat))
{
    if (settings_->status() != QSettings::NoError)
        unreadable_ = true;
}

// settings_ is owned here and deleted once; copying is deleted in the header.
SettingsStore::~SettingsStore() { delete settings_; }

QString SettingsStore::defaultPath()
{
    // An empty variable counts as unset.
    QString chosen = qEnvironmentVariable("METRIVO_SETTINGS");
    if (!chosen.isEmpty())
        return chosen;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QStringLiteral("/Corvanta/metrivo.ini");
}

QString SettingsStore::path() const { return settings_->fileName(); }

// A missing key and an unreadable file both give an invalid variant, which every reader treats as
// "use the fallback".
QVariant SettingsStore::raw(const QString &key)
{
    if (unreadable_)
        return QVariant();
    QVariant v = settings_->value(key);
    // A key whose value Qt cannot decode at all is there, but unusable.
    if (!v.isValid() && settings_->contains(key))
        bad(key);
    return v;
}

// Keeps each key once, in first-seen order, so problemLine() names it a single time even when it
// is read twice.
void SettingsStore::bad(const QString &key)
{
    if (!problems_.contains(key))
        problems_.append(key);
}

// Parses the trimmed text rather than trusting the variant's type, so " 42 " is accepted. Parsing
// to 64 bits makes a huge number fail the range check instead of wrapping. Example: music/tempo =
// "1200" with range 0..999 is noted bad and reads as 60.
int SettingsStore::integer(const QString &key, int minimum, int maximum, int fallback)
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < minimum || n > maximum) {
        bad(key);
        return fallback;
    }
    return static_cast<int>(n);
}

double SettingsStore::decimal(const QString &key, double minimum, double maximum, double fallback)
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < minimum || d > maximum) {
        bad(key);
        return fallback;
    }
    return d;
}

// Case-insensitive "true"/"false" or "1"/"0"; anything else, such as "yes", is noted bad.
bool SettingsStore::flag(const QString &key, bool fallback)
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return fallback;
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    bad(key);
    return fallback;
}

// An exact, case-sensitive match against allowed. An entry that QSettings reads as a list is
// rejected whatever it holds. When allowed contains an empty string, an empty stored value is
// accepted.
QString SettingsStore::choice(const QString &key, const QStringList &allowed, const QString &fallback)
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return fallback;
    QString s = v.toString();
    if (v.userType() == QMetaType::QStringList || !allowed.contains(s)) {
        bad(key);
        return fallback;
    }
    return s;
}

// anchoredPattern makes the pattern cover the whole text, not just a part of it. A list-valued
// entry is rejected, as in choice().
QString SettingsStore::text(const QString &key, const QString &pattern, const QString &fallback)
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return fallback;
    QString s = v.toString();
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    if (v.userType() == QMetaType::QStringList || !re.match(s).hasMatch()) {
        bad(key);
        return fallback;
    }
    return s;
}

// Example: "10 20 800 600" gives QRect(10, 20, 800, 600). "10 20 0 600" is rejected, since width
// and height must each be 1..10000 and x and y within ±100000. Fewer or more than four numbers, or
// a part that is not an integer, also notes the key bad.
std::optional<QRect> SettingsStore::rect(const QString &key)
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return std::nullopt;
    // Stored as "x y width height".
    const QStringList parts = v.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 4) {
        int n[4];
        bool all = true;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            n[i] = parts[i].toInt(&ok);
            all = all && ok;
        }
        if (all && n[2] > 0 && n[3] > 0 && n[2] <= 10000 && n[3] <= 10000 && std::abs(n[0]) <= 100000
            && std::abs(n[1]) <= 100000)
            return QRect(n[0], n[1], n[2], n[3]);
    }
    bad(key);
    return std::nullopt;
}

// Later reads through this store see the value at once; save() is what flushes it to disk and
// checks the result.
void SettingsStore::set(const QString &key, const QVariant &value) { settings_->setValue(key, value); }

void SettingsStore::remove(const QString &group) { settings_->remove(group); }

void SettingsStore::clear() { settings_->clear(); }

// Creates the folder first and ignores the result of mkpath(); a failure shows only in the status
// after sync(), which sets saveFailed_ for problemLine().
bool SettingsStore::save()
{
    const QFileInfo file(settings_->fileName());
    QDir().mkpath(file.absolutePath());
    settings_->sync();
    saveFailed_ = settings_->status() != QSettings::NoError;
    return !saveFailed_;
}

// Only one problem is reported, in this priority: a failed save, then an unreadable file, then the
// bad keys, e.g. "settings file /x/metrivo.ini: defaults used for music/tempo, windows/Main".
QString SettingsStore::problemLine() const
{
    if (saveFailed_)
        return QStringLiteral("settings could not be saved to %1").arg(settings_->fileName());
    if (unreadable_)
        return QStringLiteral("settings file %1 is unreadable; defaults used").arg(settings_->fileName());
    if (problems_.isEmpty())
        return QString();
    return QStringLiteral("settings file %1: defaults used for %2")
        .arg(settings_->fileName(), problems_.join(QStringLiteral(", ")));
}

// The INI groups whose keys read() copies into windowValues as text; the list is built on first
// call.
const QStringList &Settings::windowGroups()
{
    static const QStringList groups {QStringLiteral("TempoSheet"), QStringLiteral("StorageDetails"),
                                     QStringLiteral("Practice"), QStringLiteral("Songs")};
    return groups;
}

// The beginGroup/endGroup pair restores the top level, so later reads by full key are unaffected.
QStringList SettingsStore::childKeys(const QString &group)
{
    if (unreadable_)
        return {};
    settings_->beginGroup(group);
    QStringList keys = settings_->childKeys();
    settings_->endGroup();
    return keys;
}

// Every field is assigned from a reader, with the default instance's value as fallback, so any
// unusable entry leaves that field at its start-up value. soundItems is the list of sound names
// the caller accepts.
Settings Settings::read(SettingsStore &s, const QStringList &soundItems)
{
    Settings d; // defaults
    Settings r;
    r.tempo = s.integer(QStringLiteral("music/tempo"), 0, 999, d.tempo);
    r.marking = s.integer(QStringLiteral("music/marking"), 0, 12, d.marking);
    r.note = s.choice(QStringLiteral("music/note"), kNotes, d.note);
    r.dotted = s.flag(QStringLiteral("music/dotted"), d.dotted);
    r.tuplet = s.integer(QStringLiteral("music/tuplet"), 0, 7, d.tuplet);
    r.tupletOn = s.flag(QStringLiteral("music/tupletOn"), d.tupletOn);
    r.tempoUnit = s.choice(QStringLiteral("music/tempoUnit"), kUnits, d.tempoUnit);
    r.measures = s.integer(QStringLiteral("music/measures"), 0, 9999, d.measures);
    r.sigNum = s.integer(QStringLiteral("music/signatureNumerator"), 0, 99, d.sigNum);
    r.sigDen = s.integer(QStringLiteral("music/signatureDenominator"), 0, 99, d.sigDen);

    r.sound = s.choice(QStringLiteral("metronome/sound"), soundItems, d.sound);
    r.volume = s.integer(QStringLiteral("metronome/volume"), 0, 100, d.volume);
    r.pan = s.integer(QStringLiteral("metronome/pan"), -100, 100, d.pan);
    r.accent = s.flag(QStringLiteral("metronome/accent"), d.accent);

    r.bitsRow = s.integer(QStringLiteral("disk/bitsRow"), 0, 11, d.bitsRow);
    r.ratesRow = s.integer(QStringLiteral("disk/ratesRow"), 0, 9, d.ratesRow);
    r.tracks = s.text(QStringLiteral("disk/tracks"), kDigits4, d.tracks);
    r.spaceFixed = s.flag(QStringLiteral("disk/spaceFixed"), d.spaceFixed);
    r.recordingTime = s.text(QStringLiteral("disk/recordingTime"), kDecimal, d.recordingTime);
    r.timeUnitRow = s.integer(QStringLiteral("disk/timeUnitRow"), 0, 4, d.timeUnitRow);
    r.diskSpace = s.text(QStringLiteral("disk/diskSpace"), kDecimal, d.diskSpace);
    r.spaceUnitRow = s.integer(QStringLiteral("disk/spaceUnitRow"), 0, 4, d.spaceUnitRow);

    r.page = s.integer(QStringLiteral("windows/page"), 0, 1, d.page);
    // Only windows with a usable stored rectangle get an entry. A missing or bad one leaves the
    // window out of the map rather than giving it a default rectangle.
    for (const QString &name : {QStringLiteral("Main"), QStringLiteral("TempoSheet"), QStringLiteral("StorageDetails"),
                                QStringLiteral("Practice"), QStringLiteral("Preferences"), QStringLiteral("Songs")}) {
        if (std::optional<QRect> g = s.rect(QStringLiteral("windows/") + name))
            r.windows[name] = *g;
    }

    // Any key in these groups is kept if its value is one line of at most 1000 characters. Empty
    // values are dropped, and bad ones are dropped and noted.
    for (const QString &group : windowGroups()) {
        for (const QString &key : s.childKeys(group)) {
            const QString full = group + QLatin1Char('/') + key;
            const QString value = s.text(full, QStringLiteral("[^\\n\\r]{0,1000}"), QString());
            if (!value.isEmpty())
                r.windowValues[full] = value;
        }
    }

    r.audioOutput =
        s.text(QStringLiteral("preferences/audioOutput"), QStringLiteral("[^\\n\\r]{0,300}"), d.audioOutput);
    r.visualOffsetMs = s.integer(QStringLiteral("preferences/visualOffsetMs"), -100, 100, d.visualOffsetMs);
    r.language = s.choice(QStringLiteral("preferences/language"), kLanguages, d.language);
    // The empty string is one of the accepted choices here and in midiOut.
    r.jackTransport = s.choice(QStringLiteral("preferences/jackTransport"),
                               {QString(), QStringLiteral("lead"), QStringLiteral("follow")}, d.jackTransport);
    r.midiOut = s.choice(QStringLiteral("preferences/midiOut"),
                         {QString(), QStringLiteral("clock"), QStringLiteral("notes"), QStringLiteral("clock+notes")},
                         d.midiOut);
    // Six numbers of one to three digits separated by single spaces, as in the default; their
    // ranges are not checked here.
    r.midiNotes = s.text(QStringLiteral("preferences/midiNotes"), QStringLiteral("(\\d{1,3} ){5}\\d{1,3}"), d.midiNotes);
    // Empty, or one to eight space-separated bindings of the form letters=n or c:one or two
    // digits:one to three digits, e.g. "start=c:1:64".
    r.midiIn = s.text(QStringLiteral("preferences/midiIn"),
                      QStringLiteral("([a-z]+=[nc]:\\d{1,2}:\\d{1,3}( [a-z]+=[nc]:\\d{1,2}:\\d{1,3}){0,7})?"), d.midiIn);
    return r;
}

// clear() first drops every key, unknown ones included, so afterwards the file holds exactly these
// values. A field added to Settings must also be added here, to read() and to operator==.
void Settings::write(SettingsStore &s) const
{
    s.clear();
    s.set(QStringLiteral("music/tempo"), tempo);
    s.set(QStringLiteral("music/marking"), marking);
    s.set(QStringLiteral("music/note"), note);
    s.set(QStringLiteral("music/dotted"), dotted);
    s.set(QStringLiteral("music/tuplet"), tuplet);
    s.set(QStringLiteral("music/tupletOn"), tupletOn);
    s.set(QStringLiteral("music/tempoUnit"), tempoUnit);
    s.set(QStringLiteral("music/measures"), measures);
    s.set(QStringLiteral("music/signatureNumerator"), sigNum);
    s.set(QStringLiteral("music/signatureDenominator"), sigDen);
    s.set(QStringLiteral("metronome/sound"), sound);
    s.set(QStringLiteral("metronome/volume"), volume);
    s.set(QStringLiteral("metronome/pan"), pan);
    s.set(QStringLiteral("metronome/accent"), accent);
    s.set(QStringLiteral("disk/bitsRow"), bitsRow);
    s.set(QStringLiteral("disk/ratesRow"), ratesRow);
    s.set(QStringLiteral("disk/tracks"), tracks);
    s.set(QStringLiteral("disk/spaceFixed"), spaceFixed);
    s.set(QStringLiteral("disk/recordingTime"), recordingTime);
    s.set(QStringLiteral("disk/timeUnitRow"), timeUnitRow);
    s.set(QStringLiteral("disk/diskSpace"), diskSpace);
    s.set(QStringLiteral("disk/spaceUnitRow"), spaceUnitRow);
    s.set(QStringLiteral("windows/page"), page);
    // The same "x y width height" form that rect() reads back.
    for (const auto &[name, g] : windows)
        s.set(QStringLiteral("windows/") + name,
              QStringLiteral("%1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    // These keys are already full "Group/Control" paths, so they are set as they are.
    for (const auto &[key, value] : windowValues)
        s.set(key, value);
    s.set(QStringLiteral("preferences/audioOutput"), audioOutput);
    s.set(QStringLiteral("preferences/visualOffsetMs"), visualOffsetMs);
    s.set(QStringLiteral("preferences/language"), language);
    s.set(QStringLiteral("preferences/jackTransport"), jackTransport);
    s.set(QStringLiteral("preferences/midiOut"), midiOut);
    s.set(QStringLiteral("preferences/midiNotes"), midiNotes);
    s.set(QStringLiteral("preferences/midiIn"), midiIn);
}

// Compares every field, including both maps compared whole.
bool Settings::operator==(const Settings &o) const
{
    return tempo == o.tempo && marking == o.marking && note == o.note && dotted == o.dotted && tuplet == o.tuplet
           && tupletOn == o.tupletOn && tempoUnit == o.tempoUnit && measures == o.measures && sigNum == o.sigNum
           && sigDen == o.sigDen && sound == o.sound && volume == o.volume && pan == o.pan && accent == o.accent
           && bitsRow == o.bitsRow && ratesRow == o.ratesRow && tracks == o.tracks && spaceFixed == o.spaceFixed
           && recordingTime == o.recordingTime && timeUnitRow == o.timeUnitRow && diskSpace == o.diskSpace
           && spaceUnitRow == o.spaceUnitRow && page == o.page && windows == o.windows && audioOutput == o.audioOutput
           && visualOffsetMs == o.visualOffsetMs && language == o.language && windowValues == o.windowValues
           && jackTransport == o.jackTransport && midiOut == o.midiOut && midiNotes == o.midiNotes && midiIn == o.midiIn;
}

} // namespace core
