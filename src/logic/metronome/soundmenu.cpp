/*
 * Builds the sound tables once from sounds.def and looks entries up in them. The same definitions
 * file is included twice with different macro expansions: once for the fifteen click pairs and
 * once for the menu items that have no sound. Lookups by stem, item name or spoken name scan the
 * pair table in menu order. Registration hands each item's command to the caller, and the commands
 * of sound pairs call `choose` with their entry.
 */
#include "logic/metronome/soundmenu.h"

#include "logic/base/catalogue.h"

namespace metronome {

const std::array<SoundChoice, 15> &soundChoices()
{
    // Each METRIVO_SOUND line of sounds.def expands to one initializer, so the array's size has to
    // match the entries the file defines.
    static const std::array<SoundChoice, 15> table {{
#define METRIVO_SOUND(stem, item, familyName, family, entry) {#stem, #item, #familyName, Glob::family, Glob::entry},
#include "logic/audio/sounds.def"
#undef METRIVO_SOUND
    }};
    return table;
}

const std::array<InertSoundItem, 4> &inertSoundItems()
{
    // METRIVO_SOUND is defined empty here, so only the METRIVO_INERT_SOUND lines produce elements.
    static const std::array<InertSoundItem, 4> items {{
#define METRIVO_SOUND(stem, item, familyName, family, entry)
#define METRIVO_INERT_SOUND(familyName, item, entry) {#familyName, #item, Glob::entry},
#include "logic/audio/sounds.def"
#undef METRIVO_INERT_SOUND
#undef METRIVO_SOUND
    }};
    return items;
}

const SoundChoice *soundChoiceForStem(const QString &stem)
{
    for (const SoundChoice &c : soundChoices()) {
        // The comparison is exact and case-sensitive, and the pointer returned points into the
        // static table.
        if (stem == QLatin1String(c.stem))
            return &c;
    }
    return nullptr;
}

const SoundChoice *soundChoiceForItem(const QString &itemName)
{
    for (const SoundChoice &c : soundChoices()) {
        if (itemName == QLatin1String(c.itemName))
            return &c;
    }
    return nullptr;
}

namespace {
// Drops every whitespace character and case-folds the rest, so "Wood Block" and "woodblock"
// compare equal.
QString folded(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (!c.isSpace())
            out += c.toCaseFolded();
    }
    return out;
}
} // namespace

std::optional<QString> soundStemFor(const QString &name)
{
    const QString want = folded(name);
    // A name that is empty or only spaces matches nothing, even an entry whose folded text is also
    // empty.
    if (want.isEmpty())
        return std::nullopt;
    for (const SoundChoice &c : soundChoices()) {
        if (want == folded(QLatin1String(c.stem)) || want == folded(QLatin1String(c.itemName))
            || want == folded(c.entry(QStringLiteral("en"))) || want == folded(c.entry(QString())))
            return QString::fromLatin1(c.stem);
    }
    return std::nullopt;
}

void registerSoundCommands(const std::function<void(const QString &, std::function<bool()>)> &add,
                           const std::function<void(const SoundChoice &)> &choose)
{
    for (const SoundChoice &c : soundChoices())
        add(QString::fromLatin1(c.itemName), [&c, choose] {
            choose(c);
            return true;
        });
    for (const InertSoundItem &i : inertSoundItems())
        add(QString::fromLatin1(i.itemName), [] { return false; });
}

} // namespace metronome
