#pragma once
// The resources folder and the accessors of the pictures and click sounds shipped in it.
//
// Folder layout (installed: <prefix>/share/metrivo; build tree: <build>/share/metrivo):
//   pictures/<Name>.svg   sounds/<Name>.wav   translations/metrivo_<lang>.qm
#include <QString>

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

#define METRIVO_PICTURES(X) \
    X(Corvanta) X(DWhole) X(Whole) X(Half) X(Quarter) X(Eth) X(Sth) X(TSnd) X(SFtth) X(HTEth) \
    X(ADot) X(BGOn) X(BGOff) X(leftOn) X(leftOff) X(metOW) X(metOG) X(metLG) X(metRG)

#define METRIVO_SOUNDS(X) \
    X(Woodblk1) X(Woodblk1H) X(Woodblk2) X(Woodblk2H) X(Triangle1) X(Triangle1H) X(Triangle2) \
    X(Triangle2H) X(Tamb1) X(Tamb1H) X(Tamb2) X(Tamb2H) X(Bell1) X(Bell1H) X(Bell2) X(Bell2H) \
    X(Snare) X(SnareH) X(Sticks) X(SticksH) X(Kick1) X(Kick1H) X(Kick2) X(Kick2H) X(Knock) \
    X(KnockH) X(Slap) X(SlapH) X(Clap) X(ClapH)

#define METRIVO_DECLARE_PICTURE(name) core::Picture *name();
#define METRIVO_DECLARE_SOUND(name) core::Sound *name();
METRIVO_PICTURES(METRIVO_DECLARE_PICTURE)
METRIVO_SOUNDS(METRIVO_DECLARE_SOUND)
#undef METRIVO_DECLARE_PICTURE
#undef METRIVO_DECLARE_SOUND

} // namespace Res
