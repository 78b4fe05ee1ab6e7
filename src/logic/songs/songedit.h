#pragma once
// What the Songs window edits and shows, without a widget: a part's fields as the texts of its
// table's cells and back, a song played from one of its bars, durations and the disk a
// recording of them takes.
#include "logic/songs/song.h"
#include "logic/storage/storagelimits.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace songs {

// The columns of the parts table; Start and Duration are computed, not typed.
enum class Column { Label, Bars, Meter, Tempo, Pattern, Subdivision, Volume, Start, Duration };
inline constexpr int kColumns = 9;
inline constexpr int kMaxLabel = 40;

// A tempo or any plain decimal: no exponent, no trailing zeros ("120", "92.5").
QString numberText(double value);
// "120", a ramp "60-120", or one tempo per beat "120,121,122".
QString tempoText(const Part &part);
// One character per beat of the bar: X accent, x normal, s soft, . silent.
QString levelsText(const Part &part);
QString cellText(const Part &part, Column column);

// Applies the text typed in a cell of an editable column; the reason when it cannot (the part is
// then unchanged). A new bar count or meter keeps a tempo list and a pattern the right length
// (the last tempo repeated, the pattern's beats kept and the new ones normal).
std::optional<QString> editCell(Part &part, Column column, const QString &text);

// The song from bar `bar` (0-based) of part `part` on: the earlier parts left out and that
// part's earlier bars cut, a ramp going on from the tempo it has there.
Song fromBar(const Song &song, int part, int64_t bar);

// Seconds as the music page writes durations, to the millisecond: "0 h 3 min 12 s 500 ms".
QString durationText(double seconds);

// A name not in `taken`: base, else "base 2", "base 3"...
QString uniqueName(const QString &base, const QStringList &taken);

// The set's (or song's) length recorded with the direct-to-disk page's quality and tracks: the
// audio's size and how WAV files hold it (one file, or how many at its 4 GiB limit).
QString diskUseText(double seconds, const storage::Recording &recording);

} // namespace songs
