/*
 * Changes the gold balance inside the player's server record. Adding and spending both go through
 * Change, which works on a copy of the record, writes it back and sends the difference; the public
 * methods check the amount first and broadcast only after Change succeeded. ClearGold sets the
 * balance directly, without Change.
 */
#include "rewards/GoldManager.h"

#include "backend/api/Client.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/storage/CommonDataManager.h"
#include "rewards/CheckedMath.h"

using tarvolen::ServerGameData;

bool GoldManager::AddGold(int32_t i) {
    if (i <= 0 || !Change(i)) return false;
    Broadcast(GetGold(), true);
    return true;
}

bool GoldManager::AddGoldNoAnimation(int32_t i) {
    return i > 0 && Change(i);
}

bool GoldManager::TakeOffGold(int32_t i) {
    // The test for i <= 0 comes first, so -i cannot overflow, and the balance test keeps the
    // result at 0 or above: with 30 gold, taking 50 is refused.
    if (i <= 0 || GetGold() < i || !Change(-i)) return false;
    Broadcast(GetGold(), false);
    return true;
}

bool GoldManager::Change(int32_t delta) {
    ServerGameData* data = ServerGameData::Instance();
    tarvolen::User_Data user = data->user();
    // Checked before anything is written, so a refused change leaves record and server alone:
    // 2147483647 gold plus 1 has no 32-bit result.
    auto balance = rewards::CheckedAdd(user.Gold, delta);
    if (!balance) {
        engine::Log::Error("GoldManager: changing " + std::to_string(user.Gold) + " gold by " +
                           std::to_string(delta) + " overflows; refused");
        return false;
    }
    user.Gold = *balance;
    // Written back before the request is built, so the request and every later reader see it.
    data->SetUser(user);
    tarvolen::Network::Client::SendUserGoldData(CommonDataManager::Instance().UserID(), delta, nullptr,
                                                nullptr);
    return true;
}

void GoldManager::RefreshGoldAnimation() {
    Broadcast(GetGold(), true);
}

void GoldManager::ClearGold() {
    ServerGameData* data = ServerGameData::Instance();
    tarvolen::User_Data user = data->user();
    user.Gold = 0;
    data->SetUser(user);
    Broadcast(0, false);
}

int32_t GoldManager::GetGold() const {
    return ServerGameData::Instance()->user().Gold;
}

void GoldManager::Broadcast(int32_t balance, bool animate) {
    // Only when someone listens: a missing panel must not fail a change already made and sent.
    if (Messenger<int, bool>::CheckListener(MessageDefines::RefreshGold))
        Messenger<int, bool>::Broadcast<MessageDefines::RefreshGold>(balance, animate);
}
