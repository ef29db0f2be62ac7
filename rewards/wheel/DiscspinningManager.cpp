/*
 * Builds the wheel's offer cycle from its record key, its message and four settings read out of
 * the server data.
 */
#include "rewards/wheel/DiscspinningManager.h"

#include "backend/sync/ServerGameData.h"

namespace {

const Game_Data& Params() {
    return tarvolen::ServerGameData::Instance()->data();
}

}  // namespace

// The rates, show time and limit go in as functions, so each call reads the server data as it then
// stands.
DiscspinningManager::DiscspinningManager()
    : m_cycle({.recordKey = DISCSPINNING_MODEL,
               .flushRecord = true,
               .message = MessageDefines::ShowDiscspinningButton,
               .rateDown = [] { return Params().Dial_Rate_Down; },
               .rateUp = [] { return Params().Dial_Rate_Up; },
               .showTime = [] { return Params().Dial_Show_Time; },
               .limit = [] { return Params().Dial_Limit; }}) {}
