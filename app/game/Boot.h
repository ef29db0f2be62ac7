#pragma once
// The one way to build the game, for the desktop program, the headless runner and end-to-end
// tests alike. The caller makes the engine (its clock) and plugs in its platform pieces first
// (fonts, device bridge, sound backend); Boot registers every library's layout components and
// windows and the game's scenes, then loads the loading scene, whose controller runs the
// start-up sequence up to "Main" and the home window.
class LoadingProcessController;

namespace game {

// Each library's registration function, lowest layer first: the engine's component sets, the
// framework, the backend's device bridge, the level flow, every mode (game_mode) and every
// feature (game_feature), then RegisterGameComponents. The build writes it (GameLibraries.cpp in
// the build folder); a mode or feature joins it with its CMake line. Calling again does nothing.
void RegisterGameLibraries();

// app/game's own: the start-up pieces and the cheat panel, and the daily tasks' wait for the end
// of loading. The last of the boot list; calling again does nothing.
void RegisterGameComponents();

// RegisterGameLibraries, the scenes, then the loading scene. The controller it answers is
// gone once "Main" is loaded; null when the loading scene could not be made.
LoadingProcessController* Boot();

// Whether start-up has reached "Main" and opened its first windows (the home window last).
bool ReachedHome();

}  // namespace game
