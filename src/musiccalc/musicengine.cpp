/*
 * Turns the calculator's fields into a note duration, a piece duration and a summary text, in
 * English or French. workItOut runs noteDuration before pieceDuration, and that order matters:
 * pieceDuration builds its unit word from the millisecs_str that noteDuration sets. Both functions
 * write their results and a defined flag back into the shared MusicFields. summaryText then reads
 * those results and falls back to the undefined-duration phrases when a flag is false. It also
 * rebuilds lastsStr_txt in place from what pieceDuration left there, so it expects a fresh
 * pieceDuration before each call.
 */
#include "musicengine.h"

#include "core/glob.h"
#include "core/numtext.h"

#include <cmath>

namespace musiccalc {
namespace {

// Language code 2 selects French for most phrases here; the tuplet phrase instead tests for code
// 1.
bool french() { return Glob::language_int == 2; }

// Double to 64-bit integer, rounding toward zero. Only finite values in range reach here.
qint64 truncate(double v) { return static_cast<qint64>(v); }

// What the results say when a duration cannot be computed (a tempo or a time-signature
// denominator of 0): fixed phrases in the two languages, like the unit words.
QString noteUndefined()
{
    return french() ? QStringLiteral("n'a pas de durée définie à ce tempo")
                    : QStringLiteral("has no defined duration at this tempo");
}

QString measuresUndefined(bool singular)
{
    if (french())
        return singular ? QStringLiteral("n'a pas de durée définie") : QStringLiteral("n'ont pas de durée définie");
    return singular ? QStringLiteral("time has no defined duration") : QStringLiteral("time have no defined duration");
}

// Tempo is tested first, so when both the tempo and the denominator are 0 the tempo message is the
// one given.
QString breakdownUndefined(bool tempoIsZero)
{
    if (tempoIsZero)
        return french() ? QStringLiteral("Aucune durée ne peut être donnée : le tempo doit être d'au moins 1 BPM.")
                        : QStringLiteral("No duration can be given: the tempo must be at least 1 BPM.");
    return french() ? QStringLiteral("Aucune durée ne peut être donnée : le dénominateur de la mesure doit être d'au moins 1.")
                    : QStringLiteral("No duration can be given: the time-signature denominator must be at least 1.");
}

} // namespace

void noteDuration(MusicFields &f)
{
    // French puts the dot text after the note name; English puts it before.
    f.notename_str = french() ? f.notename_txt + f.dotText_txt : f.dotText_txt + f.notename_txt;

    if (f.tupOn_bln) {
        const QString d = core::intText(f.tupDen_int);
        const QString n = core::intText(f.tupNum_int);
        // Only code 1 gets the English phrase. Every other code gets the French one, which also
        // places tupbin_str earlier in the sentence.
        if (Glob::language_int == 1)
            f.tup_str = QStringLiteral(" \u2026 when in a ") + d + QStringLiteral(" in the time of ") + n
                        + f.tupbin_str + QLatin1Char(' ');
        else
            f.tup_str = QStringLiteral("\u2026 dans un") + f.tupbin_str + QStringLiteral(" de ") + d
                        + QStringLiteral(" notes dans le temps de ") + n + QLatin1Char(' ');
    } else {
        // Cleared so that a tuplet phrase from an earlier run does not linger in the summary.
        f.tup_str.clear();
    }

    // Set before the tempo check because pieceDuration and summaryText read it even when the tempo
    // is 0.
    f.millisecs_str = french() ? QStringLiteral(" millisecondes") : QStringLiteral(" milliseconds");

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
    // A tuplet scales by num/den: 3 in the time of 2 (den 3, num 2) turns 6,000 ms into 4,000.
    if (f.tupOn_bln)
        ms = truncate(double(ms * f.tupNum_int) / double(f.tupDen_int));

    f.noteDur_str = core::intText(ms);
    const double secs = double(ms) / 1000.0;
    f.noteDursec_str = core::numberText(secs);
    // Singular only at exactly one second, that is, 1000 ms.
    if (french())
        f.secs_str = secs == 1.0 ? QStringLiteral(" seconde") : QStringLiteral(" secondes");
    else
        f.secs_str = secs == 1.0 ? QStringLiteral(" second") : QStringLiteral(" seconds");
}

void pieceDuration(MusicFields &f)
{
    const bool singular = f.meas_int == 1;
    if (french())
        f.measureatstr_str = singular ? QStringLiteral("mesure en") : QStringLiteral("mesures en");
    else
        f.measureatstr_str = singular ? QStringLiteral("measure in") : QStringLiteral("measures in");

    // Computed ahead of the check but used only once both the tempo and the denominator are
    // positive.
    const qint64 divisor = f.tempo_int * f.measDen_int * 100;
    f.pieceDurDefined_bln = f.tempo_int > 0 && f.measDen_int > 0;
    if (!f.pieceDurDefined_bln) {
        f.timeUnit_int = 0;
        f.temptime_int = 0;
        f.lastsStr_txt = measuresUndefined(singular);
        return;
    }

    // Example: 10 measures of 4/4 at tempo 120 with tempoUnit 1 give 4 × 24,000,000 × 10 =
    // 960,000,000; divided by 120 × 4 × 100 = 48,000, that is 20,000 ms.
    const qint64 numerator = f.measNum_int * 24000000 * f.meas_int;
    f.timeUnit_int = qint64(std::floor(double(numerator) * f.tempoUnit_dbl / double(divisor)));

    QString unit;
    // Under one second the count stays in milliseconds. Otherwise it is truncated to whole
    // seconds, so 20,000 ms reads as 20 and 1,999 ms as 1.
    if (f.timeUnit_int < 1000) {
        f.temptime_int = f.timeUnit_int;
        unit = f.millisecs_str;
    } else {
        f.temptime_int = truncate(double(f.timeUnit_int) / 1000.0);
        // " milliseconds" without "milli": always plural.
        unit = QLatin1Char(' ') + f.millisecs_str.mid(6);
    }

    QString verb;
    if (french())
        verb = singular ? QStringLiteral("dure ") : QStringLiteral("durent ");
    else
        verb = singular ? QStringLiteral("time lasts ") : QStringLiteral("time last ");
    f.lastsStr_txt = verb + core::intText(f.temptime_int) + unit;
}

void workItOut(MusicFields &f)
{
    noteDuration(f);
    pieceDuration(f);
}

// Splits a millisecond count by truncated division, so 3,725,042 ms gives 1 hour, 2 minutes, 5
// seconds and 42 milliseconds. Hours are not wrapped at 24.
QString calcTime(qint64 ms)
{
    const qint64 s = truncate(double(ms) / 1000.0);
    const qint64 m = truncate(double(s) / 60.0);
    const qint64 h = truncate(double(m) / 60.0);
    const QLatin1Char sp(' ');
    return Glob::L_Gen_ie() + sp + core::intText(h) + sp + Glob::L_Gen_hour() + QStringLiteral("(s), ")
           + core::intText(m - 60 * h) + sp + Glob::L_Gen_minute() + QStringLiteral("(s), ")
           + core::intText(s - 60 * m) + sp + Glob::L_Gen_second() + QStringLiteral("(s) ") + Glob::L_Gen_and()
           + sp + core::intText(ms - 1000 * s) + sp + Glob::L_Gen_millisecond() + QStringLiteral("(s)");
}

// Keeps the text before the first " (", so "Allegro (120-168)" gives "Allegro". A marking without
// " (" is returned whole.
QString tempoName(const QString &marking)
{
    const qsizetype cut = marking.indexOf(QStringLiteral(" ("));
    return cut < 0 ? marking : marking.left(cut);
}

QString summaryText(MusicFields &f)
{
    const QLatin1Char sp(' ');
    const QString tempoSentence = Glob::L_MC_AtTempoOf() + sp + core::intText(f.tempo_int) + QStringLiteral(" BPM (")
                                  + tempoName(f.theTempo_str) + QStringLiteral(") ") + f.tothe_str
                                  + QStringLiteral("s ") + Glob::L_MC_toThe() + sp + Glob::L_Gen_minute()
                                  + QStringLiteral(", ");

    QString noteSentence = Glob::L_Gen_theF() + sp + f.notename_str + QStringLiteral(", ");
    if (f.noteDurDefined_bln)
        noteSentence += Glob::L_MC_lasts() + sp + f.noteDur_str + f.millisecs_str + QStringLiteral(" (")
                        + Glob::L_Gen_or() + sp + f.noteDursec_str + f.secs_str + QLatin1Char(')');
    else
        noteSentence += noteUndefined();

    // Puts the count and the time signature before the verb phrase, e.g. "1 measure in 4/4 time
    // lasts 2 seconds" or "10 measures in 4/4 time last 20 seconds".
    f.lastsStr_txt = core::intText(f.meas_int) + sp + f.measureatstr_str + sp + core::intText(f.measNum_int)
                     + QLatin1Char('/') + core::intText(f.measDen_int) + sp + f.lastsStr_txt;

    // The undefined message names the tempo when it is 0 or less, and the denominator otherwise.
    const QString breakdown = f.pieceDurDefined_bln ? calcTime(f.timeUnit_int)
                                                     : breakdownUndefined(f.tempo_int <= 0);

    const QLatin1Char nl('\n');
    return tempoSentence + sp + noteSentence + f.tup_str + nl + nl + f.lastsStr_txt + nl + breakdown;
}

} // namespace musiccalc
