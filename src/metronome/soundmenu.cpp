/*
 * Holds the fixed table of metronome sound choices and turns each menu item into a command. Each
 * of the fifteen choices, when run, stores its family and entry texts and its plain and accent
 * sounds in the global state, then calls the optional chosen callback. The four inert items do
 * nothing and report false.
 */
#include "soundmenu.h"

#include "core/glob.h"
#include "core/resources.h"

namespace metronome {

const std::array<SoundChoice, 15> &soundChoices()
{
    // The table is a function-local static, built on the first call and kept to program end, so
    // references into it stay valid after registerSoundCommands returns.
    static const std::array<SoundChoice, 15> table{{
        {"Woodblock1", Glob::LM_MetWood, Glob::LM_MetWood1, Res::Woodblk1, Res::Woodblk1H},
        {"Woodblock2", Glob::LM_MetWood, Glob::LM_MetWood2, Res::Woodblk2, Res::Woodblk2H},
        {"MetTriangle1", Glob::LM_MetTrgl, Glob::LM_MetTrgl1, Res::Triangle1, Res::Triangle1H},
        {"MetTriangle2", Glob::LM_MetTrgl, Glob::LM_MetTrgl2, Res::Triangle2, Res::Triangle2H},
        {"Tambourine1", Glob::LM_MetTamb, Glob::LM_MetTamb1, Res::Tamb1, Res::Tamb1H},
        {"Tambourine2", Glob::LM_MetTamb, Glob::LM_MetTamb2, Res::Tamb2, Res::Tamb2H},
        {"MetBell1", Glob::LM_MetBell, Glob::LM_MetBell1, Res::Bell1, Res::Bell1H},
        {"MetBell2", Glob::LM_MetBell, Glob::LM_MetBell2, Res::Bell2, Res::Bell2H},
        {"MetSnare", Glob::LM_MetDrum, Glob::LM_MetSnare, Res::Snare, Res::SnareH},
        {"MetSticks", Glob::LM_MetDrum, Glob::LM_MetSticks, Res::Sticks, Res::SticksH},
        {"MetKick1", Glob::LM_MetDrum, Glob::LM_MetKick1, Res::Kick1, Res::Kick1H},
        {"MetKick2", Glob::LM_MetDrum, Glob::LM_MetKick2, Res::Kick2, Res::Kick2H},
        {"MetKnock", Glob::LM_MetMisc, Glob::LM_MetKnock, Res::Knock, Res::KnockH},
        {"MetSlap", Glob::LM_MetMisc, Glob::LM_MetSlap, Res::Slap, Res::SlapH},
        {"MetClap", Glob::LM_MetMisc, Glob::LM_MetClap, Res::Clap, Res::ClapH},
    }};
    return table;
}

const std::array<const char *, 4> &inertSoundItems()
{
    static const std::array<const char *, 4> items{{"Woodblock3", "MetBell3", "MetBell4", "MetBell5"}};
    return items;
}

bool chooseSound(const SoundChoice &choice)
{
    // family and entry are called with an empty string, and their results become the submenu and
    // item names kept in the global state.
    Glob::metSoundSubMenu_str = choice.family(QString());
    Glob::metSoundName_str = choice.entry(QString());
    Glob::metSound_snd = choice.plain();
    Glob::metSoundAcc_snd = choice.accent();
    // This always returns true, so a command built on it reports the item as handled.
    return true;
}

void registerSoundCommands(const std::function<void(const QString &, std::function<bool()>)> &add,
                           const std::function<void()> &chosen)
{
    for (const SoundChoice &c : soundChoices())
        add(QString::fromLatin1(c.itemName), [&c, chosen] {
            chooseSound(c);
            // An empty chosen callback is skipped.
            if (chosen)
                chosen();
            return true;
        });
    for (const char *name : inertSoundItems())
        add(QString::fromLatin1(name), [] { return false; });
}

} // namespace metronome
