#pragma once
// The one way to build the game, for the desktop program, the headless runner and end-to-end
// tests alike. The caller makes the engine (its clock) and plugs in its platform pieces first
// (fonts, device bridge, sound backend); Boot registers every library's layout components and
// windows, then starts the first scene (the showcase, until the start-up sequence exists).
#include "app/game/Showcase.h"

namespace game {

// Each library's registration function, lowest layer first; a mode adds its
// Register<Mode>Mode() here. Calling again does nothing.
void RegisterGameLibraries();

// RegisterGameLibraries, then the first scene.
Showcase* Boot();

}  // namespace game
