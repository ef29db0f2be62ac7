#pragma once
// The developer switch: on, the game keeps its debug log and the cheat panel (GM_Page) can be
// opened. Off unless the environment variable GAME_DEBUG is "1" or the program was started with
// --debug; it never ships on.
#include <optional>
#include <string>

class DebugSettings {
public:
    static constexpr const char* ENV = "GAME_DEBUG";

    static bool Enabled();
    // The command line's --debug; read before the game boots.
    static void SetFlag(bool on);
    // What GAME_DEBUG says: on for "1", off for unset, empty or "0"; any other text is off with
    // a warning.
    static bool FromEnvironment(const char* value);
    // Tests: forget the flag.
    static void Reset();
};
