/*
 * Computes a note's length and a run of measures' length from the calculator's fields and writes
 * the result sentences back into them. noteDuration fills the note texts and millisecs_str, and
 * pieceDuration then reads that unit text. summaryText prepends the measure count to lastsStr_txt
 * and joins everything into four lines. A tempo of 0, or a denominator of 0, sets the matching
 * *Defined flag to false and makes the sentences use the undefined texts instead of numbers.
 */
#include "logic/music/musicengine.h"

#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"

#include <cmath>

namespace musiccalc {
namespace {

// Only the value 2 selects French; every other value writes English.
bool french(const MusicFields &f) { return f.language_int == 2; }

// Double to 64-bit integer, rounding toward zero. Only finite values in range reach here.
qint64 truncate(double v) { return static_cast<qint64>(v); }

// The catalogue's texts in the interface language the calculator runs in (language_int), so
// that the sentences never mix two languages.
QString lang(const MusicFields &f) { return french(f) ? QStringLiteral("fr") : QStringLiteral("en"); }

// What the results say when a duration cannot be computed (a tempo or a time-signature
// denominator of 0).
QString noteUndefined(const MusicFields &f) { return Glob::L_MC_noteUndef(lang(f)); }

QString measuresUndefined(const MusicFields &f, bool singular)
{
    return singular ? Glob::L_MC_measUndef1(lang(f)) : Glob::L_MC_measUndefN(lang(f));
}

QString breakdownUndefined(const MusicFields &f, bool tempoIsZero)
{
    return tempoIsZero ? Glob::L_MC_noTempo(lang(f)) : Glob::L_MC_noDenom(lang(f));
}

} // namespace

void noteDuration(MusicFields &f)
{
    // French puts the dot text after the note name, and English puts it before.
    f.notename_str = french(f) ? f.notename_txt + f.dotText_txt : f.dotText_txt + f.notename_txt;

    if (f.tupOn_bln) {
        const QString d = core::intText(f.tupDen_int);
        const QString n = core::intText(f.tupNum_int);
        f.tup_str = Glob::L_MC_tupWhen(lang(f)).arg(d, n, f.tupbin_str);
    } else {
        f.tup_str.clear();
    }

    // This is set before the tempo check, so pieceDuration has its unit text even when no note
    // duration exists.
    f.millisecs_str = Glob::L_MC_millisecs(lang(f));

    // A tempo of 0 (an empty tempo field) has no note duration: the quotient would not be finite.
    f.noteDurDefined_bln = f.tempo_int > 0;
    if (!f.noteDurDefined_bln) {
        f.noteDur_str.clear();
        f.noteDursec_str.clear();
        f.secs_str.clear();
        return;
    }

    // Hundredths of a millisecond: 24,000,000 of them are a whole note at one quarter per minute.
    const qint64 base = truncate(24000000.0 / (double(f.tempo_int) * f.units_dbl) * f.dot_dbl);
    qint64 ms = truncate(double(base) * f.tempoUnit_dbl / 100.0);
    if (f.tupOn_bln)
        ms = truncate(double(ms * f.tupNum_int) / double(f.tupDen_int));

    f.noteDur_str = core::intText(ms);
    const double secs = double(ms) / 1000.0;
    f.noteDursec_str = core::shownNumber(secs, lang(f));
    // French keeps the singular below two ("0,5 seconde", "1,5 seconde").
    const bool singular = french(f) ? secs < 2.0 : secs == 1.0;
    f.secs_str = singular ? Glob::L_MC_second1(lang(f)) : Glob::L_MC_secondN(lang(f));
}

void pieceDuration(MusicFields &f)
{
    const bool singular = f.meas_int == 1;
    f.measureatstr_str = singular ? Glob::L_MC_measIn1(lang(f)) : Glob::L_MC_measInN(lang(f));

    const qint64 divisor = f.tempo_int * f.measDen_int * 100;
    // The divisor is computed before this check but is used only after it passes.
    f.pieceDurDefined_bln = f.tempo_int > 0 && f.measDen_int > 0;
    if (!f.pieceDurDefined_bln) {
        f.timeUnit_int = 0;
        f.temptime_int = 0;
        f.lastsStr_txt = measuresUndefined(f, singular);
        return;
    }

    const qint64 numerator = f.measNum_int * 24000000 * f.meas_int;
    // This is the total in milliseconds. One bar of 4/4 at 60 with tempoUnit 1 gives 4*24000000 /
    // (60*4*100) = 4000.
    f.timeUnit_int = qint64(std::floor(double(numerator) * f.tempoUnit_dbl / double(divisor)));

    QString unit;
    if (f.timeUnit_int < 1000) {
        f.temptime_int = f.timeUnit_int;
        unit = f.millisecs_str;
    } else {
        // From 1000 ms on the total is shown in whole seconds, truncated, so 4999 ms reads 4.
        f.temptime_int = truncate(double(f.timeUnit_int) / 1000.0);
        // " milliseconds" without "milli": always plural.
        unit = QLatin1Char(' ') + f.millisecs_str.mid(6);
    }

    const QString verb = singular ? Glob::L_MC_timeLasts1(lang(f)) : Glob::L_MC_timeLastsN(lang(f));
    f.lastsStr_txt = verb + core::intText(f.temptime_int) + unit;
}

void workItOut(MusicFields &f)
{
    // The order matters: pieceDuration reads the millisecs_str that noteDuration writes.
    noteDuration(f);
    pieceDuration(f);
}

QString calcTime(qint64 ms)
{
    // Each unit is split off by truncation. For example, 3723456 ms gives s 3723, m 62 and h 1,
    // which reads as 1 h, 2 min, 3 s and 456 ms.
    const qint64 s = truncate(double(ms) / 1000.0);
    const qint64 m = truncate(double(s) / 60.0);
    const qint64 h = truncate(double(m) / 60.0);
    const QLatin1Char sp(' ');
    return Glob::L_Gen_ie() + sp + core::intText(h) + sp + Glob::L_Gen_hour() + QStringLiteral("(s), ")
           + core::intText(m - 60 * h) + sp + Glob::L_Gen_minute() + QStringLiteral("(s), ") + core::intText(s - 60 * m)
           + sp + Glob::L_Gen_second() + QStringLiteral("(s) ") + Glob::L_Gen_and() + sp + core::intText(ms - 1000 * s)
           + sp + Glob::L_Gen_millisecond() + QStringLiteral("(s)");
}

QString tempoName(const QString &marking)
{
    const qsizetype cut = marking.indexOf(QStringLiteral(" ("));
    // "Lento (52 - 68)" gives "Lento". A marking without " (" is returned whole.
    return cut < 0 ? marking : marking.left(cut);
}

QString summaryText(MusicFields &f)
{
    const QLatin1Char sp(' ');
    // The "s" turns the tempo unit's name into a plural.
    const QString tempoSentence = Glob::L_MC_AtTempoOf() + sp + core::intText(f.tempo_int) + QStringLiteral(" BPM (")
                                  + tempoName(f.theTempo_str) + QStringLiteral(") ") + f.tothe_str
                                  + QStringLiteral("s ") + Glob::L_MC_toThe() + sp + Glob::L_Gen_minute()
                                  + QStringLiteral(", ");

    QString noteSentence = Glob::L_Gen_theF() + sp + f.notename_str + QStringLiteral(", ");
    if (f.noteDurDefined_bln)
        noteSentence += Glob::L_MC_lasts() + sp + f.noteDur_str + f.millisecs_str + QStringLiteral(" (")
                        + Glob::L_Gen_or() + sp + f.noteDursec_str + f.secs_str + QLatin1Char(')');
    else
        noteSentence += noteUndefined(f);

    // This prepends to the text pieceDuration left. A second call without a new workItOut would
    // repeat the prefix.
    f.lastsStr_txt = core::intText(f.meas_int) + sp + f.measureatstr_str + sp + core::intText(f.measNum_int)
                     + QLatin1Char('/') + core::intText(f.measDen_int) + sp + f.lastsStr_txt;

    // When the piece duration is undefined, a tempo of 0 or less takes the no-tempo text;
    // otherwise the cause is the denominator of 0.
    const QString breakdown = f.pieceDurDefined_bln ? calcTime(f.timeUnit_int) : breakdownUndefined(f, f.tempo_int <= 0);

    const QLatin1Char nl('\n');
    return tempoSentence + sp + noteSentence + f.tup_str + nl + nl + f.lastsStr_txt + nl + breakdown;
}

} // namespace musiccalc
