#pragma once
// The resources folder and the accessors of the pictures and click sounds shipped in it.
//
// Folder layout (installed: <prefix>/share/metrivo; build tree: <build>/share/metrivo):
//   pictures/<Name>.svg   sounds/<Name>.wav   translations/metrivo_<lang>.qm
#include <QString>

#include <vector>

namespace core {

class Picture;
class Sound;

// The resources folder, or an empty string when none is found. Searched in order: the folder
// set by setResourcesFolder(), <bin>/../share/metrivo, <bin>/share/metrivo, then the build tree.
QString resourcesFolder();
// Points the lookup at another folder (tests); an empty string restores the search.
void setResourcesFolder(const QString &folder);
// resourcesFolder() + "/" + relative, or an empty string when there is no folder.
QString resourcePath(const QString &relative);

} // namespace core

// One accessor per resource, named after it. A picture is asked for again until it loads;
// a sound is loaded once per run and a failed load is final. Every caller shares one object.
namespace Res {

#define METRIVO_PICTURES(X)                                                                                            \
    X(Corvanta)                                                                                                        \
    X(DWhole) X(Whole) X(Half) X(Quarter) X(Eth) X(Sth) X(TSnd) X(SFtth) X(HTEth) X(ADot) X(BGOn) X(BGOff) X(leftOn)   \
        X(leftOff) X(metOW) X(metOG) X(metLG) X(metRG)

#define METRIVO_DECLARE_PICTURE(name) core::Picture *name();
METRIVO_PICTURES(METRIVO_DECLARE_PICTURE)
#undef METRIVO_DECLARE_PICTURE

// Each click-sound pair of sounds.def: Res::<stem>() and Res::<stem>H().
#define METRIVO_SOUND(stem, item, familyName, family, entry)                                                                       \
    core::Sound *stem();                                                                                               \
    core::Sound *stem##H();
#include "logic/audio/sounds.def"
#undef METRIVO_SOUND

// Every click sound by its file stem, plain before accent, in the list's order.
struct NamedSound
{
    const char *name;
    core::Sound *(*get)();
};
const std::vector<NamedSound> &allSounds();
// The click sound of that file stem ("Woodblk1", "Woodblk1H"), loaded on first use; null for a
// stem not in the list or a sound that cannot be loaded.
core::Sound *soundNamed(const QString &name);

} // namespace Res
