// Storage figures against published ones, the limits of formats and file systems, inputs far
// beyond 64 bits, the parsers of the command line, and agreement with the page's own model.
#include "logic/disk/dtdmodel.h"
#include "logic/storage/storagelimits.h"
#include "logic/storage/storagereport.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace storage;

namespace {

// The largest signed 64-bit value, used to push every multiplication past its range.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Units whose separator between number and unit is an ASCII blank, so the expected strings below
// can be written plainly.
Units plain()
{
    Units u;
    u.space = QLatin1Char(' ');
    return u;
}

// Builds a recording fixed by its duration, from bits per sample, sample rate, track count and
// length in seconds.
Recording timed(qint64 bits, qint64 rate, qint64 tracks, qint64 seconds)
{
    Recording r;
    r.bits = bits;
    r.rate = rate;
    r.tracks = tracks;
    r.seconds = seconds;
    return r;
}

// The page's controls reduced to what its model reads back: the disk-space text.
class Holder : public DTDControls
{
public:
    // Stores whatever the model writes through setDiskSpaceText and returns it from diskSpaceText.
    // This round trip is the one control value the tests read, and the other setters discard their
    // input.
    QString disk;
    QString diskSpaceText() const override { return disk; }
    QString tracksText() const override { return {}; }
    void setDiskSpaceText(const QString &t) override { disk = t; }
    void setRecordingTimeText(const QString &) override { }
    void setTracksText(const QString &) override { }
    void selectBits(int) override { }
    void selectRate(int) override { }
    void selectTimeUnit(int) override { }
    void selectSpaceUnit(int) override { }
    void setBytesText(const QString &) override { }
    void setTransRateText(const QString &) override { }
    void setStatusText(const QString &) override { }
};

// Finds the row of a value in a table by linear search, or -1 if the value is not there, so a test
// can pick a row from a bit depth or rate.
int rowOf(const auto &values, qint64 v)
{
    for (int i = 0; i < int(values.size()); ++i)
        if (values[i] == v)
            return i;
    return -1;
}

} // namespace

class TestStorageLimits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void publishedFigures_data();
    void publishedFigures();
    void limitsAndSplits_data();
    void limitsAndSplits();
    void monoFilesPerTrack();
    void spaceFixedHoldsWholeFrames();
    void hugeInputsNeverWrap();
    void parseDuration_data();
    void parseDuration();
    void parseSize_data();
    void parseSize();
    void texts();
    void pageModelGivesTheSameBytes_data();
    void pageModelGivesTheSameBytes();
    void reportIsPlainAndComplete();
};

// Example for the first row: 3 bytes × 96,000 × 32 tracks × 3600 s is 33,177,600,000 bytes, or
// 9,216,000 bytes a second, which is 73.728 Mbit/s. Divided by 2^30 the total is 30.90 GiB.
void TestStorageLimits::publishedFigures_data()
{
    QTest::addColumn<qint64>("bits");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<qint64>("tracks");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("rateText");
    QTest::newRow("24/96, 32 tracks, 1 h") << 24LL << 96000LL << 32LL << 3600LL << 33177600000LL << "33.18 GB"
                                           << "30.90 GiB"
                                           << "73.728 Mbit/s (9.216 MB/s)";
    QTest::newRow("5.1 at 24/48, 2 h") << 24LL << 48000LL << 6LL << 7200LL << 6220800000LL << "6.22 GB"
                                       << "5.79 GiB"
                                       << "6.912 Mbit/s (0.864 MB/s)";
    QTest::newRow("stereo 16/48, 1 min") << 16LL << 48000LL << 2LL << 60LL << 11520000LL << "11.52 MB"
                                         << "10.99 MiB"
                                         << "1.536 Mbit/s (0.192 MB/s)";
    QTest::newRow("page default 24/44.1, 1 min") << 24LL << 44100LL << 1LL << 60LL << 7938000LL << "7.94 MB"
                                                 << "7.57 MiB"
                                                 << "1.058 Mbit/s (0.132 MB/s)";
    // The disk writes whole bytes: 10-bit samples take 2 of them, and the rate says so.
    QTest::newRow("10-bit stereo 48k, 1 s") << 10LL << 48000LL << 2LL << 1LL << 192000LL << "192.00 kB"
                                            << "187.50 KiB"
                                            << "1.536 Mbit/s (0.192 MB/s)";
    // 900 bytes are shown as whole bytes without decimals. 800 bit/s rounds up to 0.001 Mbit/s,
    // while 100 B/s rounds down to 0.000 MB/s.
    QTest::newRow("under a kilobyte") << 8LL << 100LL << 1LL << 9LL << 900LL << "900 B"
                                      << "900 B"
                                      << "0.001 Mbit/s (0.000 MB/s)";
}

void TestStorageLimits::publishedFigures()
{
    QFETCH(qint64, bits);
    QFETCH(qint64, rate);
    QFETCH(qint64, tracks);
    QFETCH(qint64, seconds);
    // The last three columns are checked by name through QTEST, so only the inputs are fetched.
    const Figures f = compute(timed(bits, rate, tracks, seconds));
    QVERIFY(f.valid);
    QTEST(f.dataBytes, "bytes");
    QTEST(decimalSize(f.dataBytes, plain()), "decimal");
    QTEST(binarySize(f.dataBytes, plain()), "binary");
    QTEST(rateText(f, plain()), "rateText");
    // A recording fixed by time keeps its duration unchanged.
    QCOMPARE(f.seconds, seconds);
}

// Each row names a format and, optionally, a file system. It gives the expected header size, the
// seconds a file can run before hitting the limit, and how many files the recording is split into.
void TestStorageLimits::limitsAndSplits_data()
{
    QTest::addColumn<Recording>("recording");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("fileSystem"); // -1: the format's own limit
    QTest::addColumn<qint64>("header");
    QTest::addColumn<qint64>("secondsToLimit"); // -1: no limit
    QTest::addColumn<qint64>("files");
    const Recording stereoWeek = timed(16, 48000, 2, 604800);
    const Recording tracks32 = timed(24, 96000, 32, 3600);
    const Recording surround = timed(24, 48000, 6, 7200);
    const int none = -1;
    // 4 GiB - 44 bytes of 4-byte frames at 48 kHz: 6 h 12 min 49 s (22,369 s).
    QTest::newRow("stereo 16/48 WAV") << stereoWeek << int(Format::Wav) << none << 44LL << 22369LL << 28LL;
    QTest::newRow("stereo 16/48 FAT32") << stereoWeek << int(Format::Wav) << int(FileSystem::Fat32) << 44LL << 22369LL
                                        << 28LL;
    // exFAT poses no practical limit for a week of stereo, so it needs one file and no stop time.
    QTest::newRow("stereo 16/48 exFAT") << stereoWeek << int(Format::Wav) << int(FileSystem::ExFat) << 44LL << -1LL
                                        << 1LL;
    // (2^31 − 44) bytes / 4 / 48,000 is 11,184 s, and 604,800 s / 11,184 s rounds up to 55 files.
    QTest::newRow("stereo 16/48 2 GiB readers")
        << stereoWeek << int(Format::Wav2GiB) << none << 44LL << 11184LL << 55LL;
    QTest::newRow("stereo 16/48 RF64") << stereoWeek << int(Format::Rf64) << none << 80LL << -1LL << 1LL;
    QTest::newRow("stereo 16/48 AIFF") << stereoWeek << int(Format::Aiff) << none << 54LL << 22369LL << 28LL;
    QTest::newRow("stereo 16/48 CAF") << stereoWeek << int(Format::Caf) << none << 68LL << -1LL << 1LL;
    QTest::newRow("stereo 16/48 Wave64") << stereoWeek << int(Format::Wave64) << none << 104LL << -1LL << 1LL;
    // 32 tracks of 24 bits need the extensible header (68 bytes): 96-byte frames.
    QTest::newRow("32 tracks WAV") << tracks32 << int(Format::Wav) << none << 68LL << 466LL << 8LL;
    QTest::newRow("32 tracks FAT32") << tracks32 << int(Format::Wav) << int(FileSystem::Fat32) << 68LL << 466LL << 8LL;
    QTest::newRow("32 tracks NTFS") << tracks32 << int(Format::Wav) << int(FileSystem::Ntfs) << 68LL
                                    << (16LL * 1024 * 1024 * 1024 * 1024 - 65536 - 68) / 96 / 96000 << 1LL;
    // With 18-byte frames a FAT32 file lasts 4971 s, so 7200 s needs 2 files.
    QTest::newRow("5.1 24/48 FAT32") << surround << int(Format::Wav) << int(FileSystem::Fat32) << 68LL << 4971LL << 2LL;
    QTest::newRow("5.1 24/48 ext4") << surround << int(Format::Wav) << int(FileSystem::Ext4) << 68LL
                                    << (16LL << 40) / 18 / 48000 << 1LL;
    // RF64 with six 24-bit channels has a 104-byte header, not the 80 bytes used for stereo
    // 16-bit.
    QTest::newRow("5.1 24/48 APFS") << surround << int(Format::Rf64) << int(FileSystem::Apfs) << 104LL << -1LL << 1LL;
}

void TestStorageLimits::limitsAndSplits()
{
    QFETCH(Recording, recording);
    QFETCH(int, format);
    QFETCH(int, fileSystem);
    QFETCH(qint64, secondsToLimit);
    QFETCH(qint64, files);
    const Figures f = compute(recording);
    // A column value of -1 becomes no file system, so the format's own size limit applies.
    const auto fs = fileSystem < 0 ? std::nullopt : std::optional<FileSystem>(FileSystem(fileSystem));
    const FilePlan p = plan(f, recording, Layout::Interleaved, Format(format), fs);
    QVERIFY(p.valid);
    QTEST(p.header, "header");
    // A stop time and a size limit must be present or absent together.
    QCOMPARE(p.secondsToLimit.value_or(-1), secondsToLimit);
    QCOMPARE(p.limit.has_value(), secondsToLimit >= 0);
    QCOMPARE(p.files, files);
    // The recording fits exactly when it needs a single file.
    QCOMPARE(p.fits, files == 1);
    // Each file carries its own header. For the FAT32 week, for example, the total is the audio
    // plus 28 × 44 bytes.
    QCOMPARE(p.totalBytes, f.dataBytes + files * p.header);
    // The first file never exceeds the limit, whatever the split.
    QVERIFY(!p.limit || p.firstFileBytes <= *p.limit);
    if (p.fits)
        QCOMPARE(p.firstFileBytes, f.dataBytes + p.header);
}

void TestStorageLimits::monoFilesPerTrack()
{
    // 32 mono files of 24 bits: plain 44-byte headers, each file a 32nd of the audio.
    const Recording r = timed(24, 96000, 32, 3600);
    const Figures f = compute(r);
    const FilePlan p = plan(f, r, Layout::MonoFiles, Format::Wav);
    QCOMPARE(p.header, 68LL); // more than 16 bits: extensible even for one channel
    QCOMPARE(p.streams, 32LL);
    QCOMPARE(p.files, 32LL);
    // Each track gets its own file: 3 × 96,000 × 3600 = 1,036,800,000 bytes plus the 68-byte
    // header.
    QCOMPARE(p.firstFileBytes, 3LL * 96000 * 3600 + 68);
    // Each mono file uses 3-byte frames, so 4 GiB less the header lasts 14,913 s.
    QCOMPARE(p.secondsToLimit.value_or(-1), (4294967296LL - 68) / 3 / 96000);
    // At 16 bits the plain 44-byte header is enough, and two tracks still give two files.
    const FilePlan mono16 =
        plan(compute(timed(16, 48000, 2, 60)), timed(16, 48000, 2, 60), Layout::MonoFiles, Format::Wav);
    QCOMPARE(mono16.header, 44LL);
    QCOMPARE(mono16.files, 2LL);
}

// 1,000,000,000 bytes / 3 bytes gives 333,333,333 whole frames, or 999,999,999 bytes. At 44,100 Hz
// that lasts 7558 s, with the part second dropped.
void TestStorageLimits::spaceFixedHoldsWholeFrames()
{
    Recording r = timed(24, 44100, 1, 0);
    r.spaceFixed = true;
    r.spaceBytes = 1000000000; // the page's 1 GB: 2 h 5 min 58 s
    const Figures f = compute(r);
    QVERIFY(f.valid);
    QCOMPARE(f.frames, 333333333LL);
    QCOMPARE(f.dataBytes, 999999999LL);
    QCOMPARE(f.seconds, 7558LL);
    QCOMPARE(durationText(f.seconds, plain()), QStringLiteral("2 h 5 min 58 s"));
    // secondsFor works from the space alone, so the 60 s stored in the recording has no effect.
    QCOMPARE(secondsFor(1000000000, timed(24, 44100, 1, 60)).value_or(-1), 7558LL);
    // Negative space is treated as none and gives zero seconds, not a refusal.
    QCOMPARE(secondsFor(-5, timed(24, 44100, 1, 60)).value_or(-1), 0LL); // no space, no time
    // Zero tracks give no result at all.
    QVERIFY(!secondsFor(1000, timed(24, 44100, 0, 60)));
}

void TestStorageLimits::hugeInputsNeverWrap()
{
    // 999 tracks x 384 kHz x 48 bit for 99 weeks still fits in 64 bits...
    const Recording huge = timed(48, 384000, 999, 99 * 604800LL);
    const Figures f = compute(huge);
    QVERIFY(f.valid);
    QCOMPARE(f.dataBytes, 137814508339200000LL);
    QCOMPARE(f.bitsPerSecond, 18413568000LL);
    QCOMPARE(decimalSize(f.dataBytes, plain()), QStringLiteral("137.81 PB"));
    QCOMPARE(binarySize(f.dataBytes, plain()), QStringLiteral("122.40 PiB"));
    const FilePlan p = plan(f, huge, Layout::Interleaved, Format::Wav);
    QVERIFY(p.valid);
    // About 4 GiB of 5994-byte frames lasts under 2 s at 384 kHz, so each file stops after 1 whole
    // second.
    QCOMPARE(p.secondsToLimit.value_or(-1), 1LL);
    // 32,087,460 files is fewer than the 59,875,200 seconds of the recording. The split is
    // therefore not one file per whole second to the limit.
    QCOMPARE(p.files, 32087460LL);
    // ...and the per-track layout multiplies the files without wrapping.
    const FilePlan mono = plan(f, huge, Layout::MonoFiles, Format::Wav2GiB);
    QVERIFY(mono.valid);
    QVERIFY(mono.files > p.files);

    // Beyond 64 bits: reported, never wrapped.
    QVERIFY(!compute(timed(48, 384000, 999, 100000 * 604800LL)).valid);
    QVERIFY(!compute(timed(48, 384000, kMax, 1)).valid);
    QVERIFY(!compute(timed(64, kMax, 1, 1)).valid);
    QVERIFY(!compute(timed(24, 48000, 0, 60)).valid);
    QVERIFY(!compute(timed(0, 48000, 2, 60)).valid);
    // An invalid recording gives an empty report instead of wrapped numbers.
    QVERIFY(report(timed(48, 384000, kMax, 1), Layout::Interleaved, Format::Wav).isEmpty());
    // One 8-bit track at 1 Hz uses one byte a second, so the largest space gives the largest count
    // of seconds.
    Recording space = timed(8, 1, 1, 0);
    space.spaceFixed = true;
    space.spaceBytes = kMax;
    QVERIFY(compute(space).valid);
    QCOMPARE(compute(space).seconds, kMax);
    // The largest 64-bit size in both units (the rounding needs more than 64 bits).
    QCOMPARE(decimalSize(kMax, plain()), QStringLiteral("9.22 EB"));
    QCOMPARE(binarySize(kMax, plain()), QStringLiteral("8.00 EiB"));
    // The largest value divided by 3 and shown with two decimals.
    QCOMPARE(quotientText(kMax, 3, 2), QStringLiteral("3074457345618258602.33"));
}

// Durations are whole numbers, each followed by a unit. Several may be joined, case does not
// matter and blanks around the text are trimmed.
void TestStorageLimits::parseDuration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seconds"); // -1: refused
    QTest::newRow("90s") << "90s" << 90LL;
    QTest::newRow("45m") << "45m" << 2700LL;
    QTest::newRow("3h") << "3h" << 10800LL;
    QTest::newRow("2d") << "2d" << 172800LL;
    QTest::newRow("1w") << "1w" << 604800LL;
    QTest::newRow("1h30m") << "1h30m" << 5400LL;
    QTest::newRow("upper case, blanks around") << " 1H30M " << 5400LL;
    QTest::newRow("zero") << "0s" << 0LL;
    QTest::newRow("no unit") << "90" << -1LL;
    QTest::newRow("unit only") << "h" << -1LL;
    QTest::newRow("unknown unit") << "3x" << -1LL;
    QTest::newRow("negative") << "-3h" << -1LL;
    QTest::newRow("decimal") << "1.5h" << -1LL;
    QTest::newRow("empty") << "" << -1LL;
    // 99,999,999,999,999 weeks fits in 64 bits, but the count in seconds does not.
    QTest::newRow("beyond 64 bits") << "99999999999999w" << -1LL;
    QTest::newRow("digits beyond 64 bits") << "99999999999999999999s" << -1LL;
}

void TestStorageLimits::parseDuration()
{
    QFETCH(QString, text);
    QFETCH(qint64, seconds);
    QCOMPARE(storage::parseDuration(text).value_or(-1), seconds);
}

// Sizes accept decimals with a point or a comma, and units in any case. 0.1 GB must come out
// exactly, so a rounding error cannot take a byte off.
void TestStorageLimits::parseSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("bytes"); // -1: refused
    QTest::newRow("64GB") << "64GB" << 64000000000LL;
    QTest::newRow("64GiB") << "64GiB" << 68719476736LL;
    QTest::newRow("1.5TB") << "1.5TB" << 1500000000000LL;
    QTest::newRow("500 MB") << "500 MB" << 500000000LL;
    QTest::newRow("bytes") << "7938000B" << 7938000LL;
    QTest::newRow("kB and KB") << "2kb" << 2000LL;
    // The fraction is dropped, not rounded: 1.5 bytes gives 1.
    QTest::newRow("fraction of a byte drops") << "1.5B" << 1LL;
    QTest::newRow("comma as decimal point") << "7,938MB" << 7938000LL;
    QTest::newRow("exact decimal") << "0.1GB" << 100000000LL;
    QTest::newRow("no unit") << "64" << -1LL;
    QTest::newRow("unknown unit") << "64XB" << -1LL;
    QTest::newRow("negative") << "-1GB" << -1LL;
    QTest::newRow("two points") << "1.2.3GB" << -1LL;
    QTest::newRow("empty") << "" << -1LL;
    // 9000 × 2^50 bytes exceeds the 64-bit range.
    QTest::newRow("beyond 64 bits") << "9000PiB" << -1LL;
}

void TestStorageLimits::parseSize()
{
    QFETCH(QString, text);
    QFETCH(qint64, bytes);
    QCOMPARE(storage::parseSize(text).value_or(-1), bytes);
}

void TestStorageLimits::texts()
{
    QCOMPARE(durationText(22369, plain()), QStringLiteral("6 h 12 min 49 s"));
    QCOMPARE(durationText(45, plain()), QStringLiteral("45 s"));
    // Once days appear, every smaller unit is shown, even when it is zero.
    QCOMPARE(durationText(172800, plain()), QStringLiteral("2 d 0 h 0 min 0 s"));
    // 4,294,967,295 bytes is one short of 4 GiB, yet both units round to the values shown.
    QCOMPARE(bothSizes(4294967295LL, plain()), QStringLiteral("4.29 GB (4.00 GiB)"));
    QCOMPARE(decimalSize(999, plain()), QStringLiteral("999 B"));
    QCOMPARE(decimalSize(999999, plain()), QStringLiteral("1000.00 kB")); // stays in the unit it reached
    QCOMPARE(binarySize(1024, plain()), QStringLiteral("1.00 KiB"));
    // The point and unit names come from Units, so a French set gives a comma and "Go".
    Units fr = plain();
    fr.point = QLatin1Char(',');
    fr.decimal = {"o", "Ko", "Mo", "Go", "To", "Po", "Eo"};
    fr.binary = {"o", "Kio", "Mio", "Gio", "Tio", "Pio", "Eio"};
    QCOMPARE(bothSizes(33177600000LL, fr), QStringLiteral("33,18 Go (30,90 Gio)"));
}

// timeUnit is the page's row for the time unit, matching the row names: 1 for minutes, 2 for
// hours, 3 for days and 4 for weeks.
void TestStorageLimits::pageModelGivesTheSameBytes_data()
{
    QTest::addColumn<qint64>("bits");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<QString>("tracks");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("timeUnit");
    QTest::newRow("24/96, 32 tracks, 1 h") << 24LL << 96000LL << "32"
                                           << "1" << 2;
    QTest::newRow("5.1 at 24/48, 2 h") << 24LL << 48000LL << "6"
                                       << "2" << 2;
    QTest::newRow("stereo 16/48, 45 min") << 16LL << 48000LL << "2"
                                          << "45" << 1;
    QTest::newRow("10 bits, 3 days") << 10LL << 22050LL << "7"
                                     << "3" << 3;
    QTest::newRow("999 tracks at 48/384k for 99 weeks") << 48LL << 384000LL << "999"
                                                        << "99" << 4;
}

void TestStorageLimits::pageModelGivesTheSameBytes()
{
    QFETCH(qint64, bits);
    QFETCH(qint64, rate);
    QFETCH(QString, tracks);
    QFETCH(QString, time);
    QFETCH(int, timeUnit);
    Holder controls;
    DTDModel m(&controls);
    // The page's variables are reset before any control changes, so earlier rows leave nothing
    // behind.
    m.resetVars();
    // The page takes row indexes, so the values are looked up in its own tables.
    m.Bits_Change(rowOf(dtd::kBitDepths, bits));
    m.Rates_Change(rowOf(dtd::kSampleRates, rate));
    m.NumberOfTracks_TextChange(tracks);
    m.TimeUnits_Change(timeUnit);
    m.RecordingTime_TextChange(time);
    const auto r = fromModel(m);
    QVERIFY(r);
    QCOMPARE(r->bits, bits);
    QCOMPARE(r->rate, rate);
    const Figures f = compute(*r);
    QVERIFY(f.valid);
    // The page keeps bytes in a double: whole numbers with enough factors of two to be exact.
    QCOMPARE(double(f.dataBytes), m.dskSpc_dbl);
    QCOMPARE(qint64(m.dskSpc_dbl), f.dataBytes);
    // and the text the page shows, times its unit, read exactly.
    QCOMPARE(decimalTimes(controls.disk, qint64(m.spaceUnit_dbl)).value_or(-1), f.dataBytes);

    // The same quality with the disk space fixed at what the time took: the same time back.
    m.enterYourTimeOrSpace_str = QStringLiteral("space");
    m.resetVars();
    m.Bits_Change(rowOf(dtd::kBitDepths, bits));
    m.Rates_Change(rowOf(dtd::kSampleRates, rate));
    m.NumberOfTracks_TextChange(tracks);
    // The text is stored first because the model may read it back from the controls.
    controls.disk = QStringLiteral("123.456");
    m.SpaceUnits_Change(2); // GB
    m.DiskSpace_TextChange(controls.disk);
    const auto s = fromModel(m);
    QVERIFY(s);
    QVERIFY(s->spaceFixed);
    // 123.456 in GB units is 123,456,000,000 bytes, with no error from floating point.
    QCOMPARE(s->spaceBytes, 123456000000LL);
    // The page's time in fractional seconds, rounded down, must match the whole seconds computed
    // here.
    QCOMPARE(compute(*s).seconds, qint64(std::floor(m.recTimTotal_dbl)));

    // A page with no tracks describes no recording.
    m.NumberOfTracks_TextChange(QString());
    QVERIFY(!fromModel(m));
}

void TestStorageLimits::reportIsPlainAndComplete()
{
    const QString text = report(timed(16, 48000, 2, 604800), Layout::Interleaved, Format::Wav);
    // 2 bytes × 2 tracks × 48,000 × 604,800 s is 116,121,600,000 bytes.
    QVERIFY(text.contains(QLatin1String("116.12 GB = 108.15 GiB (116121600000 bytes)")));
    QVERIFY(text.contains(QLatin1String("1.536 Mbit/s (0.192 MB/s)")));
    for (const char *name :
         {"WAV (RIFF)", "RF64/BW64", "Wave64", "AIFF", "CAF", "FAT32", "exFAT", "NTFS", "ext4", "APFS"})
        QVERIFY2(text.contains(QLatin1String(name)), name);
    QVERIFY(text.contains(QLatin1String("stops after 6 h 12 min 49 s")));
    // Every character must be plain ASCII, so scripts can read the report without handling other
    // encodings.
    for (QChar c : text)
        QVERIFY2(c.unicode() < 128, "plain ASCII for scripts");
}

QTEST_GUILESS_MAIN(TestStorageLimits)
#include "tst_storagelimits.moc"
