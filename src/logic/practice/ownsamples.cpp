/*
 * Checks a user-chosen sound by decoding it at 48000 Hz, then copies it into a samples folder
 * beside the song library, under the level's name. It returns the copy's path, or a catalogue
 * message.
 */
#include "logic/practice/ownsamples.h"

#include "logic/audio/usersample.h"
#include "logic/base/catalogue.h"
#include "logic/songs/library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace metronome {

KeptSample keepOwnSample(int level, const QString &file)
{
    if (level < 0 || level >= kSampleLevels)
        return {QString(), Glob::L_US_NotAFile()};
    const core::UserSample loaded = core::loadUserSample(QFile::encodeName(file), 48000);
    if (!loaded.buffer)
        return {QString(), loaded.error};
    const QDir folder(QFileInfo(songs::libraryPath()).dir().filePath(QStringLiteral("samples")));
    const QString copy =
        folder.filePath(QLatin1String(kSampleLevelNames[level]) + QLatin1Char('-') + QFileInfo(file).fileName());
    // When the chosen file already is the copy, removing and copying it would destroy it, so both
    // steps are skipped.
    const bool same = QFileInfo(copy) == QFileInfo(file);
    if (!QDir().mkpath(folder.path()) || (!same && QFile::exists(copy) && !QFile::remove(copy))
        || (!same && !QFile::copy(file, copy)))
        return {QString(), Glob::L_US_Unreadable()};
    return {copy, QString()};
}

} // namespace metronome
