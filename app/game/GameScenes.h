#pragma once
// The game's two scenes: "Loading", where the start-up sequence runs under its progress bar,
// and "Main", which holds nothing of its own (the windows live on the persistent object).
namespace game {

inline constexpr const char* LOADING_SCENE = "Loading";
inline constexpr const char* LOADING_LAYOUT = "Prefab/LoadingScene";

// Registers both scenes with the running engine.
void RegisterGameScenes();

}  // namespace game
