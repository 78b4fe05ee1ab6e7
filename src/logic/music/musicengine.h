#pragma once
// The music calculator's arithmetic and result sentences, free of any widget: the duration of
// a note at a tempo, the duration of a number of measures, and the text of the results label.
// The panel keeps these fields as its own and calls the functions below in one recomputation.
#include "logic/base/catalogue.h"

#include <QString>
#include <QtGlobal>

namespace musiccalc {

struct MusicFields
{
    // The interface language the sentences are written in: 1 English, 2 French.
    qint64 language_int = 1;
    // Inputs.
    qint64 tempo_int = 60; // beats of the tempo unit per minute
    double tempoUnit_dbl = 1; // notes of the tempo unit in one quarter note
    QString tothe_str = Glob::L_MC_nt_q();
    double units_dbl = 4; // notes of the chosen value in a whole note
    QString notename_txt = Glob::L_MC_nt_q();
    bool dotFlag_bln = false;
    double dot_dbl = 1;
    QString dotText_txt;
    bool tupOn_bln = false;
    qint64 tupNum_int = 2;
    qint64 tupDen_int = 3;
    QString tupbin_str = QLatin1Char(' ') + Glob::L_MC_tup_3();
    QString theTempo_str = QStringLiteral("Lento (52 - 68)");
    qint64 meas_int = 1;
    qint64 measNum_int = 4;
    qint64 measDen_int = 4;

    // Note-duration results.
    QString notename_str;
    QString noteDur_str;
    QString millisecs_str;
    QString noteDursec_str;
    QString secs_str;
    QString tup_str;
    // False when no note duration exists (tempo of 0): the duration texts are then empty.
    bool noteDurDefined_bln = true;

    // Piece-duration results.
    qint64 timeUnit_int = 0;
    qint64 temptime_int = 0;
    QString measureatstr_str;
    QString lastsStr_txt;
    // False when no piece duration exists (tempo or denominator of 0): the totals are 0.
    bool pieceDurDefined_bln = true;
};

// The note's duration, name and tuplet phrase, in the language of f.language_int.
void noteDuration(MusicFields &f);
// The total duration of the measures and the tail of the measure phrase; needs noteDuration's
// millisecs_str.
void pieceDuration(MusicFields &f);
// Both steps, in order.
void workItOut(MusicFields &f);

// "i.e. H hour(s), M minute(s), S second(s) and MS millisecond(s)".
QString calcTime(qint64 ms);
// The tempo marking's name: the text before its first " (".
QString tempoName(const QString &marking);
// Completes lastsStr_txt with the measure count and time signature and returns the four-line
// results text. Call once per workItOut.
QString summaryText(MusicFields &f);

} // namespace musiccalc
