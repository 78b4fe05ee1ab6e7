#pragma once
// What Metrivo remembers between runs, and the file it is kept in.
//
// The file is an INI file in the user's configuration folder (QSettings, IniFormat), readable
// by a person. Reading never fails: every value that is missing, of the wrong type or out of
// range reads as its default, and the names of the values that were bad are reported in one
// line. Writing never blocks: an unwritable folder is reported and the run goes on.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>

class QSettings;

namespace core {

// Typed, checked access to one settings file.
class SettingsStore
{
public:
    // The user's file (an empty path) or a file of its own (tests).
    explicit SettingsStore(const QString &iniPath = QString());
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // Where the user's file lives: $METRIVO_SETTINGS when set, otherwise
    // <config>/Corvanta/metrivo.ini.
    static QString defaultPath();
    QString path() const;

    // Readers: the stored value, or `fallback` when it is missing (silently) or unusable
    // (noted in problems()).
    int integer(const QString &key, int minimum, int maximum, int fallback);
    double decimal(const QString &key, double minimum, double maximum, double fallback);
    bool flag(const QString &key, bool fallback);
    QString choice(const QString &key, const QStringList &allowed, const QString &fallback);
    // A text matching the whole pattern.
    QString text(const QString &key, const QString &pattern, const QString &fallback);
    std::optional<QRect> rect(const QString &key);

    // The keys stored in a group.
    QStringList childKeys(const QString &group);

    void set(const QString &key, const QVariant &value);
    void remove(const QString &group);
    void clear();
    // Writes the file; false (and problems() says why) when it could not be written.
    bool save();

    // The keys whose stored values were not usable, and whether the file itself was unreadable.
    QStringList problems() const { return problems_; }
    bool unreadable() const { return unreadable_; }
    // One line for standard error describing the problems, or empty when there were none.
    QString problemLine() const;

private:
    QVariant raw(const QString &key);
    void bad(const QString &key);
    QSettings *settings_;
    QStringList problems_;
    bool unreadable_ = false;
    bool saveFailed_ = false;
};

// Everything remembered. The defaults are the program's start-up state.
struct Settings
{
    // Music calculator.
    int tempo = 60; // 0 (empty field) .. 999
    int marking = 4; // row of the tempo-marking list; 0 "Manual BPM"
    QString note = QStringLiteral("qt"); // objectName of the note button
    bool dotted = false;
    int tuplet = 1; // row of the tuplet list
    bool tupletOn = false;
    QString tempoUnit = QStringLiteral("qtt");
    int measures = 1; // 0 (empty) .. 9999
    int sigNum = 4; // 0 (empty) .. 99
    int sigDen = 4;
    // Metronome.
    QString sound = QStringLiteral("Woodblock1"); // menu item name of the click pair
    int volume = 60; // 0..100
    int pan = 0; // -100..100
    bool accent = true;
    // Direct-to-disk calculator.
    int bitsRow = 8;
    int ratesRow = 4;
    QString tracks = QStringLiteral("1");
    bool spaceFixed = false;
    QString recordingTime = QStringLiteral("1");
    int timeUnitRow = 1;
    QString diskSpace; // empty: whatever the page computes
    int spaceUnitRow = 1;
    // Windows: the page in view and where each window was (by objectName).
    int page = 0;
    std::map<QString, QRect> windows;
    // Preferences.
    QString audioOutput; // empty: automatic; otherwise the sound server's device name
    int visualOffsetMs = 0; // -100..100: the display shows a beat this much later
    QString language = QStringLiteral("system"); // "system", "en" or "fr", applied at start
    // The JACK output's studio choices, applied at start: the transport ("", "lead", "follow"),
    // what midi_out carries ("", "clock", "notes", "clock+notes"), the click notes (accent, beat,
    // subdivision: note and velocity each) and the MIDI in bindings (midiin.h).
    QString jackTransport;
    QString midiOut;
    QString midiNotes = QStringLiteral("76 127 77 100 42 70");
    QString midiIn;
    // The other windows' own choices, as "Window/Control" -> text, and which windows were open.
    // Whoever applies them checks each value against its control (a list row in range, a text
    // the field accepts).
    std::map<QString, QString> windowValues;
    // The windows that keep values here (INI groups).
    static const QStringList &windowGroups();

    // Reads every value, falling back to the default for each one that is unusable.
    static Settings read(SettingsStore &store, const QStringList &soundItems);
    // Replaces the file's content with these values.
    void write(SettingsStore &store) const;
    bool operator==(const Settings &other) const;
};

} // namespace core
