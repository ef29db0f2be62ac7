#pragma once
// Where the game may write: the per-user data folder, and a containment check for
// callers that build file paths from outside input.
#include <string>

namespace engine {

class Paths {
public:
    // The writable data folder, created on demand: the override set by SetDataDir, else
    // $GAME_DATA_DIR, else $XDG_DATA_HOME/tarvolen-puzzles, else ~/.local/share/tarvolen-puzzles.
    static std::string DataDir();
    // Overrides DataDir() (tests); an empty path drops the override.
    static void SetDataDir(const std::string& path);

    // True when `path` lies strictly inside `root` once both are made canonical (symlinks
    // resolved; a not yet existing tail is normalised lexically). Never throws.
    static bool IsBelow(const std::string& root, const std::string& path);
};

}  // namespace engine
