#pragma once
// Remembered settings and the main window: what the pages show now, and putting a saved state
// back through the same handlers a user's clicks and keystrokes run, so texts and results agree.
#include "logic/base/settings.h"

class Main;

namespace app {

// The pages' and the main window's current state; preferences are taken from `base`.
core::Settings capture(Main &main, const core::Settings &base);
// Restores the state; the caller applies the start-up focus rule afterwards.
void apply(Main &main, const core::Settings &settings);
// Puts the remembered Practice pattern into the Practice window, when it exists (the window
// asks for it when it first opens in a run).
void applyPractice(Main &main, const core::Settings &settings);
// The sound menu's item names, the values the sound setting may take.
QStringList soundItemNames();

} // namespace app
