/*
 * Builds the command-line report of one recording. compute turns the Recording into Figures, and
 * the summary lines are formatted from those. plan then runs once per format, each at its own
 * limit, and once per file system, with the chosen format's header. textTable lays out each table.
 * Every size and time goes through plainUnits. An invalid result from compute or from any plan
 * call makes the whole report an empty string rather than a partial one.
 */
#include "logic/storage/storagereport.h"

#include "logic/base/numtext.h"

namespace storage {

namespace {

// The default English units and point, with only the separator between a number and its unit
// changed from a no-break space to an ordinary one.
Units plainUnits()
{
    Units u;
    u.space = QLatin1Char(' ');
    return u;
}

} // namespace

// Two passes. The first finds the widest cell of each column over all rows; widths grows whenever
// a longer row appears, so rows may differ in length. The second pads every cell except a row's
// last to that width plus 2, so no line ends in spaces. Example: cells "WAV" and "Wave64" in
// column 0 give width 6, so "WAV" becomes 8 characters.
QString textTable(const QList<QStringList> &rows)
{
    QList<int> widths;
    for (const QStringList &row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            if (c >= widths.size())
                widths << 0;
            widths[c] = std::max(widths[c], int(row[c].size()));
        }
    }
    QString out;
    for (const QStringList &row : rows) {
        QString line;
        for (int c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        out += line + QLatin1Char('\n');
    }
    return out;
}

QString report(const Recording &r, Layout layout, Format fsFormat)
{
    const Figures f = compute(r);
    if (!f.valid)
        return QString();
    const Units u = plainUnits();
    // Only a recording of 1 to 8 bits, one byte per sample, takes the singular.
    const QString bytesWord = f.bytesPerSample == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes");
    QString out;
    out += QStringLiteral("Quality:         %1 bit / %2 Hz, %3%4 per sample\n")
               .arg(core::intText(r.bits), core::intText(r.rate), core::intText(f.bytesPerSample), bytesWord);
    out += QStringLiteral("Tracks:          %1\n").arg(core::intText(r.tracks));
    // With the space fixed, the time shown is f.seconds, the whole seconds of audio that fit,
    // rounded down. With the time fixed, it is the requested r.seconds.
    if (r.spaceFixed) {
        out += QStringLiteral("Disk space:      %1 (%2 bytes)\n")
                   .arg(decimalSize(r.spaceBytes, u) + QStringLiteral(" = ") + binarySize(r.spaceBytes, u),
                        core::intText(r.spaceBytes));
        out += QStringLiteral("Recording time:  %1\n").arg(durationText(f.seconds, u));
    } else {
        out += QStringLiteral("Recording time:  %1\n").arg(durationText(r.seconds, u));
    }
    out += QStringLiteral("Size:            %1 = %2 (%3 bytes)\n")
               .arg(decimalSize(f.dataBytes, u), binarySize(f.dataBytes, u), core::intText(f.dataBytes));
    out += QStringLiteral("Data rate:       %1\n").arg(rateText(f, u));
    out += QStringLiteral("Files:           %1\n\n")
               .arg(layout == Layout::MonoFiles ? QStringLiteral("one mono file per track")
                                                : QStringLiteral("one interleaved file"));

    QList<QStringList> formats {{QStringLiteral("Format"), QStringLiteral("Header"), QStringLiteral("Limit per file"),
                                 QStringLiteral("One file reaches the limit after"), QStringLiteral("Files if split"),
                                 QStringLiteral("Largest file"), QStringLiteral("All files")}};
    // No file system is passed here, so each format is planned against its own limit; a format
    // without one shows "none" and "never".
    for (Format format : kFormats) {
        const FilePlan p = plan(f, r, layout, format);
        if (!p.valid)
            return QString();
        formats << QStringList {formatName(format),
                                core::intText(p.header) + QStringLiteral(" B"),
                                p.limit ? binarySize(*p.limit, u) : QStringLiteral("none"),
                                p.secondsToLimit ? durationText(*p.secondsToLimit, u) : QStringLiteral("never"),
                                core::intText(p.files),
                                decimalSize(p.firstFileBytes, u),
                                decimalSize(p.totalBytes, u)};
    }
    out += textTable(formats);
    out += QStringLiteral("\nFile systems (their own largest file; the header of %1):\n").arg(formatName(fsFormat));
    QList<QStringList> systems {{QStringLiteral("File system"), QStringLiteral("Largest file allowed"),
                                 QStringLiteral("One file"), QStringLiteral("Files if split")}};
    for (FileSystem fs : kFileSystems) {
        // The limit is read again only to print it; plan with fs uses that file system's largest
        // file and fsFormat's header.
        const auto limit = fileSystemLimit(fs);
        const FilePlan p = plan(f, r, layout, fsFormat, fs);
        if (!p.valid)
            return QString();
        // The "stops after" text dereferences secondsToLimit, so it depends on plan setting it
        // whenever fits is false.
        systems << QStringList {fileSystemName(fs),
                                limit ? decimalSize(*limit, u) + QStringLiteral(" = ") + binarySize(*limit, u)
                                      : QStringLiteral("no practical limit"),
                                p.fits ? QStringLiteral("fits")
                                       : QStringLiteral("stops after ") + durationText(*p.secondsToLimit, u),
                                core::intText(p.files)};
    }
    out += textTable(systems);
    out += QStringLiteral(
        "\nHeaders: the smallest each format allows (no metadata chunks); compressed formats are not estimated.\n");
    return out;
}

} // namespace storage
