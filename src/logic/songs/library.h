#pragma once
// The library of songs and set lists: one JSON file in the user's data folder.
//
// It is written on every change through a temporary file renamed over the old one, so a crash
// leaves the old file or the new one, never half of either. A damaged file (not JSON, or a field
// that does not fit) is reported with its line and field, copied aside as it is
// ("library.json.damaged-<date>"), and the library starts empty; nothing writes over the file
// until the user changes the library. The format:
//     {"version": 1,
//      "songs": [{"name": "Late train", "unit": 4,
//                 "parts": [{"label": "intro", "bars": 4, "meter": "4/4", "tempo": 120,
//                            "tempoEnd": 60, "beatTempos": [...], "levels": "Xxs.",
//                            "subdivision": 1, "volume": 1}]}],
//      "setLists": [{"name": "Friday", "entries": [{"song": "Late train", "pause": 5},
//                                                  {"song": "Blue", "pause": "key"}]}]}
// "tempoEnd", "beatTempos", "levels", "subdivision", "volume" and "label" may be left out;
// levels: X accent, x normal, s soft, . silent; a pause of "key" waits for a key.
#include "logic/songs/song.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace songs {

struct Library
{
    std::vector<Song> songs;
    std::vector<SetList> setLists;
    const Song *song(const QString &name) const;
    bool operator==(const Library &o) const = default;
};

struct LibraryProblem
{
    int line = 0; // 1-based; 0 when the file could not be read at all
    QString field; // such as "songs[2].parts[0].bars"; empty for a syntax error
    QString message;
    QString text() const; // "line L, songs[2].parts[0].bars: message"
};

struct LoadedLibrary
{
    Library library;
    std::optional<LibraryProblem> problem;
    QString keptAs; // where a damaged file was copied
};

// The library file: $METRIVO_LIBRARY when set, else library.json in the application's data
// folder (QStandardPaths::AppDataLocation).
QString libraryPath();

QByteArray libraryJson(const Library &library);
// Reads JSON text; the problem found first, if any (the library is then empty).
LoadedLibrary libraryFromJson(const QByteArray &json);
// Reads the file: none yet is an empty library; a damaged one is copied aside first.
LoadedLibrary loadLibrary(const QString &path);
// Writes the file through a temporary file and a rename; an empty string when done, else why not.
QString saveLibrary(const QString &path, const Library &library);

} // namespace songs
