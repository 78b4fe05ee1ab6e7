#pragma once
// The common text format of tempo maps (the one klick reads), one part a line:
//     [label:] bars [n/d] tempo[-tempo2 | ,t2,t3...] [pattern] [volume]
// "#" starts a comment; the meter is 4/4 on a line that omits it; "tempo-tempo2" is a ramp over
// the line; a comma list gives one tempo per beat (bars * n values); the pattern has one
// character per beat of the bar, "X" accented, "x" normal, "." silent (default: the first beat
// accented); the volume is 0 to 1 (default 1). Tempos count quarter notes per minute.
//
// What the format cannot carry (subdivisions, soft beats, a song counted in another note value
// is converted) is said in a comment at the top of an export.
#include "logic/songs/song.h"

#include <QString>

#include <optional>

namespace songs {

struct MapError
{
    int line = 0; // 1-based
    int column = 0; // 1-based, where the faulty field starts
    QString message; // what was expected, in English (as the command line speaks)
    QString text() const; // "line L, column C: message"
};

struct ParsedMap
{
    Song song;
    std::optional<MapError> error; // the first error; the song is then empty
};

ParsedMap parseTempoMap(const QString &text);

// The song in the text format, one line per part, ending in a line feed.
QString tempoMapText(const Song &song);

// A table of the map's parts: part, label, start_s, beats, duration_s (seconds with 6 decimals),
// then a "total" row; tab-separated, or comma-separated (RFC 4180 quoting of labels) with csv.
QString mapInfoTable(const Song &song, bool csv = false);

} // namespace songs
