#pragma once
// What a planned recording means for real files and disks: its size in decimal and binary units,
// its data rate, the header and size limit of each audio file format, the largest file of each
// file system, and how many files a recorder writes when it splits at a limit.
//
// Everything is whole numbers of bytes, frames and seconds in 64-bit integers; no floating point
// until a figure becomes text. Products of user input (999 tracks x 384 kHz x 48 bit x weeks, or
// whatever the command line is given) are checked: a result that does not fit in 64 bits is
// reported as such (valid == false / std::nullopt), never wrapped. Quotients that need a larger
// numerator first (bytes x 100 / 2^30 for "30.90 GiB") are formed in 128 bits.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

class DTDModel;

namespace storage {

// A recording as the direct-to-disk page describes it: quality, tracks, and either the time
// (seconds) or the disk space (bytes) that is fixed.
struct Recording
{
    qint64 bits = 24;
    qint64 rate = 48000;
    qint64 tracks = 2;
    bool spaceFixed = false;
    qint64 seconds = 0; // when the time is fixed
    qint64 spaceBytes = 0; // when the space is fixed
};

// The derived figures. With the space fixed, the recording is the whole number of frames that
// fit; with the time fixed, rate x seconds frames.
struct Figures
{
    bool valid = false; // false: a non-positive input, or a product beyond 64 bits
    qint64 bytesPerSample = 0; // bits / 8 rounded up: what each sample occupies on disk
    qint64 frameBytes = 0; // one sample of every track
    qint64 bytesPerSecond = 0;
    qint64 bitsPerSecond = 0; // of the occupied bytes: what the disk must sustain
    qint64 frames = 0;
    qint64 seconds = 0; // frames / rate, rounded down
    qint64 dataBytes = 0; // audio only, no file headers
};

Figures compute(const Recording &recording);

// The page's model as a Recording: its bit depth, sample rate and tracks, and its fixed
// quantity (recording time in whole units x seconds per unit; or the disk-space text as typed
// times the unit, read exactly as a decimal number). nullopt when the page holds something that
// is no recording (zero tracks, an empty or unreadable field).
std::optional<Recording> fromModel(const DTDModel &model);

enum class Layout { Interleaved, MonoFiles };

enum class Format { Wav, Wav2GiB, Rf64, Wave64, Aiff, Caf };
inline constexpr Format kFormats[] = {Format::Wav,    Format::Wav2GiB, Format::Rf64,
                                      Format::Wave64, Format::Aiff,    Format::Caf};

enum class FileSystem { Fat32, ExFat, Ntfs, Ext4, Apfs };
inline constexpr FileSystem kFileSystems[] = {FileSystem::Fat32, FileSystem::ExFat, FileSystem::Ntfs, FileSystem::Ext4,
                                              FileSystem::Apfs};

QString formatName(Format format);
QString fileSystemName(FileSystem fs);

// Bytes before the audio data in one file of a format holding `channels` channels of `bits`.
//   WAV (RIFF)   44: RIFF header 12, "fmt " 8 + 16, "data" 8; 68 with WAVE_FORMAT_EXTENSIBLE
//                (fmt body 40), which more than two channels or more than 16 bits require.
//   RF64/BW64    80: as WAV plus a "ds64" chunk 8 + 28 (no table); 104 extensible.
//   Wave64      104: RIFF GUID header 40, fmt 16 + 8 + 16 = 40, data GUID header 24; 128 extensible.
//   AIFF         54: FORM header 12, COMM 8 + 18, SSND 8 + offset 4 + block size 4.
//   CAF          68: file header 8, desc 12 + 32, data 12 + edit count 4.
qint64 headerBytes(Format format, qint64 channels, qint64 bits);

// The largest file of a format (header included); nullopt: 64-bit sizes, no practical limit.
//   WAV 4 GiB (32-bit RIFF sizes), WAV for readers of signed 32-bit sizes 2 GiB, AIFF 4 GiB.
std::optional<qint64> formatLimit(Format format);

// The largest file of a file system; nullopt: beyond any 64-bit size (exFAT 16 EiB, APFS 8 EiB).
//   FAT32 4 GiB - 1, NTFS 16 TiB - 64 KiB and ext4 16 TiB (4 KiB clusters/blocks).
std::optional<qint64> fileSystemLimit(FileSystem fs);

// One recording written as files of a format, within a size limit: the format's own, or, when a
// file system is given, that file system's largest file (the format's own limit is the other
// table's answer, so that each table says what its own limit does).
struct FilePlan
{
    bool valid = false; // false when a figure exceeds 64 bits
    qint64 header = 0; // per file
    std::optional<qint64> limit; // per file, header included
    qint64 streams = 1; // 1 interleaved file, or one per track
    qint64 filesPerStream = 1; // when the recorder splits at the limit
    qint64 files = 1; // streams x filesPerStream
    qint64 firstFileBytes = 0; // the largest file, header included
    qint64 totalBytes = 0; // every file, headers included
    std::optional<qint64> secondsToLimit; // audio one file holds before it reaches the limit
    bool fits = true; // the whole recording fits in one file per stream
};

FilePlan plan(const Figures &figures, const Recording &recording, Layout layout, Format format,
              std::optional<FileSystem> fileSystem = std::nullopt);

// Recording time that `freeBytes` holds at these settings (audio data; headers left out), in
// whole seconds; nullopt for an invalid recording.
std::optional<qint64> secondsFor(qint64 freeBytes, const Recording &recording);

// ---- Parsing (command line) -------------------------------------------------------------
// "90s", "45m", "3h", "2d", "1w", "1h30m": whole numbers each with a unit, summed. nullopt
// for anything else, for no unit, or beyond 64 bits.
std::optional<qint64> parseDuration(const QString &text);
// "64GB", "64GiB", "1.5TB", "500 MB", "7938000B": a decimal number and a unit (B, kB, MB, GB,
// TB, PB; KiB, MiB, GiB, TiB, PiB; letter case ignored), read exactly; whole bytes, rounded
// down. nullopt for anything else, negative, or beyond 64 bits.
std::optional<qint64> parseSize(const QString &text);
// A decimal text such as "7.938" times a unit of bytes, exactly (rounded down).
std::optional<qint64> decimalTimes(const QString &text, qint64 unitBytes);

// ---- Texts ------------------------------------------------------------------------------
// Unit words and the decimal separator of the texts.
struct Units
{
    QStringList decimal {QStringLiteral("B"),  QStringLiteral("kB"), QStringLiteral("MB"), QStringLiteral("GB"),
                         QStringLiteral("TB"), QStringLiteral("PB"), QStringLiteral("EB")};
    QStringList binary {QStringLiteral("B"),   QStringLiteral("KiB"), QStringLiteral("MiB"), QStringLiteral("GiB"),
                        QStringLiteral("TiB"), QStringLiteral("PiB"), QStringLiteral("EiB")};
    QStringList time {QStringLiteral("d"), QStringLiteral("h"), QStringLiteral("min"), QStringLiteral("s")};
    QString bytesPerSecond = QStringLiteral("MB/s");
    QChar point = QLatin1Char('.');
    QChar space = QChar(0x00A0); // between a number and its unit
};
// The English units with a point; French ones (o, Ko, Kio, j, Mo/s; a comma) from the catalogue.
Units unitsForLanguage();

// bytes in the largest decimal (binary) unit it reaches, two decimals: "33.18 GB", "30.90 GiB";
// under 1 kB (1 KiB) the bytes themselves: "44 B".
QString decimalSize(qint64 bytes, const Units &units = Units());
QString binarySize(qint64 bytes, const Units &units = Units());
// "33.18 GB (30.90 GiB)"
QString bothSizes(qint64 bytes, const Units &units = Units());
// Whole seconds as "6 h 12 min 49 s", "2 d 0 h 0 min 0 s", "45 s".
QString durationText(qint64 seconds, const Units &units = Units());
// "2.304 Mbit/s (0.288 MB/s)"
QString rateText(const Figures &figures, const Units &units = Units());
// The integer quotient n / d rounded to `decimals` places, as text with the given point (128-bit).
QString quotientText(qint64 n, qint64 d, int decimals, QChar point = QLatin1Char('.'));

// Channel layouts offered as track counts.
struct ChannelLayout
{
    const char *name;
    qint64 tracks;
};
inline constexpr ChannelLayout kChannelLayouts[] = {{"Mono", 1}, {"Stereo", 2}, {"LCR", 3},    {"Quad", 4},
                                                    {"5.1", 6},  {"7.1", 8},    {"7.1.4", 12}, {"9.1.6", 16}};

} // namespace storage
