/*
 * Works out how much audio a direct-to-disk recording makes and how that audio splits into files.
 * It also parses the durations and sizes a user types, and writes sizes, durations and rates as
 * text. compute() turns a Recording into Figures: byte rates, frames and data bytes, from either a
 * duration or a fixed space. plan() lays those figures out in files under a format's or file
 * system's limit, and fromModel() keeps a Recording from the page's model only when compute()
 * accepts it. Integer steps are overflow-checked through mul() and add(), and 128-bit Wide values
 * hold intermediate products that could pass 64 bits.
 */
#include "logic/storage/storagelimits.h"

#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"
#include "logic/disk/dtdmodel.h"

#include <QHash>

#include <limits>

namespace storage {

namespace {

using Wide = __int128;
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kKiB = 1024;
// kGiB is 2^30 bytes and kTiB 2^40.
constexpr qint64 kGiB = kKiB * kKiB * kKiB;
constexpr qint64 kTiB = kGiB * kKiB;

// Checked 64-bit arithmetic: nullopt when the exact result does not fit.
std::optional<qint64> mul(qint64 a, qint64 b)
{
    qint64 r = 0;
    // The builtin computes the exact product and reports whether it fits in r.
    if (__builtin_mul_overflow(a, b, &r))
        return std::nullopt;
    return r;
}
std::optional<qint64> add(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

// Rounds up for positive operands: ceilDiv(10, 4) = 3.
qint64 ceilDiv(qint64 n, qint64 d) { return n / d + (n % d != 0 ? 1 : 0); }

QString wideDigits(Wide v)
{
    if (v == 0)
        return QStringLiteral("0");
    // Digits are taken from the lowest up and each is prepended.
    QString s;
    while (v > 0) {
        s.prepend(QChar(char16_t(u'0' + int(v % 10))));
        v /= 10;
    }
    return s;
}

// bytes in units of base^k, k chosen as the largest with bytes >= base^k.
QString scaled(qint64 bytes, qint64 base, const QStringList &names, const Units &units)
{
    // A negative size has no text.
    if (bytes < 0)
        return QString();
    int k = 0;
    Wide unit = 1;
    // k stops at the last name. With base 1000, 1,500,000 bytes reach unit 10^6 and k = 2.
    while (k + 1 < names.size() && Wide(bytes) >= unit * base) {
        unit *= base;
        ++k;
    }
    if (k == 0)
        return core::intText(bytes) + units.space + names.value(0);
    // Rounded to hundredths, 128-bit: bytes x 100 would overflow 64 bits near the top.
    const Wide hundredths = (Wide(bytes) * 100 + unit / 2) / unit;
    // The hundredths are padded to two digits, so 105 hundredths read 1.05.
    return wideDigits(hundredths / 100) + units.point + QString::number(int(hundredths % 100)).rightJustified(2, u'0')
           + units.space + names.value(k);
}

} // namespace

Figures compute(const Recording &r)
{
    Figures f;
    // Out-of-range inputs leave f.valid false, and the other figures keep their defaults.
    if (r.bits <= 0 || r.rate <= 0 || r.tracks <= 0 || r.seconds < 0 || r.spaceBytes < 0)
        return f;
    f.bytesPerSample = dtd::bytesPerSample(r.bits);
    const auto frameBytes = mul(f.bytesPerSample, r.tracks);
    if (!frameBytes)
        return f;
    f.frameBytes = *frameBytes;
    const auto perSecond = mul(f.frameBytes, r.rate);
    // Bits per second are checked too, so that both rates fit.
    const auto bitsPerSecond = perSecond ? mul(*perSecond, 8) : std::nullopt;
    if (!bitsPerSecond)
        return f;
    f.bytesPerSecond = *perSecond;
    f.bitsPerSecond = *bitsPerSecond;
    if (r.spaceFixed) {
        // Only whole frames fit in a fixed space: 1000 bytes with 6-byte frames give 166 frames
        // and 996 data bytes.
        f.frames = r.spaceBytes / f.frameBytes;
        f.dataBytes = f.frames * f.frameBytes; // <= spaceBytes
    } else {
        // For a fixed duration, the frames are the rate times the seconds, and the data is those
        // frames times the frame size, both checked.
        const auto frames = mul(r.rate, r.seconds);
        const auto data = frames ? mul(*frames, f.frameBytes) : std::nullopt;
        if (!data)
            return f;
        f.frames = *frames;
        f.dataBytes = *data;
    }
    // Whole seconds, truncated: 100,000 frames at 48,000 Hz give 2 s.
    f.seconds = f.frames / r.rate;
    f.valid = true;
    return f;
}

std::optional<Recording> fromModel(const DTDModel &m)
{
    Recording r;
    r.bits = m.bitDepth_int;
    r.rate = m.smplRt_int;
    r.tracks = m.tracks_int;
    r.spaceFixed = m.spaceFixed();
    if (r.spaceFixed) {
        // The unit's byte count is a power of ten up to 10^15: exact in a double.
        const auto bytes = decimalTimes(m.dskSpc_str, qint64(m.spaceUnit_dbl));
        if (!bytes)
            return std::nullopt;
        r.spaceBytes = *bytes;
    } else {
        // The typed time times its unit multiple; an overflowing or negative result gives no
        // recording.
        const auto seconds = mul(m.recTim_int, m.timeUnitMultiple_int);
        if (!seconds || *seconds < 0)
            return std::nullopt;
        r.seconds = *seconds;
    }
    // Only recordings that compute() can turn into valid figures are returned.
    if (!compute(r).valid)
        return std::nullopt;
    return r;
}

QString formatName(Format format)
{
    switch (format) {
    case Format::Wav:
        return QStringLiteral("WAV (RIFF)");
    case Format::Wav2GiB:
        return QStringLiteral("WAV, 2 GiB readers");
    case Format::Rf64:
        return QStringLiteral("RF64/BW64");
    case Format::Wave64:
        return QStringLiteral("Wave64");
    case Format::Aiff:
        return QStringLiteral("AIFF");
    case Format::Caf:
        return QStringLiteral("CAF");
    }
    return QString();
}

QString fileSystemName(FileSystem fs)
{
    switch (fs) {
    case FileSystem::Fat32:
        return QStringLiteral("FAT32");
    case FileSystem::ExFat:
        return QStringLiteral("exFAT");
    case FileSystem::Ntfs:
        return QStringLiteral("NTFS");
    case FileSystem::Ext4:
        return QStringLiteral("ext4");
    case FileSystem::Apfs:
        return QStringLiteral("APFS");
    }
    return QString();
}

qint64 headerBytes(Format format, qint64 channels, qint64 bits)
{
    // More than two channels or more than 16 bits make the header the larger, extensible kind.
    const bool extensible = channels > 2 || bits > 16;
    switch (format) {
    case Format::Wav:
    case Format::Wav2GiB:
        return extensible ? 68 : 44;
    case Format::Rf64:
        return extensible ? 104 : 80;
    case Format::Wave64:
        return extensible ? 128 : 104;
    case Format::Aiff:
        return 54;
    case Format::Caf:
        return 68;
    }
    return 0;
}

// Formats not listed have no size limit here, so plan() keeps one file per stream.
std::optional<qint64> formatLimit(Format format)
{
    switch (format) {
    case Format::Wav:
    case Format::Aiff:
        return 4 * kGiB;
    case Format::Wav2GiB:
        return 2 * kGiB;
    default:
        return std::nullopt;
    }
}

std::optional<qint64> fileSystemLimit(FileSystem fs)
{
    switch (fs) {
    case FileSystem::Fat32:
        // FAT32's limit is one byte short of 4 GiB.
        return 4 * kGiB - 1;
    case FileSystem::Ntfs:
        return 16 * kTiB - 64 * kKiB;
    case FileSystem::Ext4:
        return 16 * kTiB;
    default:
        return std::nullopt;
    }
}

FilePlan plan(const Figures &f, const Recording &r, Layout layout, Format format, std::optional<FileSystem> fileSystem)
{
    FilePlan p;
    if (!f.valid)
        return p;
    const bool mono = layout == Layout::MonoFiles;
    p.streams = mono ? r.tracks : 1;
    const qint64 streamFrameBytes = mono ? f.bytesPerSample : f.frameBytes;
    p.header = headerBytes(format, mono ? 1 : r.tracks, r.bits);
    // A file system, when given, sets the limit in place of the format.
    p.limit = fileSystem ? fileSystemLimit(*fileSystem) : formatLimit(format);
    qint64 framesPerFile = f.frames; // no limit: one file holds everything
    if (p.limit) {
        // A limit no larger than the header leaves the plan invalid.
        if (*p.limit <= p.header)
            return p;
        // Frames per file. A 4 GiB WAV with a 44-byte header and 4-byte stereo 16-bit frames holds
        // (4,294,967,296 - 44) / 4 = 1,073,741,813 frames, which is 22,369 s at 48,000 Hz.
        const qint64 capacity = (*p.limit - p.header) / streamFrameBytes;
        if (capacity <= 0)
            return p; // a single frame does not fit
        p.secondsToLimit = capacity / r.rate;
        if (f.frames > capacity) {
            framesPerFile = capacity;
            // The recording is split into full files plus one for the rest, rounding up.
            p.filesPerStream = ceilDiv(f.frames, capacity);
            p.fits = false;
        }
    }
    // Total bytes are the data plus one header per file, with every step checked for overflow.
    const auto files = mul(p.streams, p.filesPerStream);
    const auto headers = files ? mul(*files, p.header) : std::nullopt;
    const auto total = headers ? add(*headers, f.dataBytes) : std::nullopt;
    if (!total)
        return p;
    p.files = *files;
    p.totalBytes = *total;
    // When the recording is split, the first file is filled to capacity.
    p.firstFileBytes = p.header + framesPerFile * streamFrameBytes; // <= limit, or <= the data
    p.valid = true;
    return p;
}

std::optional<qint64> secondsFor(qint64 freeBytes, const Recording &recording)
{
    Recording r = recording;
    // The free space is treated as a fixed space, with a negative amount counted as zero.
    r.spaceFixed = true;
    r.spaceBytes = std::max<qint64>(freeBytes, 0);
    const Figures f = compute(r);
    if (!f.valid)
        return std::nullopt;
    return f.seconds;
}

// ---- Parsing ----------------------------------------------------------------------------

std::optional<qint64> parseDuration(const QString &text)
{
    // Number and unit pairs, summed, with no spaces between pairs: "1h30m" gives 3600 + 1800 =
    // 5400, while "1h 30m" fails.
    const QString s = text.trimmed().toLower();
    if (s.isEmpty())
        return std::nullopt;
    qint64 total = 0;
    int i = 0;
    while (i < s.size()) {
        qint64 n = 0;
        const int start = i;
        // Each digit is added with overflow checks, so a number too long for 64 bits fails instead
        // of wrapping.
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
            const auto v = mul(n, 10);
            const auto w = v ? add(*v, s[i].unicode() - u'0') : std::nullopt;
            if (!w)
                return std::nullopt;
            n = *w;
        }
        if (i == start || i >= s.size())
            return std::nullopt; // a unit without a number, or a number without a unit
        qint64 unit = 0;
        switch (s[i].unicode()) {
        case u's':
            unit = 1;
            break;
        case u'm':
            unit = 60;
            break;
        case u'h':
            unit = 3600;
            break;
        case u'd':
            unit = 86400;
            break;
        case u'w':
            unit = 604800;
            break;
        default:
            return std::nullopt;
        }
        ++i;
        // The pair's seconds are added to the total with overflow checks.
        const auto part = mul(n, unit);
        const auto sum = part ? add(total, *part) : std::nullopt;
        if (!sum)
            return std::nullopt;
        total = *sum;
    }
    return total;
}

// One "." or "," may separate the fraction. For example, "1.5" with 10^9-byte units gives
// 1,500,000,000 bytes, and "1,5" gives the same.
std::optional<qint64> decimalTimes(const QString &text, qint64 unitBytes)
{
    const QString s = text.trimmed();
    if (s.isEmpty() || unitBytes <= 0)
        return std::nullopt;
    Wide whole = 0;
    Wide fraction = 0;
    Wide scale = 1;
    bool point = false;
    bool digits = false;
    for (QChar c : s) {
        if (c >= u'0' && c <= u'9') {
            digits = true;
            if (point) {
                if (scale < Wide(1000000000000000000LL)) { // further digits cannot matter
                    fraction = fraction * 10 + (c.unicode() - u'0');
                    scale *= 10;
                }
            } else {
                whole = whole * 10 + (c.unicode() - u'0');
                // The whole part is checked after each digit, so it fails as soon as it passes 64
                // bits.
                if (whole > kMax)
                    return std::nullopt;
            }
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    // The fraction's share is truncated toward zero: "0.0001" of 1000 bytes gives 0 bytes.
    const Wide bytes = whole * unitBytes + fraction * unitBytes / scale;
    if (bytes > kMax)
        return std::nullopt;
    return qint64(bytes);
}

std::optional<qint64> parseSize(const QString &text)
{
    const QString s = text.trimmed();
    int i = 0;
    // The number is the leading run of digits, points and commas; the rest, trimmed and
    // lowercased, must name a unit, as in "2.5 GiB".
    while (i < s.size() && (s[i].isDigit() || s[i] == u'.' || s[i] == u','))
        ++i;
    const QString unit = s.mid(i).trimmed().toLower();
    static const QHash<QString, qint64> units = {
        {QStringLiteral("b"), 1},
        {QStringLiteral("kb"), 1000LL},
        {QStringLiteral("mb"), 1000000LL},
        {QStringLiteral("gb"), 1000000000LL},
        {QStringLiteral("tb"), 1000000000000LL},
        {QStringLiteral("pb"), 1000000000000000LL},
        {QStringLiteral("kib"), 1LL << 10},
        {QStringLiteral("mib"), 1LL << 20},
        {QStringLiteral("gib"), 1LL << 30},
        {QStringLiteral("tib"), 1LL << 40},
        {QStringLiteral("pib"), 1LL << 50},
    };
    const auto it = units.find(unit);
    if (it == units.end())
        return std::nullopt;
    // "1,5 kb" gives 1.5 * 1000 = 1500 bytes.
    return decimalTimes(s.left(i), *it);
}

// ---- Texts ------------------------------------------------------------------------------

Units unitsForLanguage()
{
    Units u;
    // A list from Glob replaces the default only when it has the same number of words; otherwise
    // the Units defaults stay.
    const auto split = [](const QString &s) { return s.split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    const QStringList dec = split(Glob::L_ST_UnitsDecimal());
    const QStringList bin = split(Glob::L_ST_UnitsBinary());
    const QStringList time = split(Glob::L_ST_UnitsTime());
    if (dec.size() == u.decimal.size())
        u.decimal = dec;
    if (bin.size() == u.binary.size())
        u.binary = bin;
    if (time.size() == u.time.size())
        u.time = time;
    // The rate's unit is the decimal name at index 2 followed by "/s".
    u.bytesPerSecond = u.decimal.value(2) + QStringLiteral("/s");
    const QString point = Glob::L_ST_DecimalPoint();
    // Only a one-character point replaces the default.
    if (point.size() == 1)
        u.point = point.at(0);
    return u;
}

// Rounded half up to the given decimals: n = 1,536,000, d = 10^6 and 3 decimals give
// (1,536,000,000 + 500,000) / 10^6 = 1536, written as 1, the point and 536.
QString quotientText(qint64 n, qint64 d, int decimals, QChar point)
{
    if (d <= 0 || n < 0)
        return QString();
    Wide scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Wide keeps n times the scale from overflowing 64 bits.
    const Wide q = (Wide(n) * scale + d / 2) / d;
    QString text = wideDigits(q / scale);
    if (decimals > 0)
        text += point + wideDigits(q % scale).rightJustified(decimals, u'0');
    return text;
}

QString decimalSize(qint64 bytes, const Units &units) { return scaled(bytes, 1000, units.decimal, units); }
QString binarySize(qint64 bytes, const Units &units) { return scaled(bytes, 1024, units.binary, units); }
QString bothSizes(qint64 bytes, const Units &units)
{
    return decimalSize(bytes, units) + QStringLiteral(" (") + binarySize(bytes, units) + QLatin1Char(')');
}

QString durationText(qint64 seconds, const Units &units)
{
    // Leading zero units are left out, but the ones after them are kept: 3605 s writes 1 hour, 0
    // minutes and 5 seconds, and seconds are always written.
    const qint64 d = seconds / 86400;
    const qint64 h = seconds % 86400 / 3600;
    const qint64 m = seconds % 3600 / 60;
    const qint64 s = seconds % 60;
    const auto part = [&](qint64 v, int unit) { return core::intText(v) + units.space + units.time.value(unit); };
    QStringList parts;
    if (d > 0)
        parts << part(d, 0);
    if (d > 0 || h > 0)
        parts << part(h, 1);
    if (d > 0 || h > 0 || m > 0)
        parts << part(m, 2);
    parts << part(s, 3);
    return parts.join(QLatin1Char(' '));
}

QString rateText(const Figures &f, const Units &units)
{
    // For 48,000 Hz and 4-byte frames, 192,000 bytes per second are 1,536,000 bits per second,
    // shown with three decimals in millions of bits and of bytes.
    return quotientText(f.bitsPerSecond, 1000000, 3, units.point) + units.space + QStringLiteral("Mbit/s (")
           + quotientText(f.bytesPerSecond, 1000000, 3, units.point) + units.space + units.bytesPerSecond
           + QLatin1Char(')');
}

} // namespace storage
