#pragma once
// Sounds of the user's own, one file for each level a click can play at (SampleLevel: accent,
// group accent, beat, subdivision, count-in, polyrhythm). They belong to the metronome, not to one
// window: the plain click plays the accent's and the beat's, a practice pattern every level's.
// A chosen file is checked (libsndfile reads it, it sounds) and copied into the data folder,
// beside the song library, so that moving or deleting the original changes nothing.
#include "logic/practice/practice.h"

#include <QString>

#include <array>

namespace metronome {

using OwnSamples = std::array<QString, kSampleLevels>;

struct KeptSample
{
    QString path; // the copy in the data folder; empty when refused
    QString error; // why the file cannot serve (one phrase of the catalogue)
};

// Checks `file` and copies it for `level` (0 .. kSampleLevels - 1) as
// <data folder>/samples/<level name>-<file name>, replacing an earlier copy of that name.
KeptSample keepOwnSample(int level, const QString &file);

} // namespace metronome
