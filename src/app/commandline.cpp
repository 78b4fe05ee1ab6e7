#include "commandline.h"

#include "dtdcalc/storagereport.h"
#include "musiccalc/temposheet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <limits>

namespace cli {

namespace {

// Options that select a mode run without a window.
const char *const kModeOptions[] = {"--help", "-h", "--help-all", "--version", "-v", "--tempo-sheet", "--storage"};

bool wantsMode(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *mode : kModeOptions) {
            if (std::strcmp(argv[i], mode) == 0)
                return true;
        }
    }
    return false;
}

void addStartOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("verbose"), QStringLiteral("Print what the program chose at start-up (such as the audio output).")});
    parser.addOption({QStringLiteral("reset-settings"), QStringLiteral("Start from the default settings instead of the remembered ones.")});
}

// One line on standard error; the exit code of bad arguments.
int badArguments(QString message)
{
    // The message may quote what was typed: no control character reaches the terminal.
    for (QChar &c : message) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('?');
    }
    QTextStream(stderr) << "metrivo: " << message << '\n';
    return 2;
}

// A value from the command line, quoted for an error message and cut when long (badArguments
// turns its control characters, such as a line feed or an escape sequence, into '?').
QString quoted(const QString &value)
{
    QString shown = value.left(40);
    if (value.size() > shown.size())
        shown += QStringLiteral("\u2026");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// ---- Options shared by the modes that work at a tempo and a sample rate ----------------------

const QString kTempoOption = QStringLiteral("tempo");
const QString kRateOption = QStringLiteral("rate");

void addTempoOptions(QCommandLineParser &parser)
{
    parser.addOption({kTempoOption, QStringLiteral("Tempo in beats per minute, decimals allowed (1 to 1000)."),
                      QStringLiteral("bpm")});
    parser.addOption({kRateOption, QStringLiteral("Sample rate in hertz."), QStringLiteral("hz")});
}

// The tempo option's value; nothing after reporting a bad or missing one.
std::optional<double> tempoOption(const QCommandLineParser &parser, const char *mode)
{
    if (!parser.isSet(kTempoOption)) {
        badArguments(QStringLiteral("--%1 needs --tempo").arg(QLatin1String(mode)));
        return std::nullopt;
    }
    const QString text = parser.value(kTempoOption);
    std::optional<double> tempo = temposheet::parseTempo(text);
    if (!tempo)
        badArguments(QStringLiteral("--tempo: %1 is not a tempo from 1 to 1000 BPM").arg(quoted(text)));
    return tempo;
}

// The rate option's value, or fallback when it is absent; nothing after reporting a bad one.
std::optional<qint64> rateOption(const QCommandLineParser &parser, qint64 fallback)
{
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
    parser.addOption({kTempoSheetOption,
                      QStringLiteral("Print the tempo sheet (every note value in ms, Hz and samples) at --tempo and --rate (default 48000) and exit.")});
    parser.addOption({kUnitOption, QStringLiteral("Tempo sheet: the note the tempo counts, quarter (default), half or eighth."),
                      QStringLiteral("unit")});
    parser.addOption({kFormatOption, QStringLiteral("Tempo sheet: tsv (default, tab-separated) or csv."),
                      QStringLiteral("format")});
}

int runTempoSheet(const QCommandLineParser &parser)
{
    temposheet::Inputs inputs;
    const std::optional<double> tempo = tempoOption(parser, "tempo-sheet");
    if (!tempo)
        return 2;
    inputs.tempo = *tempo;
    const std::optional<qint64> rate = rateOption(parser, 48000);
    if (!rate)
        return 2;
    inputs.rate = *rate;
    if (parser.isSet(kUnitOption)) {
        const std::optional<int> unit = temposheet::unitFromKeyword(parser.value(kUnitOption));
        if (!unit)
            return badArguments(QStringLiteral("--unit: %1 is not one of quarter, half, eighth").arg(quoted(parser.value(kUnitOption))));
        inputs.unitRow = *unit;
    }
    temposheet::Format format = temposheet::Format::Tsv;
    if (parser.isSet(kFormatOption)) {
        const std::optional<temposheet::Format> f = temposheet::formatFromKeyword(parser.value(kFormatOption));
        if (!f)
            return badArguments(QStringLiteral("--format: %1 is not one of tsv, csv").arg(quoted(parser.value(kFormatOption))));
        format = *f;
    }
    const QByteArray text = temposheet::tableText(temposheet::compute(inputs), format).toUtf8();
    if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) != std::size_t(text.size())
        || std::fflush(stdout) != 0)
        return 1;
    return 0;
}

// ---- Storage figures: --storage ----------------------------------------------------------
void addStorageOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("storage"),
                      QStringLiteral("Print the size, data rate and file-format and file-system limits of a recording "
                                     "(with --bits, --rate, --tracks and --time or --space), then exit.")});
    parser.addOption({QStringLiteral("bits"), QStringLiteral("With --storage: bits per sample, 1 to 64 (default 24)."),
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
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

int runStorage(const QCommandLineParser &parser)
{
    storage::Recording r;
    r.rate = 44100;
    r.tracks = 1;
    r.bits = 24;
    const auto number = [&](const char *name, qint64 low, qint64 high, qint64 &into) {
        const QString option = QString::fromLatin1(name);
        if (!parser.isSet(option))
            return true;
        const auto v = wholeNumber(parser.value(option), low, high);
        if (v)
            into = *v;
        return v.has_value();
    };
    if (!number("bits", 1, 64, r.bits))
        return badArguments(QStringLiteral("--bits takes a whole number from 1 to 64"));
    const std::optional<qint64> rate = rateOption(parser, 44100); // --rate is shared with the tempo sheet
    if (!rate)
        return 2;
    r.rate = *rate;
    if (!number("tracks", 1, std::numeric_limits<qint64>::max(), r.tracks))
        return badArguments(QStringLiteral("--tracks takes a positive whole number"));
    const bool time = parser.isSet(QStringLiteral("time"));
    const bool space = parser.isSet(QStringLiteral("space"));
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
        r.spaceFixed = true;
        r.spaceBytes = *bytes;
    }
    storage::Format fsFormat = storage::Format::Wav;
    if (parser.isSet(QStringLiteral("file-format"))) {
        static const QHash<QString, storage::Format> formats = {
            {QStringLiteral("wav"), storage::Format::Wav},    {QStringLiteral("wav2gib"), storage::Format::Wav2GiB},
            {QStringLiteral("rf64"), storage::Format::Rf64},  {QStringLiteral("bw64"), storage::Format::Rf64},
            {QStringLiteral("w64"), storage::Format::Wave64}, {QStringLiteral("aiff"), storage::Format::Aiff},
            {QStringLiteral("caf"), storage::Format::Caf}};
        const auto it = formats.find(parser.value(QStringLiteral("file-format")).trimmed().toLower());
        if (it == formats.end())
            return badArguments(QStringLiteral("--file-format takes wav, wav2gib, rf64, w64, aiff or caf"));
        fsFormat = *it;
    }
    const auto layout =
        parser.isSet(QStringLiteral("mono-files")) ? storage::Layout::MonoFiles : storage::Layout::Interleaved;
    const QString text = storage::report(r, layout, fsFormat);
    if (text.isEmpty())
        return badArguments(QStringLiteral("the recording is too large to compute in 64-bit figures"));
    QTextStream out(stdout);
    out << text;
    out.flush();
    return 0;
}
// ---- end of the storage figures ----------------------------------------------------------

// ---- End of the mode blocks --------------------------------------------------------------------

} // namespace

std::optional<int> runMode(int argc, char **argv)
{
    if (!wantsMode(argc, argv))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("metrivo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(METRIVO_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Music calculator, metronome and direct-to-disk calculator. Without a mode option the window opens."));
    parser.addHelpOption();
    parser.addVersionOption();
    addStartOptions(parser);
    addTempoOptions(parser);
    addTempoSheetOptions(parser);
    addStorageOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return badArguments(parser.errorText());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0); // exits
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion(); // exits
    if (parser.isSet(kTempoSheetOption))
        return runTempoSheet(parser);
    if (parser.isSet(QStringLiteral("storage")))
        return runStorage(parser);
    return std::nullopt;
}

StartOptions startOptions(const QStringList &arguments)
{
    StartOptions options;
    options.verbose = arguments.contains(QStringLiteral("--verbose"));
    options.resetSettings = arguments.contains(QStringLiteral("--reset-settings"));
    return options;
}

} // namespace cli
