// The reset to the defaults of the current mode. The result texts are written as they read for
// those defaults, without running the computations.
#include "logic/disk/dtdmodel.h"

#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"

void DTDModel::resetVars()
{
    // The panel echoes each control write below into its handler. While this flag is raised those
    // handlers return at once, so the half-reset values are never recomputed. It must be lowered
    // at the end, or later user edits would be ignored.
    noChange_bln = true;
    DTDControls *c = controls_;

    // Each control write is skipped when no controls are attached, but the model fields are still
    // set.
    if (c)
        c->selectBits(dtd::kDefaultBitsRow);
    bitDepth_int = 24;
    bytes_int = 3;
    if (c)
        c->setBytesText(QLatin1Char('(') + Glob::L_DTD_occ() + QStringLiteral(" 3 ") + Glob::L_DTD_byte()
                        + QStringLiteral("s)"));

    if (c)
        c->selectRate(dtd::kDefaultRateRow);
    smplRt_int = 44100;
    smplRt_str = QStringLiteral("44100");

    if (c)
        c->setTracksText(QStringLiteral("1"));
    tracks_int = 1;
    // 44100 samples per second × 24 bits = 1,058,400 bit/s, shown as 1.06 Mbit/s.
    transRt_dbl = 1.06;
    if (c)
        c->setTransRateText(Glob::L_DTD_TrRtxt());

    const QString quality = QStringLiteral("24bits/44100Hz");
    const QString rate =
        Glob::L_DTD_tr_txt() + core::shownDecimal(QStringLiteral("1.06")) + QChar(0x00A0) + Glob::L_DTD_trUnits_txt();
    QString status;
    // Time mode fixes one minute and the space follows: 60 s × 3 bytes × 44100 Hz × 1 track =
    // 7,938,000 bytes, which is 7.938 MB.
    if (!spaceFixed()) {
        dskSpc_str = QStringLiteral("7.938");
        spaceUnit_str = Glob::L_DTD_MB();
        if (c)
            c->selectSpaceUnit(1);
        spaceUnit_dbl = 1e6;
        if (c)
            c->setDiskSpaceText(core::shownDecimal(dskSpc_str));
        dskSpcVal_dbl = 7.938;
        dskSpc_dbl = 7938000;

        if (c)
            c->setRecordingTimeText(QStringLiteral("1"));
        recTim_int = 1;
        recTim_str = QStringLiteral("1");
        recTimTotal_dbl = 60;
        if (c)
            c->selectTimeUnit(1);
        timeUnit_str = Glob::L_Gen_minute();
        timeUnitMultiple_int = 60;

        status = Glob::L_DTD_RTFixed_txt() + QStringLiteral("1 ") + timeUnit_str + Glob::L_DTD_ReNbTrx_txt()
                 + QStringLiteral("1 ") + Glob::L_DTD_Trks() + Glob::L_DTD_RecQual_txt() + quality
                 + Glob::L_DTD_needs_txt() + core::shownDecimal(QStringLiteral("7.938 ")) + spaceUnit_str
                 + Glob::L_DTD_space_txt();
    } else {
        // Space mode fixes 1 GB and the time follows: 1e9 / 132,300 bytes per second ≈ 7,558.58 s.
        // The status spells that as 2 hours, 5 minutes, 58 seconds, and the field shows 2.099
        // hours.
        dskSpc_str = QStringLiteral("1");
        spaceUnit_str = Glob::L_DTD_GB();
        if (c)
            c->selectSpaceUnit(2);
        spaceUnit_dbl = 1e9;
        if (c)
            c->setDiskSpaceText(QStringLiteral("1"));
        dskSpcVal_dbl = 1;
        dskSpc_dbl = 1e9;

        if (c)
            c->setRecordingTimeText(core::shownDecimal(QStringLiteral("2.099")));
        recTim_int = 2;
        recTim_str = QStringLiteral("2.099");
        // Not the 7,558.58 s that 1 GB holds: the next computation sets the real total.
        recTimTotal_dbl = 60;
        if (c)
            c->selectTimeUnit(2);
        timeUnitMultiple_int = 3600;

        const QString sep = QStringLiteral("s, ");
        // French keeps the singular for 0 ("0 semaine, 0 jour"), as the computed text does.
        const QString zeroSep = Glob::interfaceLanguage() == 2 ? QStringLiteral(", ") : sep;
        status = Glob::L_DTD_SSFixed_txt() + QStringLiteral("1 ") + Glob::L_DTD_GB() + QLatin1Char(',')
                 + Glob::L_DTD_RecQual_txt() + quality + Glob::L_DTD_TrkCnt() + QStringLiteral("1 ")
                 + Glob::L_DTD_Trks() + Glob::L_DTD_for() + QStringLiteral("0 ") + Glob::L_Gen_week() + zeroSep
                 + QStringLiteral("0 ") + Glob::L_Gen_day() + zeroSep + QStringLiteral("2 ") + Glob::L_Gen_hour() + sep
                 + QStringLiteral("5 ") + Glob::L_Gen_minute() + sep + QStringLiteral("58 ") + Glob::L_Gen_second()
                 + QStringLiteral("s.");
    }
    // Same layout as Summary builds: the mode's sentences, a line break, then the transfer rate.
    if (c)
        c->setStatusText(status + QLatin1Char('\n') + rate);
    noChange_bln = false;
}
