// The direct-to-disk model without widgets: plain holders stand in for the controls and report
// a change back to the model only when the value really changes, as Qt's widgets do.
#include "logic/disk/dtdmodel.h"

#include <QTest>
#include <cmath>

namespace {

// Stands in for the panel's widgets. Each input holder forwards a write to the matching model
// handler only when the stored value differs, so a model write that leaves a control unchanged
// raises no echo. The output-only holders (bytes, rate, status) just keep the text for the
// assertions.
class Controls : public DTDControls
{
public:
    // Members are built in declaration order, so by the time this body runs the holders exist with
    // empty texts and -1 rows; every write made by resetVars therefore differs and echoes back
    // into the model.
    Controls() { m.resetVars(); }

    // Declared first, so it is constructed before the holders below; its reset is left to the
    // constructor body for that reason.
    DTDModel m {this};
    QString disk, rec, tracks, bytes, rate, status;
    // -1 is no row at all, so the first select of any row, including row 0, counts as a change and
    // reaches the model.
    int bits = -1, rateRow = -1, timeRow = -1, spaceRow = -1;

    QString diskSpaceText() const override { return disk; }
    QString tracksText() const override { return tracks; }
    // Equal text is dropped here, the way a QLineEdit emits no textChanged for an unchanged text;
    // resets and tests rely on that to skip the handler.
    void setDiskSpaceText(const QString &t) override
    {
        if (t != disk) {
            disk = t;
            m.DiskSpace_TextChange(t);
        }
    }
    void setRecordingTimeText(const QString &t) override
    {
        if (t != rec) {
            rec = t;
            m.RecordingTime_TextChange(t);
        }
    }
    void setTracksText(const QString &t) override
    {
        if (t != tracks) {
            tracks = t;
            m.NumberOfTracks_TextChange(t);
        }
    }
    // Row 8 is 24 bits in the list used by byteWidth_data; selecting the row already held calls no
    // Bits_Change.
    void selectBits(int r) override
    {
        if (r != bits) {
            bits = r;
            m.Bits_Change(r);
        }
    }
    void selectRate(int r) override
    {
        if (r != rateRow) {
            rateRow = r;
            m.Rates_Change(r);
        }
    }
    void selectTimeUnit(int r) override
    {
        if (r != timeRow) {
            timeRow = r;
            m.TimeUnits_Change(r);
        }
    }
    void selectSpaceUnit(int r) override
    {
        if (r != spaceRow) {
            spaceRow = r;
            m.SpaceUnits_Change(r);
        }
    }
    // These three have no model handler, so storing is all they do.
    void setBytesText(const QString &t) override { bytes = t; }
    void setTransRateText(const QString &t) override { rate = t; }
    void setStatusText(const QString &t) override { status = t; }

    // The mode string must be set before resetVars, since the reset then writes the space-fixed
    // defaults (1 GB and its computed time) instead of the time-fixed ones.
    void fixSpace()
    {
        m.enterYourTimeOrSpace_str = QStringLiteral("space");
        m.resetVars();
    }
};

// The status puts this non-breaking space between the rate and "Mbits", and the tests compare
// whole texts, so it must match exactly.
const QString kNbsp = QString(QChar(0x00A0));
const QString kRate106 = QStringLiteral("Your storage disk will need to be capable of transferring at least 1.06")
                         + kNbsp + QStringLiteral("Mbits of data per second.");
// 3 bytes × 44100 Hz × 1 track × 60 s = 7,938,000 bytes, shown as 7.938 MB; the rate line is 24 ×
// 44100 = 1,058,400 bit/s, rounded to 1.06.
const QString kTimeFixedDefault =
    QStringLiteral("When the recording time is fixed at 1 minute and you are recording 1  track at a "
                   "quality of 24bits/44100Hz, you will need 7.938 MB of space on your storage drive.\n")
    + kRate106;
// 1e9 bytes / (3 × 44100) = 7,558.58 s, which splits into 2 hours, 5 minutes and 58 whole seconds.
const QString kSpaceFixedDefault =
    QStringLiteral("When the storage space is fixed at 1 GB, at a quality of 24bits/44100Hz, you will be "
                   "able to record 1  track for 0 weeks, 0 days, 2 hours, 5 minutes, 58 seconds.\n")
    + kRate106;

} // namespace

class TestDtdModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resets();
    void calcDiskSpace_data();
    void calcDiskSpace();
    void calcRecTime_data();
    void calcRecTime();
    void transferRate_data();
    void transferRate();
    void byteWidth_data();
    void byteWidth();
    void timeToText_data();
    void timeToText();
    void summaryTwoHoursTwoTracks();
    void summaryPhrases_data();
    void summaryPhrases();
    void bitDepthWithSpaceFixed();
    void writeWithoutEchoKeepsNextChange();
    void zeroTracksWithSpaceFixed_data();
    void zeroTracksWithSpaceFixed();
    void diskSpaceIsANumber_data();
    void diskSpaceIsANumber();
    void hugeTrackCountStaysFinite();
};

void TestDtdModel::resets()
{
    Controls c;
    // User changes first: the reset must put them all back without computing on the way.
    c.setTracksText(QStringLiteral("5"));
    // Row 6 is 16 bits and row 5 differs from the default rate row 4, so both reach the model
    // before the reset puts them back.
    c.selectBits(6);
    c.selectRate(5);
    c.m.resetVars();
    QCOMPARE(c.bits, 8);
    QCOMPARE(c.rateRow, 4);
    QCOMPARE(c.tracks, QStringLiteral("1"));
    QCOMPARE(c.bytes, QStringLiteral("(occupies 3 bytes)"));
    QCOMPARE(c.rate, QStringLiteral("Transfer rate 1.06 Mbit/s"));
    QCOMPARE(c.disk, QStringLiteral("7.938"));
    QCOMPARE(c.spaceRow, 1);
    QCOMPARE(c.rec, QStringLiteral("1"));
    QCOMPARE(c.timeRow, 1);
    QCOMPARE(c.status, kTimeFixedDefault);
    // One minute is stored as 60 seconds, the total every computation works from.
    QCOMPARE(c.m.recTimTotal_dbl, 60.0);
    QCOMPARE(c.m.smplRt_str, QStringLiteral("44100"));
    QVERIFY(!c.m.noChange_bln);
    // The reset writes what the computations would write for the same state.
    c.m.CalcTransRt();
    QCOMPARE(c.rate, QStringLiteral("Transfer rate 1.06 Mbit/s"));
    c.m.CalcDiskSpace();
    QCOMPARE(c.status, kTimeFixedDefault);
    QCOMPARE(c.disk, QStringLiteral("7.938"));

    // 7,558.58 s / 3600 = 2.0996 hours, shown as "2.099": the recording time is cut to three
    // decimals, not rounded up to 2.1.
    c.fixSpace();
    QCOMPARE(c.disk, QStringLiteral("1"));
    QCOMPARE(c.spaceRow, 2);
    QCOMPARE(c.rec, QStringLiteral("2.099"));
    QCOMPARE(c.timeRow, 2);
    QCOMPARE(c.m.dskSpc_str, QStringLiteral("1"));
    QCOMPARE(c.m.spaceUnit_str, QStringLiteral("GB"));
    QCOMPARE(c.status, kSpaceFixedDefault);
    // Running the computation again must not change a single character of what the reset wrote.
    c.m.CalcRecTime();
    QCOMPARE(c.status, kSpaceFixedDefault);
    QCOMPARE(c.rec, QStringLiteral("2.099"));
}

void TestDtdModel::calcDiskSpace_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<qint64>("tracks");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    // Each row sets bytes per sample, rate, tracks and seconds; the text is the product in the
    // unit picked, and the row is that unit's index from KB to PB.
    QTest::newRow("defaults") << 3LL << 44100LL << 1LL << 60.0 << "7.938" << 1;
    // 999,999 bytes is still below 1 MB, so it stays in KB; one more byte moves it to row 1.
    QTest::newRow("999,999 bytes") << 1LL << 999999LL << 1LL << 1.0 << "999.999" << 0;
    QTest::newRow("1,000,000 bytes") << 1LL << 1000000LL << 1LL << 1.0 << "1" << 1;
    QTest::newRow("zero tracks") << 3LL << 44100LL << 0LL << 60.0 << "0" << 0;
    // 3 × 96000 × 16 × 7200 = 33,177,600,000 bytes, "33.1776" GB: the field keeps every
    // significant decimal, unlike the three-decimal status.
    QTest::newRow("16 tracks 96k 2 h") << 3LL << 96000LL << 16LL << 7200.0 << "33.1776" << 2;
    QTest::newRow("TB") << 3LL << 96000LL << 64LL << 604800.0 << "11.1476736" << 3;
    // 6 × 384000 × 1000 × 1e6 = 2.304e15 bytes, the largest unit, PB.
    QTest::newRow("PB") << 6LL << 384000LL << 1000LL << 1e6 << "2.304" << 4;
}

void TestDtdModel::calcDiskSpace()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, rate);
    QFETCH(qint64, tracks);
    QFETCH(double, seconds);
    Controls c;
    c.m.bytes_int = bytes;
    c.m.smplRt_int = rate;
    c.m.tracks_int = tracks;
    c.m.recTimTotal_dbl = seconds;
    c.m.CalcDiskSpace();
    QTEST(c.disk, "text");
    QTEST(c.spaceRow, "row");
    QCOMPARE(c.m.spaceUnit_str, QStringList({"KB", "MB", "GB", "TB", "PB"}).at(c.spaceRow));
    // The echo of the field write records the text and is not computed again.
    QCOMPARE(c.m.dskSpc_str, c.disk);
    QVERIFY(!c.m.reCalc_bln);
}

void TestDtdModel::calcRecTime_data()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<int>("spaceRow");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    // 1e9 / 132300 seconds is the 1 GB time at 3 bytes and 44100 Hz; a time unit is chosen, then
    // the value is cut to three decimals.
    QTest::newRow("1 GB") << "1" << 2 << 3LL << 44100LL << 1e9 / 132300 << "2.099" << 2;
    QTest::newRow("59 s") << "59" << 0 << 1LL << 1000LL << 59.0 << "59" << 0;
    // 59 s stays in seconds while 59.5 s already shows in minutes, 59.5 / 60 = 0.9916 cut to
    // "0.991".
    QTest::newRow("59.5 s") << "59.5" << 0 << 1LL << 1000LL << 59.5 << "0.991" << 1;
    QTest::newRow("60 s") << "60" << 0 << 1LL << 1000LL << 60.0 << "1" << 1;
    QTest::newRow("3,600 s") << "3600" << 0 << 1LL << 1000LL << 3600.0 << "1" << 2;
    QTest::newRow("86,399.5 s") << "86399.5" << 0 << 1LL << 1000LL << 86399.5 << "0.999" << 3;
    QTest::newRow("604,799.5 s") << "604799.5" << 0 << 1LL << 1000LL << 604799.5 << "0.999" << 4;
    // 5e11 / 132300 = 3,779,289.49 s, / 604800 = 6.2488 weeks, shown as "6.248".
    QTest::newRow("500 GB") << "500" << 2 << 3LL << 44100LL << 5e11 / 132300 << "6.248" << 4;
}

void TestDtdModel::calcRecTime()
{
    QFETCH(QString, disk);
    QFETCH(int, spaceRow);
    QFETCH(qint64, bytes);
    QFETCH(qint64, rate);
    QFETCH(double, seconds);
    Controls c;
    c.fixSpace();
    c.m.bytes_int = bytes;
    c.m.smplRt_int = rate;
    c.disk = disk;
    // CalcRecTime reads this number and not the field text, so the test must set it as the handler
    // would.
    c.m.dskSpcVal_dbl = disk.toDouble(); // what the field's handler records
    // The multiplier for the unit row: KB, MB, GB, TB and PB as powers of 1000.
    c.m.spaceUnit_dbl = QList<double>({1e3, 1e6, 1e9, 1e12, 1e15}).at(spaceRow);
    c.m.CalcRecTime();
    QCOMPARE(c.m.recTimTotal_dbl, seconds);
    QTEST(c.rec, "text");
    QTEST(c.timeRow, "row");
    QCOMPARE(c.m.timeUnitMultiple_int, QList<qint64>({1, 60, 3600, 86400, 604800}).at(c.timeRow));
    // The field is written under the guard: the typed recording time is not replaced.
    QCOMPARE(c.m.recTim_str, QStringLiteral("2.099"));
}

void TestDtdModel::transferRate_data()
{
    QTest::addColumn<qint64>("bits");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<qint64>("tracks");
    QTest::addColumn<double>("mbits");
    QTest::addColumn<QString>("label");
    // Mbit/s is whole bytes × 8 × rate × tracks / 1e6, rounded to two decimals: 3 × 8 × 44100 =
    // 1,058,400, giving 1.06.
    QTest::newRow("24/44100/1") << 24LL << 44100LL << 1LL << 1.06 << "Transfer rate 1.06 Mbit/s";
    QTest::newRow("16/44100/1") << 16LL << 44100LL << 1LL << 0.71 << "Transfer rate 0.71 Mbit/s";
    QTest::newRow("16/48000/2") << 16LL << 48000LL << 2LL << 1.54 << "Transfer rate 1.54 Mbit/s";
    QTest::newRow("24/96000/16") << 24LL << 96000LL << 16LL << 36.86 << "Transfer rate 36.86 Mbit/s";
    // 2 × 8 × 62500 = 1,000,000 gives "1", with no trailing ".00".
    QTest::newRow("whole number") << 16LL << 62500LL << 1LL << 1.0 << "Transfer rate 1 Mbit/s";
    QTest::newRow("no tracks") << 24LL << 44100LL << 0LL << 0.0 << "Transfer rate 0 Mbit/s";
    // Depths that do not fill whole bytes move the bytes they occupy.
    QTest::newRow("10 bits in 2 bytes") << 10LL << 48000LL << 2LL << 1.54 << "Transfer rate 1.54 Mbit/s";
    QTest::newRow("20 bits in 3 bytes") << 20LL << 48000LL << 1LL << 1.15 << "Transfer rate 1.15 Mbit/s";
    QTest::newRow("2 bits in 1 byte") << 2LL << 44100LL << 1LL << 0.35 << "Transfer rate 0.35 Mbit/s";
}

void TestDtdModel::transferRate()
{
    QFETCH(qint64, bits);
    QFETCH(qint64, rate);
    QFETCH(qint64, tracks);
    Controls c;
    c.m.bitDepth_int = bits;
    // The 24-bit row still gives 1.06 with this set to 1, so the rate is derived from bitDepth_int
    // alone.
    c.m.bytes_int = 1; // the byte width plays no part
    c.m.smplRt_int = rate;
    c.m.tracks_int = tracks;
    c.m.CalcTransRt();
    QTEST(c.m.transRt_dbl, "mbits");
    QTEST(c.rate, "label");
}

void TestDtdModel::byteWidth_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("label");
    // Bytes are the bit depth rounded up to whole bytes; the list order is the row order of the
    // bit-depth control.
    const QList<int> bits {2, 4, 6, 8, 10, 12, 16, 20, 24, 32, 40, 48};
    const QList<qint64> bytes {1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6};
    for (int r = 0; r < bits.size(); ++r) {
        const QString label =
            bytes[r] == 1 ? QStringLiteral("(occupies 1 byte)") : QStringLiteral("(occupies %1 bytes)").arg(bytes[r]);
        QTest::addRow("%d bits", bits[r]) << r << bytes[r] << label;
    }
}

void TestDtdModel::byteWidth()
{
    QFETCH(int, row);
    Controls c;
    // For row 8 (24 bits) this is the reset's row and fires no change, but 3 bytes is already the
    // default, so the row still passes.
    c.selectBits(row);
    QTEST(c.m.bytes_int, "bytes");
    QTEST(c.bytes, "label");
}

void TestDtdModel::timeToText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 s") << 0.0 << "0 weeks, 0 days, 0 hours, 0 minutes, 0 seconds";
    // Fractions of a second are dropped, not rounded: 59.99 s shows 59 seconds.
    QTest::newRow("59.99 s") << 59.99 << "0 weeks, 0 days, 0 hours, 0 minutes, 59 seconds";
    QTest::newRow("60 s") << 60.0 << "0 weeks, 0 days, 0 hours, 1 minute, 0 seconds";
    QTest::newRow("86,400 s") << 86400.0 << "0 weeks, 1 day, 0 hours, 0 minutes, 0 seconds";
    // 604800 + 86400 + 3600 + 60 + 1 seconds, one of each unit, checks every singular form.
    QTest::newRow("all ones") << 694861.0 << "1 week, 1 day, 1 hour, 1 minute, 1 second";
    QTest::newRow("1 GB") << 7558.58 << "0 weeks, 0 days, 2 hours, 5 minutes, 58 seconds";
    QTest::newRow("500 GB") << 3779289.49 << "6 weeks, 1 day, 17 hours, 48 minutes, 9 seconds";
}

void TestDtdModel::timeToText()
{
    QFETCH(double, seconds);
    DTDModel m;
    m.recTimTotal_dbl = seconds;
    m.TimeToText();
    QTEST(m.recTimeText_str, "text");
}

void TestDtdModel::summaryTwoHoursTwoTracks()
{
    Controls c;
    // Each step recomputes on its own; after the last, 3 × 44100 × 2 tracks × 7200 s =
    // 1,905,120,000 bytes, "1.90512" GB.
    c.setTracksText(QStringLiteral("2"));
    c.selectTimeUnit(2);
    c.setRecordingTimeText(QStringLiteral("2"));
    QCOMPARE(c.disk, QStringLiteral("1.90512"));
    QCOMPARE(c.spaceRow, 2);
    // The status rounds to three decimals (1.905) and the rate doubles to 2.1168, shown as 2.12.
    QCOMPARE(c.status,
             QStringLiteral("When the recording time is fixed at 2 hours and you are recording 2  tracks at a "
                            "quality of 24bits/44100Hz, you will need 1.905 GB of space on your storage drive.\n"
                            "Your storage disk will need to be capable of transferring at least 2.12")
                 + kNbsp + QStringLiteral("Mbits of data per second."));
}

void TestDtdModel::summaryPhrases_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("tracks");
    QTest::addColumn<QString>("recTime");
    QTest::addColumn<QString>("phrase");
    // Zero takes the singular "minute"; the double space before "track" is part of the status
    // text.
    QTest::newRow("time 0") << false << "1"
                            << "0"
                            << "fixed at 0 minute and you are recording 1  track at";
    QTest::newRow("time 1") << false << "1"
                            << "1"
                            << "fixed at 1 minute and";
    QTest::newRow("time 2") << false << "1"
                            << "2"
                            << "fixed at 2 minutes and";
    // The typed text "01" is repeated as it stands, and a count of 1 written so still takes the
    // plural.
    QTest::newRow("tracks 01") << false << "01"
                               << "1"
                               << "recording 01  tracks at";
    QTest::newRow("tracks 3, space") << true << "3"
                                     << ""
                                     << "record 3  tracks for 0 weeks";
    QTest::newRow("2 h at 96k x16") << false << "16"
                                    << "2"
                                    << "you will need 33.178 GB of space";
}

void TestDtdModel::summaryPhrases()
{
    QFETCH(bool, space);
    QFETCH(QString, tracks);
    QFETCH(QString, recTime);
    Controls c;
    if (space)
        c.fixSpace();
    // Only the 16-track row switches rate row 7 and hours, so its 2 hours give 33,177,600,000
    // bytes, "33.178 GB" in the status.
    if (tracks == QLatin1String("16")) {
        c.selectRate(7);
        c.selectTimeUnit(2);
    }
    c.setTracksText(tracks);
    if (!recTime.isEmpty())
        c.setRecordingTimeText(recTime);
    QFETCH(QString, phrase);
    QVERIFY2(c.status.contains(phrase), qPrintable(c.status));
}

void TestDtdModel::bitDepthWithSpaceFixed()
{
    Controls c;
    c.fixSpace();
    // 100e9 / 132300 = 755,857.9 s with 3 bytes a sample.
    c.setDiskSpaceText(QStringLiteral("100")); // 100 GB, 755,857.9 s at 3 bytes a sample
    const double before = c.m.recTimTotal_dbl;
    c.selectBits(6); // 16 bits: 2 bytes a sample
    // Two bytes instead of three divide the byte rate by 1.5, so the same space lasts 1.5 times as
    // long.
    QCOMPARE(c.m.recTimTotal_dbl, before * 1.5);
    QCOMPARE(c.rate, QStringLiteral("Transfer rate 0.71 Mbit/s"));
}

void TestDtdModel::writeWithoutEchoKeepsNextChange()
{
    Controls c;
    // "01" computes the same disk space and unit as "1": both writes leave their controls as they
    // were and raise no echo to consume the skip-next flag.
    c.setRecordingTimeText(QStringLiteral("01"));
    QCOMPARE(c.disk, QStringLiteral("7.938"));
    QVERIFY(!c.m.reCalc_bln);
    // The user's next change is computed.
    c.setTracksText(QStringLiteral("2"));
    // 2 tracks double the bytes: 15,876,000 bytes, 15.876 MB.
    QCOMPARE(c.disk, QStringLiteral("15.876"));
    QVERIFY(c.status.contains(QStringLiteral("15.876 MB")));
}

void TestDtdModel::zeroTracksWithSpaceFixed_data()
{
    QTest::addColumn<QString>("tracks");
    QTest::addColumn<QString>("disk");
    // A zero, empty or non-numeric track count is handled like zero tracks: the time has no limit.
    QTest::newRow("0") << "0"
                       << "1";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("not a number") << "abc"
                                  << "1";
    // Even with 0 GB the time is infinite while no track is recorded.
    QTest::newRow("0 tracks, 0 GB") << "0"
                                    << "0";
}

void TestDtdModel::zeroTracksWithSpaceFixed()
{
    QFETCH(QString, tracks);
    QFETCH(QString, disk);
    Controls c;
    c.fixSpace();
    c.setDiskSpaceText(disk);
    c.setTracksText(tracks);
    // Infinity is shown as "∞" in the largest unit, weeks (row 4), and the rate falls to 0.
    QVERIFY(std::isinf(c.m.recTimTotal_dbl));
    QCOMPARE(c.rec, QStringLiteral("\u221E"));
    QCOMPARE(c.timeRow, 4);
    QVERIFY2(c.status.contains(QStringLiteral("  tracks for an unlimited time.\n")), qPrintable(c.status));
    QCOMPARE(c.rate, QStringLiteral("Transfer rate 0 Mbit/s"));
    // One track again gives a finite time.
    c.setTracksText(QStringLiteral("1"));
    // With one track 1 GB gives 2.099 hours again, while 0 GB gives a time of "0".
    QCOMPARE(c.rec, disk == QLatin1String("1") ? QStringLiteral("2.099") : QStringLiteral("0"));
}

void TestDtdModel::hugeTrackCountStaysFinite()
{
    Controls c;
    // About 1e23 tracks: the rate and the space must stay finite and the space text shows no
    // exponent, in PB (row 4).
    c.setTracksText(QStringLiteral("99999999999999999999999"));
    QVERIFY(std::isfinite(c.m.transRt_dbl) && c.m.transRt_dbl > 1e12);
    QCOMPARE(c.spaceRow, 4);
    QVERIFY(c.disk.size() > 10 && !c.disk.contains(QLatin1Char('e')));
    c.fixSpace();
    c.setTracksText(QStringLiteral("99999999999999999999999"));
    // So much data a second leaves only "0" as the time of the fixed 1 GB.
    QCOMPARE(c.rec, QStringLiteral("0"));
}

// The disk space is kept as a number: typed with a point or a comma it computes the same, and
// what the field then shows (or how it shows it) is never read back into the computation.
void TestDtdModel::diskSpaceIsANumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "2.5" << 2.5;
    QTest::newRow("comma") << "2,5" << 2.5;
    // Only "2,5" is read; the characters after the second separator do not count.
    QTest::newRow("comma, then a point") << "2,5.7" << 2.5;
    QTest::newRow("trailing comma") << "3," << 3.0;
    QTest::newRow("whole") << "7" << 7.0;
    // Text that is no number at all counts as 0, and so does the computed time.
    QTest::newRow("not a number") << "x" << 0.0;
}

void TestDtdModel::diskSpaceIsANumber()
{
    QFETCH(QString, typed);
    QFETCH(double, value);
    Controls c;
    c.fixSpace();
    c.setDiskSpaceText(typed);
    QCOMPARE(c.m.dskSpcVal_dbl, value);
    QCOMPARE(c.m.recTimTotal_dbl, value * 1e9 / 132300);
    // The field's text changes behind the model's back: the next computation ignores it.
    c.disk = QStringLiteral("999");
    c.selectSpaceUnit(1);
    // The unit change recomputes from the stored 2.5, now in MB: 2.5e6 / 132300 seconds.
    QCOMPARE(c.m.recTimTotal_dbl, value * 1e6 / 132300);
}

QTEST_GUILESS_MAIN(TestDtdModel)
#include "tst_dtdmodel.moc"
