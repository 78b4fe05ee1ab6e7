#include "logic/metronome/soundmenu.h"

#include "logic/base/glob.h"
#include "logic/base/resources.h"
#include "logic/metronome/metronome.h"

namespace metronome {

const std::array<SoundChoice, 15> &soundChoices()
{
    static const std::array<SoundChoice, 15> table {{
#define METRIVO_SOUND(stem, item, family, entry) {#item, Glob::family, Glob::entry, Res::stem, Res::stem##H},
#include "logic/audio/sounds.def"
#undef METRIVO_SOUND
    }};
    return table;
}

const std::array<const char *, 4> &inertSoundItems()
{
    static const std::array<const char *, 4> items {{"Woodblock3", "MetBell3", "MetBell4", "MetBell5"}};
    return items;
}

bool chooseSound(const SoundChoice &choice)
{
    Glob::metSoundSubMenu_str = choice.family(QString());
    Glob::metSoundName_str = choice.entry(QString());
    Glob::metSound_snd = choice.plain();
    Glob::metSoundAcc_snd = choice.accent();
    Metronome::notifySoundPairChanged();
    return true;
}

void registerSoundCommands(const std::function<void(const QString &, std::function<bool()>)> &add,
                           const std::function<void()> &chosen)
{
    for (const SoundChoice &c : soundChoices())
        add(QString::fromLatin1(c.itemName), [&c, chosen] {
            chooseSound(c);
            if (chosen)
                chosen();
            return true;
        });
    for (const char *name : inertSoundItems())
        add(QString::fromLatin1(name), [] { return false; });
}

} // namespace metronome
