/*
 * Sets up the offer cycle that runs the free gift's timer and daily count, supplying its record
 * key, message and limits.
 */
#include "rewards/gift/GiftManager.h"

#include "backend/sync/ServerGameData.h"

namespace {

const Game_Data& Params() {
    return tarvolen::ServerGameData::Instance()->data();
}

}  // namespace

GiftManager::GiftManager()
    : m_cycle({.recordKey = GIFT_MODEL,
               .flushRecord = false,
               .message = MessageDefines::ShowGiftButton,
               .rateDown = [] { return Params().Gift_Rate_Down; },
               .rateUp = [] { return Params().Gift_Rate_Up; },
               .showTime = [] { return Params().gift_Show_Time; },
               .limit = [] { return Params().Gift_Limit; }}) {}
