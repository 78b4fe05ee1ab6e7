#pragma once
// The metronome's sound choice: fifteen entries of the sound submenu, each selecting a pair of
// click sounds (plain and accent). The current pair is Glob::metSound_snd/metSoundAcc_snd and
// its captions Glob::metSoundSubMenu_str/metSoundName_str; whoever shows the menu moves its check
// mark. A choice never starts or stops the metronome: a running one plays the new pair from its
// next beat.
#include <QString>

#include <array>
#include <functional>

namespace core {
class Sound;
}

namespace metronome {

struct SoundChoice
{
    const char *itemName; // menu item name; its command is "<itemName>_Action"
    QString (*family)(const QString &);
    QString (*entry)(const QString &);
    core::Sound *(*plain)();
    core::Sound *(*accent)();
};

// The fifteen choices, in menu order.
const std::array<SoundChoice, 15> &soundChoices();
// The menu items that exist without a sound (never shown); their commands do nothing.
const std::array<const char *, 4> &inertSoundItems();

// Makes the choice current: captions and pair. Returns true (handled).
bool chooseSound(const SoundChoice &choice);

// Registers the nineteen commands by item name through `add`; `chosen` runs after each choice
// (the menu moves its check mark there).
void registerSoundCommands(const std::function<void(const QString &, std::function<bool()>)> &add,
                           const std::function<void()> &chosen);

} // namespace metronome
