#pragma once
// What the game server decides about the player and the game: the game
// parameters, the player's record, the public daily record and the last
// server time. The parameters and the record are also kept in the common data
// as JSON; the record is read back from there, parsed again only when the stored
// text changed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "backend/sync/UserPublicData.h"
#include "backend/sync/User_Data.h"
#include "framework/singleton/MonoSingleton.h"
#include "levels/types/Game_Data.h"

namespace tarvolen {

class ServerGameData : public MonoSingleton<ServerGameData> {
public:
    // Added to every server time stored.
    static constexpr int64_t kServerTimeLead = 5000;

    // The game parameters in memory (class defaults at creation).
    const Game_Data& data() const { return m_data; }
    // Writes the JSON under "gameData", then keeps the value.
    void SetData(const Game_Data& value);

    // A copy of the record stored under "userData" when it holds a text, else the
    // record in memory. Change a copy and write it back with SetUser, in one step.
    // Gold below 0 reads as 0 and a group outside 0 to 4 as 0, with one log line per
    // stored text, as is a text that is no record.
    User_Data user() const;
    // Writes the JSON under "userData", then keeps the value.
    void SetUser(const User_Data& value);

    int64_t serverTime() const { return m_serverTime; }
    // Stores value + 5000, calls the server-time listeners, then tells OnGetSeverTime's
    // listeners, if there are any.
    void SetServerTime(int64_t value);

    // Called right after every server time is stored, whoever stored it (the corrected clock
    // takes that moment as its reference). Process-wide, main thread only.
    using ServerTimeListener = std::function<void()>;
    static int AddServerTimeListener(ServerTimeListener listener);
    static void RemoveServerTimeListener(int id);

    UserPublicData upd;

    // Whether the component lives (without making it).
    static bool Exists();

private:
    Game_Data m_data;
    User_Data m_user;
    int64_t m_serverTime = 0;
    // The stored text last read and what it gave (nullopt: no record).
    mutable std::string m_readText;
    mutable std::optional<User_Data> m_read;
    mutable bool m_hasRead = false;
};

}  // namespace tarvolen
