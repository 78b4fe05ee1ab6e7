#pragma once
// The metronome's sound choice: the fifteen click pairs of sounds.def as the sound menu shows
// them. A pair is known by its plain click's file stem; a menu item by its object name. A
// choice never starts or stops the metronome: a running one plays the new pair from its next
// beat (Metronome::setSound).
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace metronome {

struct SoundChoice
{
    const char *stem; // file stem of the plain click (the accent's adds "H")
    const char *itemName; // menu item name; its command is "<itemName>_Action"
    const char *familyName; // the family submenu's name
    QString (*family)(const QString &); // captions, from the catalogue
    QString (*entry)(const QString &);
};

// The fifteen choices, in menu order.
const std::array<SoundChoice, 15> &soundChoices();
// The choice of a file stem or of a menu item name; null for anything else.
const SoundChoice *soundChoiceForStem(const QString &stem);
const SoundChoice *soundChoiceForItem(const QString &itemName);
// The menu items that exist without a sound (never shown): their family and name, in menu
// order within their family. Their commands do nothing.
struct InertSoundItem
{
    const char *familyName;
    const char *itemName;
    QString (*entry)(const QString &);
};
const std::array<InertSoundItem, 4> &inertSoundItems();

// The stem of a sound the user names on the command line: its stem, menu item name or caption
// (English or the interface language's), letter case and spaces ignored; none for anything else.
std::optional<QString> soundStemFor(const QString &name);

// Registers the nineteen commands by item name through `add`; `choose` runs for each of the
// fifteen with its choice.
void registerSoundCommands(const std::function<void(const QString &, std::function<bool()>)> &add,
                           const std::function<void(const SoundChoice &)> &choose);

} // namespace metronome
