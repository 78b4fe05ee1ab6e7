#pragma once
// The headless player (metrivo --play): the metronome's engine and the device mixer, no window.
// It plays a song (a tempo map, a song of the library, or one steady part made from --tempo and
// --signature) until its end, a duration, or Ctrl+C (SIGINT/SIGTERM), and with --verbose prints
// one line per heard bar on standard output.
#include "logic/practice/ownsamples.h"
#include "logic/practice/practice.h"
#include "logic/songs/song.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace cli {

struct PlayRequest
{
    songs::Song song;
    int countInBars = 0;
    QString soundStem = QStringLiteral("Woodblk1");
    QByteArray output; // METRIVO_AUDIO's values: pulse, jack, sdl, none; empty: the usual choice
    bool connect = false; // JACK: to the physical playback ports
    QByteArray transport; // JACK: "lead" or "follow" (METRIVO_JACK_TRANSPORT); empty: neither
    QByteArray midi; // JACK: what midi_out carries, METRIVO_MIDI_OUT's value ("clock,notes"); empty: no port
    double durationSeconds = 0.0; // 0: until the song ends or a signal
    bool verbose = false;
    // Set: the practice pattern plays (swing, a polyrhythm, dropped beats, a spoken count) at its
    // whole tempo, instead of the song.
    std::optional<metronome::PracticeSettings> practice;
    metronome::OwnSamples samples; // the user's sound files by level
};

// Plays; the exit code (0 at the end, the duration, or a signal). Needs a QCoreApplication.
int play(const PlayRequest &request);

} // namespace cli
