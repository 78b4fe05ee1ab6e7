/*
 * Decides from the program's arguments whether one command-line mode runs or the window starts,
 * and runs that mode. runMode registers every option on a QCommandLineParser, answers --help and
 * --version, and checks against the kModes table that at most one mode is given and that it comes
 * only with its own options. It then creates a QCoreApplication and dispatches to one of five run
 * functions: the tempo sheet, the storage figures, map info, the headless player, or the click
 * export. Each run function reads its options through small helpers. A helper that finds a bad
 * value prints one line through badArguments and yields nothing, and the caller then returns exit
 * code 2; failures that are not the user's input give exit code 1. File names are taken again from
 * argv as raw bytes by rawValue, while startOptions serves a start with the window.
 */
#include "app/commandline.h"

#include "logic/base/catalogue.h"
#include "logic/storage/storagereport.h"
#include "logic/practice/clickexport.h"
#include "logic/metronome/soundmenu.h"
#include "app/player.h"
#include "logic/audio/spokencount.h"
#include "logic/audio/usersample.h"
#include "logic/songs/library.h"
#include "logic/songs/songrun.h"
#include "logic/songs/tempomap.h"
#include "logic/temposheet/temposheet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>

namespace cli {

namespace {

// Registers the two switches that a start with the window reads. startOptions also reads them from
// the raw argument list, and windowOption lets them through when no mode is given.
void addStartOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("verbose"),
                      QStringLiteral("Print what the program chose at start-up (such as the audio output).")});
    parser.addOption({QStringLiteral("reset-settings"),
                      QStringLiteral("Start from the default settings instead of the remembered ones.")});
}

// One line on standard error; the exit code of bad arguments.
int badArguments(QString message)
{
    // The message may quote what was typed: no control character reaches the terminal.
    for (QChar &c : message) {
        // Other_Control covers line feeds, tabs and escape characters. Other_Format covers
        // invisible format characters such as direction marks, which could otherwise change how
        // the line is shown.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('?');
    }
    // Every error line starts with the program's name. The temporary QTextStream flushes when it
    // is destroyed at the end of this statement.
    QTextStream(stderr) << "metrivo: " << message << '\n';
    // 2 is the exit code of bad arguments everywhere in this file, so callers can write return
    // badArguments(...) directly.
    return 2;
}

// Writes text to standard output: 0 when all of it went out, else 1 after one line saying why
// (a full disk, a closed pipe).
int printOut(const QString &text)
{
    // Converted in full before writing, so the size compared below counts bytes, not characters:
    // "é" is one QChar but two UTF-8 bytes.
    const QByteArray bytes = text.toUtf8();
    // Cleared first so that a failure which sets no errno is told apart: the message then says
    // "write error" rather than a stale reason left by an earlier call.
    errno = 0;
    const bool written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
    // fflush is checked as well because stdout is buffered. A full disk or a closed pipe may only
    // show up when the buffer is actually written out.
    if (written && std::fflush(stdout) == 0)
        return 0;
    const int error = errno;
    QTextStream(stderr) << "metrivo: could not write to standard output: "
                        << (error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("write error"))
                        << '\n';
    // 1, not 2: the arguments were good, but the output could not be delivered.
    return 1;
}

// A value from the command line, quoted for an error message and cut when long (badArguments
// turns its control characters, such as a line feed or an escape sequence, into '?').
QString quoted(const QString &value)
{
    // At most 40 characters are shown. A 50-character value shows its first 40 followed by an
    // ellipsis, so a long pasted value still gives a short message line.
    QString shown = value.left(40);
    if (value.size() > shown.size())
        shown += QStringLiteral("\u2026");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// ---- Options shared by the modes that work at a tempo and a sample rate ----------------------

const QString kTempoOption = QStringLiteral("tempo");
// Shared by the tempo sheet, the storage figures and the click export. Each of them passes its own
// fallback to rateOption.
const QString kRateOption = QStringLiteral("rate");

void addTempoOptions(QCommandLineParser &parser)
{
    parser.addOption({kTempoOption, QStringLiteral("Tempo in beats per minute, 1 to 1000, with up to 6 decimals."),
                      QStringLiteral("bpm")});
    parser.addOption({kRateOption, QStringLiteral("Sample rate in hertz."), QStringLiteral("hz")});
}

// The tempo option's value; nothing after reporting a bad or missing one.
std::optional<double> tempoOption(const QCommandLineParser &parser, const char *mode)
{
    // mode names the option that needed the tempo in the message, for example "--play needs
    // --tempo".
    if (!parser.isSet(kTempoOption)) {
        badArguments(QStringLiteral("--%1 needs --tempo").arg(QLatin1String(mode)));
        return std::nullopt;
    }
    const QString text = parser.value(kTempoOption);
    // parseTempo does the range and decimal checks itself; the message below only restates those
    // rules for the user.
    std::optional<double> tempo = temposheet::parseTempo(text);
    if (!tempo)
        badArguments(
            QStringLiteral("--tempo: %1 is not a tempo from 1 to 1000 BPM with at most 6 decimals").arg(quoted(text)));
    // When this is nothing, the message has already been printed, so callers just return 2 and
    // must not print a second line.
    return tempo;
}

// The rate option's value, or fallback when it is absent; nothing after reporting a bad one.
std::optional<qint64> rateOption(const QCommandLineParser &parser, qint64 fallback)
{
    // The fallback is returned unchecked, so each caller chooses a valid one: 48000 for the tempo
    // sheet and the click export, 44100 for storage.
    if (!parser.isSet(kRateOption))
        return fallback;
    const QString text = parser.value(kRateOption);
    std::optional<qint64> rate = temposheet::parseRate(text);
    if (!rate)
        badArguments(QStringLiteral("--rate: %1 is not a sample rate from %2 to %3 Hz")
                         .arg(quoted(text))
                         .arg(temposheet::kMinRate)
                         .arg(temposheet::kMaxRate));
    return rate;
}

// ---- The tempo sheet: every note value in ms, Hz and samples, printed as TSV or CSV ---------

const QString kTempoSheetOption = QStringLiteral("tempo-sheet");
const QString kUnitOption = QStringLiteral("unit");
const QString kFormatOption = QStringLiteral("format");

void addTempoSheetOptions(QCommandLineParser &parser)
{
    parser.addOption({kTempoSheetOption, QStringLiteral("Print the tempo sheet (every note value in ms, Hz and "
                                                        "samples) at --tempo and --rate (default 48000) and exit.")});
    parser.addOption({kUnitOption,
                      QStringLiteral("Tempo sheet: the note the tempo counts, quarter (default), half or eighth."),
                      QStringLiteral("unit")});
    parser.addOption({kFormatOption, QStringLiteral("Tempo sheet and --map-info: tsv (default, tab-separated) or csv."),
                      QStringLiteral("format")});
}

// Gathers --tempo, --rate, --unit and --format into temposheet::Inputs and prints the computed
// table. The first bad option ends the run with exit code 2, before anything is computed.
int runTempoSheet(const QCommandLineParser &parser)
{
    // Fields that are not set below keep their temposheet::Inputs defaults; for example, unitRow
    // keeps its default when --unit is absent.
    temposheet::Inputs inputs;
    const std::optional<double> tempo = tempoOption(parser, "tempo-sheet");
    if (!tempo)
        return 2;
    inputs.tempo = *tempo;
    const std::optional<qint64> rate = rateOption(parser, 48000);
    if (!rate)
        return 2;
    inputs.rate = *rate;
    // unitFromKeyword turns quarter, half or eighth into the value stored in unitRow; any other
    // word yields nothing and is refused.
    if (parser.isSet(kUnitOption)) {
        const std::optional<int> unit = temposheet::unitFromKeyword(parser.value(kUnitOption));
        if (!unit)
            return badArguments(QStringLiteral("--unit: %1 is not one of quarter, half, eighth")
                                    .arg(quoted(parser.value(kUnitOption))));
        inputs.unitRow = *unit;
    }
    // TSV unless --format asks for csv; runMapInfo reads the same option with the same keywords.
    temposheet::Format format = temposheet::Format::Tsv;
    if (parser.isSet(kFormatOption)) {
        const std::optional<temposheet::Format> f = temposheet::formatFromKeyword(parser.value(kFormatOption));
        if (!f)
            return badArguments(
                QStringLiteral("--format: %1 is not one of tsv, csv").arg(quoted(parser.value(kFormatOption))));
        format = *f;
    }
    // compute and tableText run only after every option has passed. printOut's 0 or 1 becomes the
    // exit code.
    return printOut(temposheet::tableText(temposheet::compute(inputs), format));
}

// ---- Storage figures: --storage ----------------------------------------------------------
void addStorageOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("storage"),
                      QStringLiteral("Print the size, data rate and file-format and file-system limits of a recording "
                                     "(with --bits, --rate, --tracks and --time or --space), then exit.")});
    parser.addOption(
        {QStringLiteral("bits"),
         QStringLiteral(
             "Bits per sample: with --storage 1 to 64 (default 24), with --export-click 16 (default) or 24."),
         QStringLiteral("bits")});
    parser.addOption({QStringLiteral("tracks"), QStringLiteral("With --storage: number of tracks (default 1)."),
                      QStringLiteral("count")});
    parser.addOption({QStringLiteral("time"),
                      QStringLiteral("With --storage: recording time, such as 90s, 45m, 3h, 2d, 1w or 1h30m."),
                      QStringLiteral("duration")});
    parser.addOption({QStringLiteral("space"),
                      QStringLiteral("With --storage: disk space, such as 64GB, 64GiB, 1.5TB or 500MB."),
                      QStringLiteral("size")});
    parser.addOption({QStringLiteral("mono-files"),
                      QStringLiteral("With --storage: one mono file per track instead of one interleaved file.")});
    parser.addOption({QStringLiteral("file-format"),
                      QStringLiteral("With --storage: the format judged on each file system: wav (default), wav2gib, "
                                     "rf64, w64, aiff or caf."),
                      QStringLiteral("format")});
}

// A whole number in [low, high], or nothing.
std::optional<qint64> wholeNumber(const QString &text, qint64 low, qint64 high)
{
    // ok stays false for text that is not a whole number, such as "2.5" or an empty value, so such
    // text is refused in the same way as an out-of-range number.
    bool ok = false;
    // Surrounding spaces are removed first, so " 24 " reads as 24.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

// Fills a storage::Recording from the options, with defaults of 44100 Hz, one track and 24 bits,
// and prints storage::report. Exactly one of --time and --space must be given.
int runStorage(const QCommandLineParser &parser)
{
    storage::Recording r;
    // Overwritten a few lines below by rateOption, which uses the same 44100 fallback.
    r.rate = 44100;
    r.tracks = 1;
    r.bits = 24;
    // Returns true and leaves into untouched when the option is absent, so the defaults above
    // stand. It returns false only for a value that is not a whole number or lies outside [low,
    // high].
    const auto number = [&](const char *name, qint64 low, qint64 high, qint64 &into) {
        const QString option = QString::fromLatin1(name);
        if (!parser.isSet(option))
            return true;
        const auto v = wholeNumber(parser.value(option), low, high);
        if (v)
            into = *v;
        return v.has_value();
    };
    // For example, --bits 32 passes, while --bits 0 and --bits 65 are refused.
    if (!number("bits", 1, 64, r.bits))
        return badArguments(QStringLiteral("--bits takes a whole number from 1 to 64"));
    const std::optional<qint64> rate = rateOption(parser, 44100); // --rate is shared with the tempo sheet
    if (!rate)
        return 2;
    r.rate = *rate;
    // The upper bound is the largest qint64, so only zero, negative numbers and non-numbers fail
    // here. Figures too large to compute show up later as an empty report.
    if (!number("tracks", 1, std::numeric_limits<qint64>::max(), r.tracks))
        return badArguments(QStringLiteral("--tracks takes a positive whole number"));
    const bool time = parser.isSet(QStringLiteral("time"));
    const bool space = parser.isSet(QStringLiteral("space"));
    // true == true means both were given, and false == false means neither was; both cases get the
    // same message.
    if (time == space)
        return badArguments(QStringLiteral("--storage needs either --time or --space"));
    if (time) {
        const auto seconds = storage::parseDuration(parser.value(QStringLiteral("time")));
        if (!seconds)
            return badArguments(QStringLiteral("--time takes a duration such as 90s, 45m, 3h, 2d, 1w or 1h30m"));
        r.seconds = *seconds;
    } else {
        const auto bytes = storage::parseSize(parser.value(QStringLiteral("space")));
        if (!bytes)
            return badArguments(QStringLiteral("--space takes a size such as 64GB, 64GiB, 1.5TB or 500MB"));
        // spaceFixed marks that the recording was given by its disk space rather than by its time.
        r.spaceFixed = true;
        r.spaceBytes = *bytes;
    }
    storage::Format fsFormat = storage::Format::Wav;
    if (parser.isSet(QStringLiteral("file-format"))) {
        // Built once, on first use. bw64 is accepted as another name for Rf64, even though the
        // message below lists only rf64.
        static const QHash<QString, storage::Format> formats = {
            {QStringLiteral("wav"), storage::Format::Wav},    {QStringLiteral("wav2gib"), storage::Format::Wav2GiB},
            {QStringLiteral("rf64"), storage::Format::Rf64},  {QStringLiteral("bw64"), storage::Format::Rf64},
            {QStringLiteral("w64"), storage::Format::Wave64}, {QStringLiteral("aiff"), storage::Format::Aiff},
            {QStringLiteral("caf"), storage::Format::Caf}};
        // Trimmed and lower-cased before the lookup, so " WAV " matches wav.
        const auto it = formats.find(parser.value(QStringLiteral("file-format")).trimmed().toLower());
        if (it == formats.end())
            return badArguments(QStringLiteral("--file-format takes wav, wav2gib, rf64, w64, aiff or caf"));
        fsFormat = *it;
    }
    // Interleaved unless --mono-files is set.
    const auto layout =
        parser.isSet(QStringLiteral("mono-files")) ? storage::Layout::MonoFiles : storage::Layout::Interleaved;
    const QString text = storage::report(r, layout, fsFormat);
    // An empty report is taken to mean that the figures overflow 64 bits. It is reported as a bad
    // argument, with exit code 2.
    if (text.isEmpty())
        return badArguments(QStringLiteral("the recording is too large to compute in 64-bit figures"));
    return printOut(text);
}
// ---- end of the storage figures ----------------------------------------------------------

// ---- The click export: a practice pattern over a number of bars, written as a WAV file ------

const QString kExportClickOption = QStringLiteral("export-click");
const QString kBarsOption = QStringLiteral("bars");
const QString kSignatureOption = QStringLiteral("signature");
const QString kGroupsOption = QStringLiteral("groups");
const QString kSubdivisionOption = QStringLiteral("subdivision");
const QString kCountInOption = QStringLiteral("count-in");
const QString kRampOption = QStringLiteral("ramp");
const QString kBitsOption = QStringLiteral("bits"); // shared with --storage
const QString kSoundOption = QStringLiteral("sound");
const QString kMapOption = QStringLiteral("map");
const QString kMapInfoOption = QStringLiteral("map-info");
const QString kSongOption = QStringLiteral("song");
const QString kSwingOption = QStringLiteral("swing");
const QString kPolyOption = QStringLiteral("poly");
const QString kPolySoundOption = QStringLiteral("poly-sound");
const QString kDropOption = QStringLiteral("drop");
const QString kSeedOption = QStringLiteral("seed");
const QString kSampleOption = QStringLiteral("sample");
const QString kCountVoiceOption = QStringLiteral("count-voice");

// Registers the click-export options. Several of them are shared with --play according to the
// kModes table, and the help texts of the shared ones say so.
void addExportClickOptions(QCommandLineParser &parser)
{
    parser.addOption({kExportClickOption,
                      QStringLiteral("Write a click track as a WAV file at --tempo (rate from --rate, default 48000: "
                                     "44100, 48000 or 96000) and exit."),
                      QStringLiteral("file")});
    // The bar limit in the help comes from metronome::kMaxExportBars, the same constant
    // runExportClick checks --bars against.
    parser.addOption(
        {kBarsOption,
         QStringLiteral("Click export: number of bars after the count-in (1 to %1).").arg(metronome::kMaxExportBars),
         QStringLiteral("n")});
    parser.addOption({kSignatureOption,
                      QStringLiteral("Click export: time signature, such as 4/4 (default), 6/8 or 7/8 (the "
                                     "denominator 1, 2, 4, 8, 16, 32 or 64)."),
                      QStringLiteral("n/d")});
    parser.addOption(
        {kGroupsOption,
         QStringLiteral("Click export: beat groups adding up to the numerator, such as 2+2+3; group starts get the "
                        "secondary accent (default: 6/8, 9/8, 12/8 in threes, 5/8 as 2+3, 7/8 as 2+2+3)."),
         QStringLiteral("groups")});
    parser.addOption(
        {kSubdivisionOption, QStringLiteral("Click export: clicks per beat, 1 (default) to 6."), QStringLiteral("n")});
    parser.addOption({kCountInOption,
                      QStringLiteral("Click export: bars of count-in before the first bar, 0 (default), 1 or 2."),
                      QStringLiteral("bars")});
    parser.addOption({kRampOption,
                      QStringLiteral("Click export: tempo trainer from FROM to TO BPM, changing every BARS bars by "
                                     "STEP BPM (default 5); FROM replaces --tempo."),
                      QStringLiteral("from-to/bars[+step]")});
    parser.addOption({kMapOption,
                      QStringLiteral("Click export: the whole tempo map in FILE (one part a line: [label:] bars "
                                     "[n/d] tempo[-tempo2|,t2,...] [pattern] [volume]) instead of --tempo and --bars."),
                      QStringLiteral("file")});
    parser.addOption({kSongOption, QStringLiteral("Click export: a song of the library (its name) instead of --map."),
                      QStringLiteral("name")});
    parser.addOption({kMapInfoOption,
                      QStringLiteral("Print each part of the tempo map in FILE with its start, beats and duration in "
                                     "seconds, then the total (--format tsv or csv), and exit."),
                      QStringLiteral("file")});
    parser.addOption({kSoundOption,
                      QStringLiteral("Click export: the click sound, as in the sound menu (default \"Woodblock 1\")."),
                      QStringLiteral("name")});
    parser.addOption({kSwingOption,
                      QStringLiteral("Click export and player: swing of the off-beat eighths (--subdivision 2) or sixteenths "
                                     "(--subdivision 4), 50 (straight) to 75 percent of the beat or eighth."),
                      QStringLiteral("percent")});
    parser.addOption({kPolyOption,
                      QStringLiteral("Click export and player: a second voice of K clicks (2 to 9) spread evenly over each bar."),
                      QStringLiteral("K")});
    parser.addOption(
        {kPolySoundOption,
         QStringLiteral("Click export and player: the second voice's sound, as in the sound menu (default \"Bell 1\")."),
         QStringLiteral("name")});
    parser.addOption({kDropOption,
                      QStringLiteral("Click export and player: silence this percentage of the beats at random (0 to 100)."),
                      QStringLiteral("percent")});
    parser.addOption({kSampleOption,
                      QStringLiteral("Click export and player: a sound file of your own for a level: accent, group, beat, sub, "
                                     "countin or poly (WAV, AIFF, FLAC, Ogg; any rate; its onset on the beat). "
                                     "Repeat for several levels."),
                      QStringLiteral("level=file")});
    parser.addOption({kCountVoiceOption,
                      QStringLiteral("Click export and player: the count-in spoken, in en (English) or fr (French), with "
                                     "--count-in."),
                      QStringLiteral("language")});
    parser.addOption({kSeedOption,
                      QStringLiteral("Click export and player: the seed of --drop (0 to 4294967295, default 1): the same seed "
                                     "drops the same beats."),
                      QStringLiteral("n")});
}

// ---- The headless player: --play ----------------------------------------------------------------

const QString kPlayOption = QStringLiteral("play");
const QString kOutputOption = QStringLiteral("output");
const QString kConnectOption = QStringLiteral("connect");
const QString kDurationOption = QStringLiteral("duration");
const QString kMidiClockOption = QStringLiteral("midi-clock");
const QString kMidiNotesOption = QStringLiteral("midi-notes");
const QString kTransportOption = QStringLiteral("transport");

void addPlayOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {kPlayOption, QStringLiteral("Play without a window until the end, --duration or Ctrl+C: --tempo (beats of "
                                     "the meter a minute) with --signature, --subdivision and --count-in, or --map "
                                     "FILE, or --song NAME; --verbose prints each bar heard.")});
    // runPlay maps both pipewire and pulse to the same "pulse" output.
    parser.addOption({kOutputOption,
                      QStringLiteral("Player: the sound output, pulse, pipewire (its PulseAudio server), jack, sdl "
                                     "or none (default: as the window chooses)."),
                      QStringLiteral("name")});
    parser.addOption(
        {kConnectOption, QStringLiteral("Player, JACK output: connect click_1 and click_2 to the playback ports.")});
    // runPlay accepts a value above 0 and at most 1000000 seconds.
    parser.addOption({kDurationOption, QStringLiteral("Player: stop after this many seconds."), QStringLiteral("s")});
    parser.addOption({kMidiClockOption,
                      QStringLiteral("Player, JACK output: MIDI clock (24 a quarter note), Start and Stop on the port "
                                     "midi_out.")});
    parser.addOption({kTransportOption,
                      QStringLiteral("Player, JACK output: lead (publish the click's bar, beat and tick as the "
                                     "transport's timebase master) or follow (click only while the transport rolls, "
                                     "on its beats)."),
                      QStringLiteral("mode")});
    parser.addOption({kMidiNotesOption,
                      QStringLiteral("Player, JACK output: a note on midi_out for each click (channel 10; accent 76, "
                                     "beat 77, subdivision 42).")});
}

// A whole number from min to max, or nothing.
std::optional<int> intValue(const QString &text, int min, int max)
{
    bool ok = false;
    // Trimmed like wholeNumber. Text beyond the range of int fails inside toInt, so it gives
    // nothing rather than a wrapped value.
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

// "100-140/4" or "100-140/4+2": from, to, every (bars), step.
struct Ramp
{
    // from and to are tempos in BPM; every is a number of bars; step is the BPM added per change,
    // 5 when the text has no "+STEP".
    double from = 0.0, to = 0.0;
    int every = 0, step = 5;
};
// Splits the text at the first dash, the first slash and the first plus after that slash. For
// example, "100-140/4+2" has its dash at 3, slash at 7 and plus at 9, giving from 100, to 140,
// every 4 and step 2.
std::optional<Ramp> parseRamp(const QString &text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // Refused when the dash is missing or at the start, or when the slash is missing or comes
    // before the dash.
    if (dash <= 0 || slash <= dash)
        return std::nullopt;
    // Searched only from the slash onward, so the tempo parts before it are not split at a '+'.
    const qsizetype plus = text.indexOf(QLatin1Char('+'), slash);
    Ramp r;
    const std::optional<double> from = temposheet::parseTempo(text.left(dash));
    const std::optional<double> to = temposheet::parseTempo(text.mid(dash + 1, slash - dash - 1));
    // With no plus, mid with length -1 takes the rest of the text as the bar count. every must lie
    // between 1 and 9999 bars.
    const std::optional<int> every = intValue(text.mid(slash + 1, plus < 0 ? -1 : plus - slash - 1), 1, 9999);
    // STEP must lie between 1 and 999 BPM; without a plus it is 5, the same as the Ramp default.
    const std::optional<int> step = plus < 0 ? std::optional<int>(5) : intValue(text.mid(plus + 1), 1, 999);
    if (!from || !to || !every || !step)
        return std::nullopt;
    // The direction is not checked, so a falling ramp such as "140-100/4" is accepted as well.
    return Ramp {*from, *to, *every, *step};
}

// The export's format (--rate, --bits), reported when bad.
std::optional<metronome::ExportFormat> exportFormatOptions(const QCommandLineParser &parser)
{
    // The export uses the same --rate option with a 48000 fallback, then narrows it below to the
    // rates it can write.
    const std::optional<qint64> rate = rateOption(parser, 48000);
    if (!rate)
        return std::nullopt;
    // parseRate can accept rates the export cannot write, for example --rate 22050, which is
    // refused here with its own message.
    if (!metronome::validExportRate(int(*rate))) {
        badArguments(QStringLiteral("--rate: the click export writes 44100, 48000 or 96000 Hz, not %1").arg(*rate));
        return std::nullopt;
    }
    // 16 bits unless --bits asks otherwise.
    metronome::ExportFormat format {int(*rate), 16};
    if (parser.isSet(kBitsOption)) {
        // First parsed as 1 to 64 so that non-numbers fail, then validExportBits narrows it to the
        // depths the export writes; the message names 16 and 24.
        const std::optional<int> bits = intValue(parser.value(kBitsOption), 1, 64);
        if (!bits || !metronome::validExportBits(*bits)) {
            badArguments(QStringLiteral("--bits: %1 is not 16 or 24").arg(quoted(parser.value(kBitsOption))));
            return std::nullopt;
        }
        format.bits = *bits;
    }
    return format;
}

// --signature into numerator and denominator (left as they are when absent); false after
// reporting a bad one. A beat is a note value: the denominator is a power of two.
bool signatureOption(const QCommandLineParser &parser, int &numerator, int &denominator)
{
    if (!parser.isSet(kSignatureOption))
        return true;
    const QString text = parser.value(kSignatureOption);
    // Exactly two parts are required: "4", "4/4/4" and "" are refused.
    const QStringList parts = text.split(QLatin1Char('/'));
    const std::optional<int> num =
        parts.size() == 2 ? intValue(parts[0], 1, metronome::kMaxPracticeBeats) : std::nullopt;
    const std::optional<int> den = parts.size() == 2 ? intValue(parts[1], 1, 64) : std::nullopt;
    // x & (x - 1) is 0 only for powers of two, including 1. So 8 & 7 = 0 passes, while 6 & 5 = 4
    // fails, and 7/6 is refused.
    if (!num || !den || (*den & (*den - 1)) != 0) {
        badArguments(QStringLiteral("--signature: %1 is not a time signature such as 7/8 (1 to %2 beats of 1, 2, 4, 8, "
                                    "16, 32 or 64)")
                         .arg(quoted(text))
                         .arg(metronome::kMaxPracticeBeats));
        return false;
    }
    numerator = *num;
    denominator = *den;
    return true;
}

// --subdivision (left as it is when absent); false after reporting a bad one.
bool subdivisionOption(const QCommandLineParser &parser, int &subdivision)
{
    if (!parser.isSet(kSubdivisionOption))
        return true;
    // The upper bound is metronome::kMaxSubdivision; the message writes out the number 6.
    const std::optional<int> sub = intValue(parser.value(kSubdivisionOption), 1, metronome::kMaxSubdivision);
    if (!sub) {
        badArguments(QStringLiteral("--subdivision: %1 is not a number from 1 to 6")
                         .arg(quoted(parser.value(kSubdivisionOption))));
        return false;
    }
    subdivision = *sub;
    return true;
}

// --count-in (0 when absent), reported when bad.
std::optional<int> countInOption(const QCommandLineParser &parser)
{
    // An absent --count-in means no count-in, and callers store this 0.
    if (!parser.isSet(kCountInOption))
        return 0;
    // Bounded by metronome::kMaxCountInBars; the message writes out 0, 1 or 2.
    const std::optional<int> bars = intValue(parser.value(kCountInOption), 0, metronome::kMaxCountInBars);
    if (!bars)
        badArguments(QStringLiteral("--count-in: %1 is not 0, 1 or 2").arg(quoted(parser.value(kCountInOption))));
    return bars;
}

// --sound's file stem (Woodblock 1 when absent), reported when bad.
std::optional<QString> soundOption(const QCommandLineParser &parser)
{
    // "Woodblk1" is the file stem of the default sound. A stem, not the menu name, is what
    // loadClickSamples takes.
    if (!parser.isSet(kSoundOption))
        return QStringLiteral("Woodblk1");
    // soundStemFor maps a name from the sound menu to its file stem and gives nothing for an
    // unknown name.
    const std::optional<QString> found = metronome::soundStemFor(parser.value(kSoundOption));
    if (!found)
        badArguments(QStringLiteral("--sound: %1 is not a click sound of the sound menu")
                         .arg(quoted(parser.value(kSoundOption))));
    return found;
}

// --sample LEVEL=FILE, each loaded at the export's rate into samples; false after reporting the
// first that cannot serve.
// The richer rhythms (--swing, --poly, --poly-sound, --drop, --seed, --count-voice) into s, whose
// subdivision and count-in are set; false after reporting a bad value.
bool rhythmOptions(const QCommandLineParser &parser, metronome::PracticeSettings &s)
{
    // Prints why and returns false, so each check below ends the parse with exactly one line on
    // standard error.
    const auto reject = [](const QString &why) {
        badArguments(why);
        return false;
    };
    // The caller must have filled s.subdivision and s.countInBars already. runExportClick calls
    // this after subdivisionOption and countInOption, and runPlay copies both from the part first.
    if (parser.isSet(kSwingOption)) {
        const std::optional<int> swing =
            intValue(parser.value(kSwingOption), metronome::kMinSwing, metronome::kMaxSwing);
        if (!swing)
            return reject(QStringLiteral("--swing: %1 is not a percentage from 50 to 75")
                                    .arg(quoted(parser.value(kSwingOption))));
        // Swing moves the off-beat eighths or sixteenths, so it needs subdivision 2 or 4. For
        // example, --subdivision 3 --swing 60 is refused.
        if (s.subdivision != 2 && s.subdivision != 4)
            return reject(QStringLiteral("--swing goes with --subdivision 2 or 4"));
        s.swingPercent = *swing;
    }
    if (parser.isSet(kPolyOption)) {
        const std::optional<int> k = intValue(parser.value(kPolyOption), metronome::kMinPoly, metronome::kMaxPoly);
        if (!k)
            return reject(QStringLiteral("--poly: %1 is not a number of clicks from 2 to 9")
                                    .arg(quoted(parser.value(kPolyOption))));
        // runExportClick asks loadClickSamples for a second-voice sound only when polyK is above
        // 0.
        s.polyK = *k;
    }
    if (parser.isSet(kPolySoundOption)) {
        // --poly-sound without --poly is refused rather than silently ignored.
        if (!parser.isSet(kPolyOption))
            return reject(QStringLiteral("--poly-sound goes with --poly"));
        const std::optional<QString> found = metronome::soundStemFor(parser.value(kPolySoundOption));
        if (!found)
            return reject(QStringLiteral("--poly-sound: %1 is not a click sound of the sound menu")
                                    .arg(quoted(parser.value(kPolySoundOption))));
        s.polySound = *found;
    }
    if (parser.isSet(kDropOption)) {
        const std::optional<int> drop = intValue(parser.value(kDropOption), 0, 100);
        if (!drop)
            return reject(
                QStringLiteral("--drop: %1 is not a percentage from 0 to 100").arg(quoted(parser.value(kDropOption))));
        s.randomMutePercent = *drop;
    }
    if (parser.isSet(kSeedOption)) {
        // The seed only chooses which beats --drop silences, so --seed on its own is refused.
        if (!parser.isSet(kDropOption))
            return reject(QStringLiteral("--seed goes with --drop"));
        bool ok = false;
        // toUInt covers the whole unsigned 32-bit range. A negative value or one above 4294967295
        // leaves ok false.
        const uint seed = parser.value(kSeedOption).trimmed().toUInt(&ok);
        if (!ok)
            return reject(QStringLiteral("--seed: %1 is not a number from 0 to 4294967295")
                                    .arg(quoted(parser.value(kSeedOption))));
        s.randomSeed = seed;
    }
    if (parser.isSet(kCountVoiceOption)) {
        const QString language = parser.value(kCountVoiceOption);
        // Compared exactly, without trimming or case folding, so "EN" and " en" are refused.
        if (language != QLatin1String("en") && language != QLatin1String("fr"))
            return reject(QStringLiteral("--count-voice: %1 is not en or fr").arg(quoted(language)));
        // s.countInBars must already hold --count-in here. A spoken count with no count-in bars is
        // refused.
        if (s.countInBars == 0)
            return reject(QStringLiteral("--count-voice goes with --count-in 1 or 2"));
        // runExportClick synthesizes the count words only when spokenCount is above 0.
        s.spokenCount = 1;
        s.countVoice = language;
    }
    return true;
}

// --sample LEVEL=FILE values by level (the files as given, not yet read); nothing after reporting
// a value that is not LEVEL=FILE.
std::optional<metronome::OwnSamples> sampleOptions(const QCommandLineParser &parser)
{
    // One slot per level. The slots of levels that were not given stay empty, and userSamples
    // skips them.
    metronome::OwnSamples files;
    for (const QString &value : parser.values(kSampleOption)) {
        // Split at the first '=', so a file name may itself contain '='. For example,
        // "beat=a=b.wav" is level beat with file "a=b.wav".
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        const QString level = eq < 0 ? QString() : value.left(eq);
        int index = -1;
        // Compared exactly and case-sensitively with metronome::kSampleLevelNames. Text with no
        // '=' has an empty level and matches none.
        for (int i = 0; i < metronome::kSampleLevels; ++i) {
            if (level == QLatin1String(metronome::kSampleLevelNames[i]))
                index = i;
        }
        // Refused in three cases: no '=', an unknown level, or nothing after the '=', such as
        // "beat=".
        if (index < 0 || eq + 1 >= value.size()) {
            badArguments(QStringLiteral("--sample: %1 is not LEVEL=FILE with LEVEL one of accent, group, beat, sub, "
                                        "countin, poly")
                             .arg(quoted(value)));
            return std::nullopt;
        }
        // A level given twice keeps its last file.
        files[size_t(index)] = value.mid(eq + 1);
    }
    return files;
}

// Reads every --sample file at `rate` into *samples, and gives their names by level in *files
// (either may be null); false after reporting a value or a file that cannot serve.
bool userSamples(const QCommandLineParser &parser, int rate, metronome::ClickSamples *samples,
                 metronome::OwnSamples *files = nullptr)
{
    // When this is nothing, sampleOptions has already printed the reason.
    const std::optional<metronome::OwnSamples> given = sampleOptions(parser);
    if (!given)
        return false;
    for (size_t i = 0; i < given->size(); ++i) {
        if ((*given)[i].isEmpty())
            continue;
        // The name goes back to bytes with QFile::encodeName and is read at the rate the caller
        // gives.
        const core::UserSample loaded = core::loadUserSample(QFile::encodeName((*given)[i]), rate);
        // A null buffer marks failure. The message quotes the level and file as typed, together
        // with the loader's reason.
        if (!loaded.buffer) {
            badArguments(QStringLiteral("--sample %1: %2")
                             .arg(quoted(QLatin1String(metronome::kSampleLevelNames[i]) + QLatin1Char('=') + (*given)[i]),
                                  loaded.error));
            return false;
        }
        // samples may be null: runPlay only checks that each file loads and keeps the names,
        // because its engine reads the files again.
        if (samples)
            samples->own[i] = loaded.buffer;
    }
    // *files is filled only after every file has loaded, so after a failure it is left as it was.
    if (files)
        *files = *given;
    return true;
}

// A tempo map file, read as bytes from its name (as given) and decoded as UTF-8; nothing after
// reporting why not.
std::optional<QString> readMap(const QByteArray &path, const QString &shownPath)
{
    // The largest map accepted is 16 MiB; a larger file is refused below rather than read in full.
    constexpr qint64 kMaxMapBytes = 16 * 1024 * 1024;
    // Opened by its raw bytes, so a file name that is not valid UTF-8 can still be opened.
    std::FILE *f = std::fopen(path.constData(), "rb");
    if (!f) {
        // errno from fopen gives the reason, such as a missing file or a denied permission.
        badArguments(QStringLiteral("%1: %2").arg(quoted(shownPath), QString::fromLocal8Bit(std::strerror(errno))));
        return std::nullopt;
    }
    QByteArray bytes;
    char block[65536];
    size_t n = 0;
    // The size check stops reading once the data passes the cap, so at most one block beyond 16
    // MiB is held before the refusal. A file of exactly 16 MiB is accepted.
    while ((n = std::fread(block, 1, sizeof block, f)) > 0 && bytes.size() <= kMaxMapBytes)
        bytes.append(block, qsizetype(n));
    // Read before fclose, because the stream is gone after it.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || bytes.size() > kMaxMapBytes) {
        badArguments(QStringLiteral("%1: %2").arg(quoted(shownPath), failed ? QStringLiteral("could not be read")
                                                                            : QStringLiteral("larger than 16 MB")));
        return std::nullopt;
    }
    // Decoded as UTF-8 without a check; bytes that are not valid UTF-8 do not stop the read here.
    return QString::fromUtf8(bytes);
}

// A tempo map file parsed; nothing after reporting its first error (line and column).
std::optional<songs::Song> mapOption(const QByteArray &path, const QString &shownPath)
{
    const std::optional<QString> text = readMap(path, shownPath);
    if (!text)
        return std::nullopt;
    // parseTempoMap gives either a song or an error; the error's text is shown after the quoted
    // file name.
    songs::ParsedMap map = songs::parseTempoMap(*text);
    if (map.error) {
        badArguments(QStringLiteral("%1: %2").arg(quoted(shownPath), map.error->text()));
        return std::nullopt;
    }
    // A map that parses but holds no part is refused too, so callers of mapOption never receive an
    // empty song.
    if (map.song.parts.empty()) {
        badArguments(
            QStringLiteral("%1: no parts (one line per part: [label:] bars [n/d] tempo)").arg(quoted(shownPath)));
        return std::nullopt;
    }
    return map.song;
}

// A song of the library by its name; nothing after reporting why not (exit code in *code).
std::optional<songs::Song> librarySong(const QString &name, int *code)
{
    // The library is loaded from songs::libraryPath on each call.
    const songs::LoadedLibrary loaded = songs::loadLibrary(songs::libraryPath());
    if (loaded.problem) {
        *code = 1;
        QTextStream(stderr) << "metrivo: the library " << songs::libraryPath() << ": " << loaded.problem->text()
                            << '\n';
        return std::nullopt;
    }
    // library.song gives a pointer, null when no song has that name. The song is copied out
    // because loaded ends with this function.
    if (const songs::Song *song = loaded.library.song(name))
        return *song;
    *code = badArguments(QStringLiteral("--song: no song named %1 in the library").arg(quoted(name)));
    return std::nullopt;
}

// Exports a tempo map or a library song as a click track. It refuses the options the song sets,
// then loads the song, the format, the count-in, the click sound and the user samples, writes with
// exportSongTrack, and prints frames, seconds and part count.
int runExportMap(const QCommandLineParser &parser, const QByteArray &nativePath, const QByteArray &mapPath)
{
    // The map or the song sets what these would.
    const QString source = parser.isSet(kSongOption) ? kSongOption : kMapOption;
    for (const QString &option :
         {kTempoOption, kBarsOption, kSignatureOption, kGroupsOption, kSubdivisionOption, kRampOption, kMapOption,
          kSwingOption, kPolyOption, kPolySoundOption, kDropOption, kSeedOption, kCountVoiceOption}) {
        // kMapOption is in the list, so --map together with --song is refused; when the map is the
        // source, it passes itself.
        if (parser.isSet(option) && option != source)
            return badArguments(
                QStringLiteral("--%1 does not go with --%2 (the %3 sets it)")
                    .arg(option, source, source == kSongOption ? QStringLiteral("song") : QStringLiteral("map")));
    }
    // Preset to 2 for mapOption's failures, which set no code; librarySong overwrites it with 1 or
    // 2.
    int code = 2;
    const std::optional<songs::Song> song = source == kSongOption ? librarySong(parser.value(kSongOption), &code)
                                                                  : mapOption(mapPath, parser.value(kMapOption));
    if (!song)
        return code;
    // mapOption already refuses an empty map, so this only catches a library song with no parts.
    if (song->parts.empty())
        return badArguments(QStringLiteral("--song: %1 has no parts").arg(quoted(song->name)));
    const std::optional<metronome::ExportFormat> format = exportFormatOptions(parser);
    // Each step runs only when the one before it succeeded, so only the first failure prints. The
    // single check of stem then covers all three, and format and countIn are known to be good
    // below.
    const std::optional<int> countIn = format ? countInOption(parser) : std::nullopt;
    const std::optional<QString> stem = countIn ? soundOption(parser) : std::nullopt;
    if (!stem)
        return 2;
    const std::optional<metronome::ClickSamples> samples =
        metronome::loadClickSamples(*stem, metronome::PracticeSettings().countInSound, format->rate);
    if (!samples) {
        // The built-in click sounds failing to load is a failure rather than a bad argument, so
        // the exit code is 1.
        QTextStream(stderr) << "metrivo: " << Glob::L_EX_NoSounds() << '\n';
        return 1;
    }
    metronome::ClickSamples sounds = *samples;
    // User samples replace the levels they name in the loaded sounds and are read at the export's
    // rate.
    if (!userSamples(parser, format->rate, &sounds))
        return 2;
    // Built only to count the frames for the summary line below.
    const songs::SongRun run(*song, format->rate, 0, *countIn);
    // Given the native path bytes, so the file is written under exactly the name typed.
    const QString error = songs::exportSongTrack(nativePath, *song, *countIn, *format, sounds);
    if (!error.isEmpty()) {
        badArguments(QStringLiteral("could not write %1: %2").arg(quoted(parser.value(kExportClickOption)), error));
        return 1;
    }
    // Seconds are frames divided by the rate, with three decimals; for example, 96000 frames at
    // 48000 Hz print 2.000 s.
    return printOut(QStringLiteral("%1 frames, %2 s, %3 parts (%4 Hz, %5-bit stereo)\n")
                        .arg(run.frames())
                        .arg(double(run.frames()) / format->rate, 0, 'f', 3)
                        .arg(song->parts.size())
                        .arg(format->rate)
                        .arg(format->bits));
}

// Writes a click track from the options. It refuses a missing file name, hands --map and --song to
// runExportMap, and otherwise builds PracticeSettings in a fixed order, checks the planned size,
// writes the file, and prints frames, seconds and bytes.
int runExportClick(const QCommandLineParser &parser, const QByteArray &nativePath, const QByteArray &mapPath)
{
    const QString path = parser.value(kExportClickOption);
    // nativePath comes from rawValue. It is empty when the file name was given empty, as in
    // --export-click=.
    if (nativePath.isEmpty())
        return badArguments(QStringLiteral("--export-click needs a file name"));
    if (parser.isSet(kMapOption) || parser.isSet(kSongOption))
        return runExportMap(parser, nativePath, mapPath);
    metronome::PracticeSettings s;
    std::optional<Ramp> ramp;
    // --tempo is required unless --ramp stands in for it. When both are given, --tempo is still
    // checked, but the ramp's FROM replaces it.
    if (parser.isSet(kTempoOption) || !parser.isSet(kRampOption)) {
        const std::optional<double> tempo = tempoOption(parser, "export-click");
        if (!tempo)
            return 2;
        s.tempo = *tempo;
    }
    if (parser.isSet(kRampOption)) {
        ramp = parseRamp(parser.value(kRampOption));
        if (!ramp)
            return badArguments(
                QStringLiteral("--ramp: %1 is not FROM-TO/BARS or FROM-TO/BARS+STEP (tempos 1 to 1000 BPM)")
                    .arg(quoted(parser.value(kRampOption))));
        s.tempo = ramp->from;
        s.trainer = true;
        s.trainerTarget = ramp->to;
        s.trainerEvery = ramp->every;
        s.trainerStep = ramp->step;
        // The trainer changes the tempo by bars, every ramp->every bars.
        s.trainerUnit = metronome::TrainerUnit::Bars;
    }
    // The format is read before --bars, so when both are wrong the bad --rate is the one reported.
    const std::optional<metronome::ExportFormat> format = exportFormatOptions(parser);
    if (!format)
        return 2;
    // --bars has no default in this mode, but it does in the map and song export, where the parts
    // set it.
    if (!parser.isSet(kBarsOption))
        return badArguments(QStringLiteral("--export-click needs --bars"));
    const std::optional<int> bars = intValue(parser.value(kBarsOption), 1, int(metronome::kMaxExportBars));
    if (!bars)
        return badArguments(QStringLiteral("--bars: %1 is not a number of bars from 1 to %2")
                                .arg(quoted(parser.value(kBarsOption)))
                                .arg(metronome::kMaxExportBars));
    // The signature is read before --groups, because parseGroups checks the groups against
    // s.numerator: for example, 2+2+3 for 7/8.
    if (!signatureOption(parser, s.numerator, s.denominator))
        return 2;
    if (parser.isSet(kGroupsOption)) {
        const std::optional<std::vector<int>> groups = metronome::parseGroups(parser.value(kGroupsOption), s.numerator);
        if (!groups)
            return badArguments(QStringLiteral("--groups: %1 is not groups such as 2+2+3 adding up to %2")
                                    .arg(quoted(parser.value(kGroupsOption)))
                                    .arg(s.numerator));
        s.groups = *groups;
    }
    // Subdivision and count-in go into s before rhythmOptions, which checks --swing against the
    // subdivision and --count-voice against countInBars.
    if (!subdivisionOption(parser, s.subdivision))
        return 2;
    const std::optional<int> countIn = countInOption(parser);
    if (!countIn)
        return 2;
    s.countInBars = *countIn;
    if (!rhythmOptions(parser, s))
        return 2;
    const std::optional<QString> stem = soundOption(parser);
    if (!stem)
        return 2;
    const std::optional<metronome::ClickSamples> samples =
        metronome::loadClickSamples(*stem, s.countInSound, format->rate, s.polyK > 0 ? s.polySound : QString());
    if (!samples) {
        QTextStream(stderr) << "metrivo: " << Glob::L_EX_NoSounds() << '\n';
        return 1;
    }
    metronome::ClickSamples sounds = *samples;
    if (!userSamples(parser, format->rate, &sounds))
        return 2;
    // The words come from countWords for the meter's numerator and subdivision, spoken in
    // s.countVoice at the export's rate.
    if (s.spokenCount > 0) {
        const core::SpokenWords said =
            core::speakWords(core::countWords(s.numerator, s.subdivision, s.countVoice), s.countVoice, format->rate);
        if (!said.error.isEmpty()) {
            QTextStream(stderr) << "metrivo: " << said.error << '\n';
            return 1;
        }
        sounds.words.assign(said.words.begin(), said.words.end());
    }
    // The plan gives frames, seconds and bytes without writing anything. Its byte count is checked
    // against maxWavBytes first, so a file that would be too large is refused before it is
    // created.
    const metronome::ExportPlan plan = metronome::planExport(s, *bars, *format);
    if (plan.bytes > metronome::maxWavBytes())
        return badArguments(QStringLiteral("--bars: %1 bars would pass the 4 GB a WAV file can hold").arg(*bars));
    // A write error is a failure of the file, not of the arguments, so the exit code is 1.
    const QString error = metronome::exportClickTrack(nativePath, s, *bars, *format, sounds);
    if (!error.isEmpty()) {
        badArguments(QStringLiteral("could not write %1: %2").arg(quoted(path), error));
        return 1;
    }
    return printOut(QStringLiteral("%1 frames, %2 s, %3 bytes (%4 Hz, %5-bit stereo)\n")
                        .arg(plan.frames)
                        .arg(plan.seconds, 0, 'f', 3)
                        .arg(qint64(plan.bytes))
                        .arg(format->rate)
                        .arg(format->bits));
}

// ---- The headless player ------------------------------------------------------------------------

int runPlay(const QCommandLineParser &parser, const QByteArray &mapPath)
{
    // PlayRequest collects everything play needs; runPlay only checks the options and fills it in.
    PlayRequest r;
    r.verbose = parser.isSet(QStringLiteral("verbose"));
    if (parser.isSet(kOutputOption)) {
        const QString o = parser.value(kOutputOption);
        // Both names go to the "pulse" output; jack, sdl and none pass through as typed.
        if (o == QLatin1String("pipewire") || o == QLatin1String("pulse"))
            r.output = "pulse";
        else if (o == QLatin1String("jack") || o == QLatin1String("sdl") || o == QLatin1String("none"))
            r.output = o.toLatin1();
        else
            return badArguments(
                QStringLiteral("--output: %1 is not one of pulse, pipewire, jack, sdl, none").arg(quoted(o)));
    }
    r.connect = parser.isSet(kConnectOption);
    // These options work only with JACK. r.output has already been read, so --connect without
    // --output jack is refused here.
    for (const QString &option : {kConnectOption, kMidiClockOption, kMidiNotesOption, kTransportOption}) {
        if (parser.isSet(option) && r.output != "jack")
            return badArguments(QStringLiteral("--%1 goes with --output jack").arg(option));
    }
    QStringList midi;
    if (parser.isSet(kMidiClockOption))
        midi << QStringLiteral("clock");
    if (parser.isSet(kMidiNotesOption))
        midi << QStringLiteral("notes");
    // Both switches give "clock,notes"; neither gives an empty string.
    r.midi = midi.join(QLatin1Char(',')).toLatin1();
    if (parser.isSet(kTransportOption)) {
        const QString mode = parser.value(kTransportOption);
        if (mode != QLatin1String("lead") && mode != QLatin1String("follow"))
            return badArguments(QStringLiteral("--transport: %1 is not lead or follow").arg(quoted(mode)));
        r.transport = mode.toLatin1();
    }
    if (parser.isSet(kDurationOption)) {
        bool ok = false;
        // The value is not trimmed here, unlike the values read through intValue.
        r.durationSeconds = parser.value(kDurationOption).toDouble(&ok);
        // Written as !(a && b) so that NaN, for which every comparison is false, is refused along
        // with 0 and negative values.
        if (!ok || !(r.durationSeconds > 0.0 && r.durationSeconds <= 1e6))
            return badArguments(QStringLiteral("--duration: %1 is not a number of seconds from 0 to 1000000")
                                    .arg(quoted(parser.value(kDurationOption))));
    }
    const bool fromFile = parser.isSet(kMapOption) || parser.isSet(kSongOption);
    if (parser.isSet(kMapOption) && parser.isSet(kSongOption))
        return badArguments(QStringLiteral("--map and --song: give one"));
    // The richer rhythms play the practice pattern at a steady --tempo.
    const QString rhythms[] = {kSwingOption, kPolyOption, kPolySoundOption, kDropOption, kSeedOption,
                               kCountVoiceOption};
    // Checked for every option now. In file mode all of them are refused below, so the practice
    // block after that only ever sees the single steady-tempo part.
    const bool rhythm = std::any_of(std::begin(rhythms), std::end(rhythms),
                                    [&parser](const QString &o) { return parser.isSet(o); });
    if (fromFile) {
        const QString source = parser.isSet(kSongOption) ? kSongOption : kMapOption;
        // The map or song sets these. --count-in, --sound and --sample are still allowed alongside
        // a file.
        for (const QString &option : {kTempoOption, kSignatureOption, kSubdivisionOption, kSwingOption, kPolyOption,
                                      kPolySoundOption, kDropOption, kSeedOption, kCountVoiceOption}) {
            if (parser.isSet(option))
                return badArguments(
                    QStringLiteral("--%1 does not go with --%2 (the %3 sets it)")
                        .arg(option, source, source == kSongOption ? QStringLiteral("song") : QStringLiteral("map")));
        }
        int code = 2;
        std::optional<songs::Song> song = source == kSongOption ? librarySong(parser.value(kSongOption), &code)
                                                                : mapOption(mapPath, parser.value(kMapOption));
        if (!song)
            return code;
        if (song->parts.empty())
            return badArguments(QStringLiteral("--song: %1 has no parts").arg(quoted(song->name)));
        r.song = std::move(*song);
    } else {
        const std::optional<double> tempo = tempoOption(parser, "play");
        if (!tempo)
            return 2;
        songs::Part part;
        // kMaxBars bars in one part, so playback runs until --duration, Ctrl+C or the end of those
        // bars.
        part.bars = songs::kMaxBars;
        part.tempo = *tempo;
        // An absent option leaves the part's default. || stops at the first failure, which has
        // already been reported.
        if (!signatureOption(parser, part.numerator, part.denominator) || !subdivisionOption(parser, part.subdivision))
            return 2;
        // --tempo counts the meter's beats: each click lasts 60 / tempo seconds.
        r.song.unit = part.denominator;
        r.song.parts.push_back(part);
    }
    const std::optional<int> countIn = countInOption(parser);
    if (!countIn)
        return 2;
    r.countInBars = *countIn;
    if (rhythm) {
        // Only one part exists here, because file mode refused every rhythm option.
        const songs::Part &part = r.song.parts.front();
        // Only whole tempos may carry a rhythm option: for example, 120.5 with --swing is refused.
        if (part.tempo != std::floor(part.tempo))
            return badArguments(QStringLiteral("--tempo: %1 has decimals; --swing, --poly, --drop and --count-voice "
                                               "play whole tempos")
                                    .arg(quoted(parser.value(kTempoOption))));
        metronome::PracticeSettings s;
        s.tempo = part.tempo;
        s.numerator = part.numerator;
        s.denominator = part.denominator;
        s.subdivision = part.subdivision;
        s.countInBars = r.countInBars;
        // s has its subdivision and count-in set above, as rhythmOptions requires.
        if (!rhythmOptions(parser, s))
            return 2;
        r.practice = s;
    }
    // The player's engine reads the files again at its output's rate.
    if (!userSamples(parser, 48000, nullptr, &r.samples))
        return 2;
    const std::optional<QString> stem = soundOption(parser);
    if (!stem)
        return 2;
    r.soundStem = *stem;
    // play's result is the exit code.
    return play(r);
}

// ---- Tempo maps: --map-info ---------------------------------------------------------------------

int runMapInfo(const QCommandLineParser &parser, const QByteArray &mapPath)
{
    // TSV unless --format says csv, with the same keywords as the tempo sheet.
    bool csv = false;
    if (parser.isSet(kFormatOption)) {
        const std::optional<temposheet::Format> f = temposheet::formatFromKeyword(parser.value(kFormatOption));
        if (!f)
            return badArguments(
                QStringLiteral("--format: %1 is not one of tsv, csv").arg(quoted(parser.value(kFormatOption))));
        csv = *f == temposheet::Format::Csv;
    }
    // The file is opened by the raw bytes of --map-info, while the decoded value is only shown in
    // messages.
    const std::optional<songs::Song> song = mapOption(mapPath, parser.value(kMapInfoOption));
    if (!song)
        return 2;
    // printOut's 0 or 1 becomes the exit code.
    return printOut(songs::mapInfoTable(*song, csv));
}

// ---- Modes and the options that belong to them ------------------------------------------------

struct Mode
{
    // The mode's own switch, written without dashes.
    const char *option;
    // Every other option the mode accepts; runMode refuses any option not listed here while this
    // mode is chosen.
    std::initializer_list<const char *> options;
};
// Each mode with the options it accepts. runMode checks typed options against this table, and with
// no mode it lists the modes that own a stray option. --rate, for example, belongs to three modes.
const Mode kModes[] = {
    {"tempo-sheet", {"tempo", "rate", "unit", "format"}},
    {"storage", {"bits", "rate", "tracks", "time", "space", "mono-files", "file-format"}},
    {"export-click",
     {"tempo", "rate", "bits", "bars", "signature", "groups", "subdivision", "count-in", "ramp", "sound", "map", "song",
      "swing", "poly", "poly-sound", "drop", "seed", "sample", "count-voice"}},
    {"map-info", {"format"}},
    {"play",
     {"tempo", "signature", "subdivision", "count-in", "map", "song", "sound", "output", "connect", "duration",
      "verbose", "swing", "poly", "poly-sound", "drop", "seed", "sample", "count-voice", "midi-clock",
      "midi-notes", "transport"}},
};

// Exact name match against the mode's list, without dashes.
bool owns(const Mode &mode, const QString &name)
{
    return std::any_of(mode.options.begin(), mode.options.end(),
                       [&name](const char *o) { return name == QLatin1String(o); });
}

// Qt reads these for the window (QGuiApplication and the display plugins); they are listed by
// --help-all and let through to the window.
struct QtOption
{
    // The option name, given on the command line with one dash.
    const char *name;
    const char *value; // null: a switch
    // One line of help, shown only by --help-all.
    const char *help;
};
// Registered hidden from --help so that parsing accepts them. --help-all lists them with one dash,
// and windowOption lets them through to a start with the window.
const QtOption kQtOptions[] = {
    {"platform", "name", "The display plugin: xcb, wayland, offscreen..."},
    {"platformpluginpath", "path", "Where display plugins are looked for."},
    {"platformtheme", "name", "The platform theme."},
    {"plugin", "name", "An extra plugin to load (an input device, for example)."},
    {"display", "name", "The X server to use (X11)."},
    {"qwindowgeometry", "geometry", "The first window's geometry, such as 680x600+10+10."},
    {"qwindowtitle", "title", "The first window's title."},
    {"qwindowicon", "file", "The first window's icon."},
    {"style", "name", "The widget style."},
    {"stylesheet", "file", "A style sheet for the widgets."},
    {"reverse", nullptr, "Lay the window out from right to left."},
    {"session", "id", "Restore the session with this identifier."},
    {"nograb", nullptr, "Never grab the mouse or keyboard (X11)."},
    {"dograb", nullptr, "Grab the mouse and keyboard even under a debugger (X11)."},
    {"sync", nullptr, "Talk to the X server synchronously, for debugging (X11)."},
};

// optionNames gives names as they were typed, so the short forms h and v are mapped to their long
// names before the table checks.
QString canonicalName(const QString &typed)
{
    if (typed == QLatin1String("h"))
        return QStringLiteral("help");
    if (typed == QLatin1String("v"))
        return QStringLiteral("version");
    return typed;
}

// Options of a start with the window.
bool windowOption(const QString &name)
{
    // Besides the Qt options, only these two may come without a mode. --help and --version were
    // handled before this check.
    if (name == QLatin1String("verbose") || name == QLatin1String("reset-settings"))
        return true;
    return std::any_of(std::begin(kQtOptions), std::end(kQtOptions),
                       [&name](const QtOption &o) { return name == QLatin1String(o.name); });
}

// An option's value as the bytes given (a file name need not be valid UTF-8): the last
// "--name VALUE" or "--name=VALUE" (one dash as well); empty when absent.
QByteArray rawValue(int argc, char **argv, const char *name)
{
    // Later occurrences overwrite earlier ones, so the last value wins, as with
    // QCommandLineParser::value.
    QByteArray value;
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        // Both "--map" and "-map" leave rest at "map"; an argument with no leading dash is
        // skipped.
        const char *rest = a[0] == '-' ? a + (a[1] == '-' ? 2 : 1) : nullptr;
        // strncmp compares only the first n characters, so "--map-info" also matches "map" here.
        // The check of rest[n] below then skips it, because rest[3] is '-'.
        if (!rest || std::strncmp(rest, name, n) != 0)
            continue;
        if (rest[n] == '=')
            value = QByteArray(rest + n + 1);
        else if (rest[n] == '\0' && i + 1 < argc)
            value = QByteArray(argv[++i]);
    }
    return value;
}

// ---- End of the mode blocks --------------------------------------------------------------------

} // namespace

// Returns an exit code when a mode ran or the arguments were refused, and nothing when the window
// should start.
std::optional<int> runMode(int argc, char **argv)
{
    QStringList arguments;
    // Decoded for the parser. File names are read again as bytes by rawValue, so decoding them
    // here does not decide which file opens.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // -platform, as Qt reads it
    parser.setApplicationDescription(QStringLiteral(
        "Music calculator, metronome and direct-to-disk calculator. Without a mode option the window opens."));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")});
    parser.addOption({QStringLiteral("help-all"),
                      QStringLiteral("Show this help and the window's display options (Qt's), and exit.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")});
    addStartOptions(parser);
    addTempoOptions(parser);
    addTempoSheetOptions(parser);
    addStorageOptions(parser);
    addExportClickOptions(parser);
    addPlayOptions(parser);
    // Each Qt option is registered too, so that parse accepts it instead of failing on an unknown
    // option.
    for (const QtOption &o : kQtOptions) {
        QCommandLineOption option(QLatin1String(o.name), QLatin1String(o.help),
                                  o.value ? QLatin1String(o.value) : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // "--" alone, and anything after it, is a stray argument.
    for (int i = 1; i < argc; ++i) {
        // Checked before parse, because QCommandLineParser takes "--" as the end of options and
        // would treat what follows as positional arguments.
        if (std::strcmp(argv[i], "--") == 0)
            return badArguments(QStringLiteral("unexpected argument \"--\""));
    }
    // errorText names the first unknown option or missing value.
    if (!parser.parse(arguments))
        return badArguments(parser.errorText());
    // No mode takes a positional argument, so the first one is quoted and refused.
    if (!parser.positionalArguments().isEmpty())
        return badArguments(QStringLiteral("unexpected argument %1").arg(quoted(parser.positionalArguments().first())));

    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    const bool help = helpAll || parser.isSet(QStringLiteral("help"));
    if (help || parser.isSet(QStringLiteral("version"))) {
        QCoreApplication app(argc, argv); // the help's usage line names the program as it was run
        QCoreApplication::setApplicationName(QStringLiteral("metrivo"));
        // --help wins when both switches are given.
        if (!help)
            return printOut(QStringLiteral("metrivo %1\n").arg(QStringLiteral(METRIVO_VERSION)));
        QString text = parser.helpText();
        if (helpAll) {
            text += QStringLiteral("\nDisplay options of the window (read by Qt):\n");
            for (const QtOption &o : kQtOptions)
                text += QStringLiteral("  -%1%2  %3\n")
                            .arg(QLatin1String(o.name),
                                 o.value ? QStringLiteral(" <%1>").arg(QLatin1String(o.value)) : QString(),
                                 QLatin1String(o.help));
        }
        return printOut(text);
    }

    // One mode at most, and only its own options.
    QStringList modes;
    // Modes are collected in kModes order. For example, --play --storage reports "--storage and
    // --play are two modes".
    for (const Mode &m : kModes) {
        if (parser.isSet(QLatin1String(m.option)))
            modes << QLatin1String(m.option);
    }
    if (modes.size() > 1)
        return badArguments(QStringLiteral("--%1 and --%2 are two modes: give one at a time").arg(modes[0], modes[1]));
    const Mode *mode = nullptr;
    // Finds the table entry of the single mode, or leaves mode null when none was given.
    for (const Mode &m : kModes) {
        if (!modes.isEmpty() && modes[0] == QLatin1String(m.option))
            mode = &m;
    }
    // With no mode, an option such as --tempo 120 is refused with "--tempo needs a mode:
    // --tempo-sheet or --export-click or --play".
    for (const QString &typed : parser.optionNames()) {
        const QString name = canonicalName(typed);
        // The mode's own switch passes as well as the options it owns.
        if (mode && name != QLatin1String(mode->option) && !owns(*mode, name))
            return badArguments(QStringLiteral("--%1 is not an option of --%2").arg(name, QLatin1String(mode->option)));
        if (!mode && !windowOption(name)) {
            QStringList owners;
            for (const Mode &m : kModes) {
                if (owns(m, name))
                    owners << QStringLiteral("--") + QLatin1String(m.option);
            }
            return badArguments(QStringLiteral("--%1 needs a mode: %2").arg(name, owners.join(QStringLiteral(" or "))));
        }
    }
    // Nothing lets the caller start the window; only the Qt options and the two start switches
    // have come this far.
    if (!mode)
        return std::nullopt;
    // Messages of the modes (the export's reasons) in the interface language.
    QCoreApplication app(argc, argv);
    // The names are set before any mode runs, so the code the modes call sees them.
    QCoreApplication::setApplicationName(QStringLiteral("metrivo"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanta")); // the data folder the window uses
    // Compared as std::string_view because option is a const char *, and == on two pointers would
    // compare addresses rather than text.
    if (mode->option == std::string_view("tempo-sheet"))
        return runTempoSheet(parser);
    if (mode->option == std::string_view("storage"))
        return runStorage(parser);
    if (mode->option == std::string_view("play"))
        return runPlay(parser, rawValue(argc, argv, "map"));
    if (mode->option == std::string_view("map-info"))
        return runMapInfo(parser, rawValue(argc, argv, "map-info"));
    // --export-click is the only mode left; it gets both its own file and the --map file as raw
    // bytes.
    return runExportClick(parser, rawValue(argc, argv, "export-click"), rawValue(argc, argv, "map"));
}

// Reads the two start switches for a start with the window, straight from the argument list.
StartOptions startOptions(const QStringList &arguments)
{
    StartOptions options;
    // One dash or two, as the command line takes them.
    options.verbose = arguments.contains(QStringLiteral("--verbose")) || arguments.contains(QStringLiteral("-verbose"));
    options.resetSettings =
        arguments.contains(QStringLiteral("--reset-settings")) || arguments.contains(QStringLiteral("-reset-settings"));
    return options;
}

} // namespace cli
