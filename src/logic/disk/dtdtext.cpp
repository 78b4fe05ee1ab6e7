// The direct-to-disk calculator's result texts: the duration breakdown, the summary sentences
// and the two small labels.
#include "logic/disk/dtdmodel.h"

#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"

#include <cmath>

namespace {

// The page's texts are in the interface language; French keeps the singular for 0 and 1.
bool frenchTexts() { return Glob::interfaceLanguage() == 2; }
bool plural(qint64 count) { return frenchTexts() ? count > 1 : count != 1; }

// "3 hours", "1 day", "0 weeks" ("0 semaine" in French).
QString part(qint64 count, const QString &word)
{
    return core::intText(count) + QLatin1Char(' ') + word + (plural(count) ? QStringLiteral("s") : QString());
}

// How the breakdown reads when the recording time has no end (no track records any data).
QString unlimitedTimeText()
{
    return Glob::L_DTD_unlimited(Glob::interfaceLanguage() == 2 ? QStringLiteral("fr") : QStringLiteral("en"));
}

} // namespace

QString DTDModel::bytesText() const
{
    return QLatin1Char('(') + Glob::L_DTD_occ() + QLatin1Char(' ') + core::intText(bytes_int) + QLatin1Char(' ')
           + Glob::L_DTD_byte() + (bytes_int == 1 ? QString() : QStringLiteral("s")) + QLatin1Char(')');
}

QString DTDModel::transRateText() const
{
    // The figure is megabits per second, and the label says so.
    return Glob::L_DTD_TransRate() + QLatin1Char(' ') + core::shownNumber(transRt_dbl) + QStringLiteral(" Mbit/s");
}

void DTDModel::TimeToText()
{
    double c = recTimTotal_dbl;
    if (!std::isfinite(c)) {
        recTimeWeeks_str.clear();
        recTimeDays_str.clear();
        recTimeHours_str.clear();
        recTimeMins_str.clear();
        recTimeSecs_str.clear();
        recTimeText_str = unlimitedTimeText();
        return;
    }
    const double w = std::floor(c / 604800);
    c -= w * 604800;
    const double d = std::floor(c / 86400);
    c -= d * 86400;
    const double h = std::floor(c / 3600);
    c -= h * 3600;
    const double m = std::floor(c / 60);
    const double s = std::floor(c - m * 60);
    // Weeks stay far inside the 64-bit range for any disk space the field can hold.
    recTimeWeeks_str = part(qint64(w), Glob::L_Gen_week());
    recTimeDays_str = part(qint64(d), Glob::L_Gen_day());
    recTimeHours_str = part(qint64(h), Glob::L_Gen_hour());
    recTimeMins_str = part(qint64(m), Glob::L_Gen_minute());
    recTimeSecs_str = part(qint64(s), Glob::L_Gen_second());
    const QString sep = QStringLiteral(", ");
    recTimeText_str = recTimeWeeks_str + sep + recTimeDays_str + sep + recTimeHours_str + sep + recTimeMins_str + sep
                      + recTimeSecs_str;
}

void DTDModel::Summary()
{
    const QString timePlural = recTim_int > 1 ? QStringLiteral("s") : QString();
    const QString spaceText = core::shownNumber(std::round(dskSpcVal_dbl * 1000) / 1000);
    TimeToText();
    const QString tracksText = controls_ ? controls_->tracksText() : QString();
    const QString tracksPlural =
        tracksText == QLatin1String("1") || (frenchTexts() && tracks_int == 0) ? QString() : QStringLiteral("s");
    const QString rateText = core::shownNumber(transRt_dbl);
    const QString trackPhrase = tracksText + QLatin1Char(' ') + Glob::L_DTD_Trks() + tracksPlural;
    const QString quality = Glob::L_DTD_RecQual_txt() + core::intText(bitDepth_int) + Glob::L_DTD_bits()
                            + QLatin1Char('/') + smplRt_str + QStringLiteral("Hz");

    QString first;
    QString second;
    if (!spaceFixed()) {
        first = Glob::L_DTD_RTFixed_txt() + core::shownDecimal(recTim_str) + QLatin1Char(' ') + timeUnit_str
                + timePlural + Glob::L_DTD_ReNbTrx_txt() + trackPhrase + quality;
        second = Glob::L_DTD_needs_txt() + spaceText + QLatin1Char(' ') + spaceUnit_str + Glob::L_DTD_space_txt();
    } else {
        first = Glob::L_DTD_SSFixed_txt() + core::shownDecimal(dskSpc_str) + QLatin1Char(' ') + spaceUnit_str
                + QLatin1Char(',') + quality;
        second = Glob::L_DTD_TrkCnt() + trackPhrase + Glob::L_DTD_for() + recTimeText_str + QLatin1Char('.');
    }
    const QString third = Glob::L_DTD_tr_txt() + rateText + QChar(0x00A0) + Glob::L_DTD_trUnits_txt();
    if (controls_)
        controls_->setStatusText(first + second + QLatin1Char('\n') + third);
}
