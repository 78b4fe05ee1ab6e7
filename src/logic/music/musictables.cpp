/*
 * Holds the music calculator's constant tables and the lookups over them. Note values and tempo
 * units are found by the selector button's objectName. A tempo-marking row gives its list text,
 * and row 0 stands for a tempo typed in the field instead of a fixed number.
 */
#include "logic/music/musictables.h"

#include "logic/base/catalogue.h"

namespace musiccalc {

const std::array<NoteValue, 9> kNoteValues {{
    {"dw", 0.5, Glob::L_MC_nt_dw},
    {"wh", 1, Glob::L_MC_nt_w},
    {"hf", 2, Glob::L_MC_nt_h},
    {"qt", 4, Glob::L_MC_nt_q},
    {"ei", 8, Glob::L_MC_nt_e},
    {"sn", 16, Glob::L_MC_nt_s},
    {"th", 32, Glob::L_MC_nt_ts},
    {"sf", 64, Glob::L_MC_nt_sf},
    {"hte", 128, Glob::L_MC_nt_hte},
}};

const std::array<TempoUnit, 3> kTempoUnits {{
    {"hft", 0.5, Glob::L_MC_nt_h, "2"},
    {"qtt", 1, Glob::L_MC_nt_q, "4"},
    {"eit", 2, Glob::L_MC_nt_e, "8"},
}};

const std::array<Tuplet, 8> kTuplets {{
    {3, 2, Glob::L_MC_tup_2},
    {2, 3, Glob::L_MC_tup_3},
    {3, 4, Glob::L_MC_tup_4},
    {4, 5, Glob::L_MC_tup_5B},
    {6, 5, Glob::L_MC_tup_5T},
    {4, 6, Glob::L_MC_tup_6},
    {8, 7, Glob::L_MC_tup_7B},
    {6, 7, Glob::L_MC_tup_7T},
}};

// Each row's tempo lies inside its named range, e.g. Andante's 86 within 76 - 100. The first row
// holds kTempoFromField instead of a number.
const std::array<TempoMarking, 13> kTempoMarkings {{
    {"Manual BPM", kTempoFromField},
    {"Larghissimo (< 20)", 18},
    {"Grave (20 - 39)", 30},
    {"Largo (40 - 60)", 50},
    {"Lento (52 - 68)", 60},
    {"Adagio (60 - 80)", 70},
    {"Andante (76 - 100)", 86},
    {"Moderato (88 - 112)", 98},
    {"Allegretto (100 - 128)", 112},
    {"Allegro (112 - 160)", 130},
    {"Vivace (120 - 140)", 140},
    {"Presto (140 - 200)", 180},
    {"Prestissimo (>188)", 208},
}};

QString markingText(int row)
{
    if (row == kManualRow)
        return Glob::L_MC_ManualBPM();
    // A negative or too-large row gives an empty string instead of reading past the table.
    return row >= 0 && row < int(kTempoMarkings.size()) ? QLatin1String(kTempoMarkings[size_t(row)].text) : QString();
}

const NoteValue *noteValue(const QString &button)
{
    // A linear scan is enough for nine entries. The returned pointer stays valid because it points
    // into a static array.
    for (const NoteValue &n : kNoteValues)
        if (button == QLatin1String(n.button))
            return &n;
    return nullptr;
}

const TempoUnit *tempoUnit(const QString &button)
{
    for (const TempoUnit &u : kTempoUnits)
        if (button == QLatin1String(u.button))
            return &u;
    return nullptr;
}

} // namespace musiccalc
