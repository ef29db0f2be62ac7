#pragma once
// The ad mediation's own log switch, apart from the game's Debugger: off at start, and the
// facade's Init turns it off again. Lines carry the prefix "kvkv   ". Nothing secret (keys, ids
// of the networks) is ever handed to it.
#include <string_view>

namespace tarvolen::Mediation {

class Debugger {
public:
    static bool IsLog();
    static void SetIsLog(bool on);
    static constexpr std::string_view PREFIX = "kvkv   ";
    // Writes PREFIX + message to the engine's log while IsLog is on.
    static void Log(std::string_view message);
};

}  // namespace tarvolen::Mediation
