#include "logic/disk/dtdmodel.h"

#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"

#include <cmath>
#include <limits>

namespace dtd {

QString spaceUnitText(int row)
{
    switch (row) {
    case 0:
        return Glob::L_DTD_KB();
    case 1:
        return Glob::L_DTD_MB();
    case 2:
        return Glob::L_DTD_GB();
    case 3:
        return Glob::L_DTD_TB();
    case 4:
        return Glob::L_DTD_PB();
    default:
        return QString();
    }
}

QString timeUnitWord(int row)
{
    switch (row) {
    case 0:
        return Glob::L_Gen_second();
    case 1:
        return Glob::L_Gen_minute();
    case 2:
        return Glob::L_Gen_hour();
    case 3:
        return Glob::L_Gen_day();
    case 4:
        return Glob::L_Gen_week();
    default:
        return QString();
    }
}

qint64 bytesPerSample(qint64 bitDepth) { return (bitDepth + 7) / 8; }

double product(qint64 a, qint64 b, qint64 c)
{
    qint64 ab = 0;
    qint64 abc = 0;
    if (!__builtin_mul_overflow(a, b, &ab) && !__builtin_mul_overflow(ab, c, &abc))
        return double(abc);
    return double(a) * double(b) * double(c);
}

} // namespace dtd

namespace {
template <typename Array> bool validRow(const Array &a, int row) { return row >= 0 && row < int(a.size()); }
} // namespace

void DTDModel::CalcDiskSpace()
{
    if (noChange_bln)
        return;
    dskSpc_dbl = dtd::product(bytes_int, smplRt_int, tracks_int) * recTimTotal_dbl;
    int row = 0;
    for (int r = 4; r > 0; --r) {
        if (dskSpc_dbl >= dtd::kSpaceUnitBytes[r]) {
            row = r;
            break;
        }
    }
    spaceUnit_dbl = dtd::kSpaceUnitBytes[row];
    dskSpcVal_dbl = dskSpc_dbl / spaceUnit_dbl;
    // The two writes echo into DiskSpace_TextChange and SpaceUnits_Change, which record the new
    // text and unit and, seeing reCalc_bln, do not compute again. A write that changes nothing
    // raises no echo, so the flag is lowered here too: it must not eat the user's next change.
    reCalc_bln = true;
    if (controls_)
        controls_->setDiskSpaceText(core::shownNumber(dskSpcVal_dbl));
    reCalc_bln = true;
    if (controls_)
        controls_->selectSpaceUnit(row);
    reCalc_bln = false;
    Summary();
}

void DTDModel::CalcRecTime()
{
    if (noChange_bln)
        return;
    // The disk space as a number (recorded by DiskSpace_TextChange or by a reset), never read back
    // from the field's text, which shows the interface language's decimal separator.
    dskSpc_dbl = dskSpcVal_dbl * spaceUnit_dbl;
    const double bytesPerSecond = dtd::product(bytes_int, smplRt_int, tracks_int);
    // Zero tracks take no space: any disk space holds them for ever. Kept as +infinity, never
    // divided (0/0 would be NaN) and never converted to an integer.
    recTimTotal_dbl = bytesPerSecond == 0 ? std::numeric_limits<double>::infinity() : dskSpc_dbl / bytesPerSecond;
    int row = 0;
    for (int r = 4; r > 0; --r) {
        if (recTimTotal_dbl > double(dtd::kTimeUnitSeconds[r] - 1)) {
            row = r;
            break;
        }
    }
    timeUnitMultiple_int = dtd::kTimeUnitSeconds[row];
    timeUnit_str = dtd::timeUnitWord(row);
    noChange_bln = true;
    if (controls_)
        controls_->selectTimeUnit(row);
    noChange_bln = false;

    QString text;
    if (std::isfinite(recTimTotal_dbl))
        text = core::shownNumber(std::floor(recTimTotal_dbl / double(timeUnitMultiple_int) * 1000) / 1000);
    else
        text = QStringLiteral("\u221E"); // infinity sign
    noChange_bln = true;
    if (controls_)
        controls_->setRecordingTimeText(text);
    noChange_bln = false;
    TimeToText();
    Summary();
}

void DTDModel::CalcTransRt()
{
    // The disk writes the bytes each sample occupies, not its nominal bits: 10-bit audio stored
    // in 2 bytes moves 16 bits a sample.
    const double r = dtd::product(8 * dtd::bytesPerSample(bitDepth_int), smplRt_int, tracks_int) / 1e6;
    transRt_dbl = std::round(r * 100) / 100;
    if (controls_)
        controls_->setTransRateText(transRateText());
}

void DTDModel::commonTail()
{
    if (reCalc_bln) {
        reCalc_bln = false;
        return;
    }
    if (spaceFixed())
        CalcRecTime();
    else
        CalcDiskSpace();
}

void DTDModel::Rates_Change(int row)
{
    if (noChange_bln || !validRow(dtd::kSampleRates, row))
        return;
    smplRt_int = dtd::kSampleRates[row];
    smplRt_str = core::intText(smplRt_int);
    CalcTransRt();
    commonTail();
}

void DTDModel::Bits_Change(int row)
{
    if (noChange_bln || !validRow(dtd::kBitDepths, row))
        return;
    bitDepth_int = dtd::kBitDepths[row];
    bytes_int = dtd::bytesPerSample(bitDepth_int);
    if (controls_)
        controls_->setBytesText(bytesText());
    CalcTransRt();
    commonTail();
}

void DTDModel::NumberOfTracks_TextChange(const QString &text)
{
    if (noChange_bln)
        return;
    tracks_int = core::textToInt(text);
    CalcTransRt();
    commonTail();
}

void DTDModel::RecordingTime_TextChange(const QString &text)
{
    if (noChange_bln)
        return;
    recTim_str = text;
    recTim_int = core::textToInt(text);
    recTimTotal_dbl = double(recTim_int) * double(timeUnitMultiple_int);
    commonTail();
}

void DTDModel::TimeUnits_Change(int row)
{
    if (noChange_bln || !validRow(dtd::kTimeUnitSeconds, row))
        return;
    timeUnitMultiple_int = dtd::kTimeUnitSeconds[row];
    timeUnit_str = dtd::timeUnitWord(row);
    recTimTotal_dbl = double(recTim_int) * double(timeUnitMultiple_int);
    commonTail();
}

void DTDModel::SpaceUnits_Change(int row)
{
    if (noChange_bln || !validRow(dtd::kSpaceUnitBytes, row))
        return;
    spaceUnit_str = dtd::spaceUnitText(row);
    spaceUnit_dbl = dtd::kSpaceUnitBytes[row];
    commonTail();
}

void DTDModel::DiskSpace_TextChange(const QString &text)
{
    if (noChange_bln)
        return;
    dskSpc_str = text;
    // Typed with a point or a comma: "2,5" and "2.5" are both two and a half.
    dskSpcVal_dbl = core::typedToDouble(text);
    dskSpc_dbl = dskSpcVal_dbl * spaceUnit_dbl;
    commonTail();
}
