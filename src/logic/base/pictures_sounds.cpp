// The resource accessors: one picture or sound object per resource, shared for the run.
#include "logic/base/resources.h"

#include "logic/base/picture.h"
#include "logic/audio/sound.h"

#include <QFileInfo>

namespace {

// A picture is asked for again on every call until it loads; once loaded it is kept.
core::Picture *picture(std::unique_ptr<core::Picture> &cache, const char *name)
{
    if (!cache) {
        const QString path = core::resourcePath(QStringLiteral("pictures/%1.svg").arg(QLatin1String(name)));
        if (!path.isEmpty())
            cache = core::Picture::fromFile(path);
    }
    return cache.get();
}

// A sound file is read at most once per run: the flag is set before the attempt, so a failure
// is final and every later call returns the same result.
struct SoundSlot
{
    bool loaded = false;
    std::unique_ptr<core::Sound> sound;
};

core::Sound *sound(SoundSlot &slot, const char *name)
{
    if (slot.loaded)
        return slot.sound.get();
    slot.loaded = true;
    const QString folder = core::resourcesFolder();
    if (folder.isEmpty())
        return nullptr;
    // canonicalFilePath() follows a symbolic link; empty when the file is missing.
    const QString file =
        QFileInfo(folder + QStringLiteral("/sounds/%1.wav").arg(QLatin1String(name))).canonicalFilePath();
    if (!file.isEmpty())
        slot.sound = core::Sound::fromFile(file);
    return slot.sound.get();
}

} // namespace

namespace Res {

// The caches are never destroyed: the objects live until the program ends, and the audio
// callback may still read a sound's data while static destructors run.
#define METRIVO_DEFINE_PICTURE(name)                                                                                   \
    core::Picture *name()                                                                                              \
    {                                                                                                                  \
        static auto *cache = new std::unique_ptr<core::Picture>;                                                       \
        return picture(*cache, #name);                                                                                 \
    }
#define METRIVO_DEFINE_SOUND(name)                                                                                     \
    core::Sound *name()                                                                                                \
    {                                                                                                                  \
        static auto *slot = new SoundSlot;                                                                             \
        return sound(*slot, #name);                                                                                    \
    }
METRIVO_PICTURES(METRIVO_DEFINE_PICTURE)
#define METRIVO_SOUND(stem, item, familyName, family, entry) METRIVO_DEFINE_SOUND(stem) METRIVO_DEFINE_SOUND(stem##H)
#include "logic/audio/sounds.def"
#undef METRIVO_SOUND
const std::vector<NamedSound> &allSounds()
{
    static const std::vector<NamedSound> all = {
#define METRIVO_SOUND(stem, item, familyName, family, entry) {#stem, stem}, {#stem "H", stem##H},
#include "logic/audio/sounds.def"
#undef METRIVO_SOUND
    };
    return all;
}

core::Sound *soundNamed(const QString &name)
{
    for (const NamedSound &s : allSounds()) {
        if (name == QLatin1String(s.name))
            return s.get();
    }
    return nullptr;
}

#undef METRIVO_DEFINE_PICTURE
#undef METRIVO_DEFINE_SOUND

} // namespace Res
