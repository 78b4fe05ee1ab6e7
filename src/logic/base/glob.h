#pragma once
// Module-wide state shared by the windows and panels. Every variable lives for the whole run,
// takes its start value before any code runs, and is touched from the user-interface thread only.
#include "logic/base/catalogue.h"

#include <QString>
#include <QtGlobal>

namespace core {
class Sound;
}

namespace Glob {

// Interface language code: 1 English, 2 French; 0 until the application's open handler ran.
inline qint64 language_int = 0;
// The music panel's one-time set-up has not run yet.
inline bool firstPassage_bln = true;
// The tempo field's next change notification was caused by the tempo-marking list.
inline bool metronomeFlag_bln = false;
// Metronome icon: swing animation wanted, and the current side of the swing.
inline bool metFlashOn_bln = true;
inline bool metFlip_bln = false;
// Stereo position of the clicks, -100 (left) to 100 (right).
inline qint64 metPan_int = 0;
// Beat period in milliseconds.
inline qint64 metPeriod_int = 0;
// Click sounds for ordinary beats and for the accented first beat (shared resource objects).
inline core::Sound *metSound_snd = nullptr;
inline core::Sound *metSoundAcc_snd = nullptr;
// Caption of the checked sound item and of the family submenu holding it.
inline QString metSoundName_str;
inline QString metSoundSubMenu_str;

} // namespace Glob
