#pragma once
// The gold wallet. Gold lives in the player's server record (ServerGameData::user); every
// change is written back to the record first and then sent to the game server as a signed
// delta, without waiting for or reading the reply.
//
//   if (GoldManager::Instance()->TakeOffGold(price)) Unlock();
//
// Amounts of 0 or less, overdrafts and a change past the 32-bit range are refused: false, and
// nothing is written, sent or broadcast. RefreshGold (19) carries the new balance and whether to
// animate it to whoever listens (the currency panel).
#include <cstdint>

#include "framework/singleton/MonoSingleton.h"

class GoldManager : public tarvolen::MonoSingleton<GoldManager> {
public:
    // Sends +i and tells the panel to animate.
    bool AddGold(int32_t i);
    // Sends +i and leaves the panel alone; the reward popup tells it on confirm.
    bool AddGoldNoAnimation(int32_t i);
    // Sends -i and tells the panel without animation.
    bool TakeOffGold(int32_t i);
    void RefreshGoldAnimation();
    // Cheat panel only: 0 gold, and the server is not told.
    void ClearGold();
    int32_t GetGold() const;

private:
    bool Change(int32_t delta);
    static void Broadcast(int32_t balance, bool animate);
};
