/*
 * Keeps the count of hint items in memory and in the preferences. Awake loads it, and each change
 * updates the model, stores it and then broadcasts, so a listener that reads the count back sees
 * the new value already saved. The two public add methods share Add and differ only in the
 * broadcast.
 */
#include "rewards/ItemManager.h"

#include "analytics/EventLogger.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "rewards/CheckedMath.h"

void ItemManager::Awake() {
    const std::string text = engine::PlayerPrefs::GetString(ITEM_MODEL, "");
    if (text.empty()) return;
    std::string error;
    if (auto model = ItemModel::FromJson(text, error)) {
        itemModel = *model;
    } else {
        engine::Log::Warning("ItemManager: the stored hint items are unreadable (" + error + "), read as 0");
    }
}

bool ItemManager::AddItem(int32_t i) {
    return Add(i, true);
}

bool ItemManager::AddItemNoAnimation(int32_t i) {
    return Add(i, false);
}

bool ItemManager::Add(int32_t i, bool broadcast) {
    if (i <= 0) return false;
    // The sum is checked before the model is touched, so an overflow leaves the old count in
    // memory and in the store.
    auto total = rewards::CheckedAdd(itemModel.item, i);
    if (!total) {
        engine::Log::Error("ItemManager: adding " + std::to_string(i) + " to " +
                           std::to_string(itemModel.item) + " hint items overflows; refused");
        return false;
    }
    itemModel.item = *total;
    Store();
    if (broadcast) Broadcast();
    return true;
}

bool ItemManager::TakeOffItem(int32_t i) {
    // Refused before the sound plays: with 3 items, spending 5 returns false silently. Past this
    // line the subtraction cannot go below 0.
    if (i <= 0 || itemModel.item < i) return false;
    AudioManager::Instance()->Play(AudioType::LineTip);
    itemModel.item -= i;
    Store();
    Broadcast();
    LogEvent("props");
    return true;
}

void ItemManager::ClearItem() {
    itemModel.item = 0;
    Store();
    Broadcast();
}

void ItemManager::RefreshItemShow() {
    // Sends the current count without changing it, for a caller that added items with
    // AddItemNoAnimation.
    Broadcast();
}

void ItemManager::LogEvent(const std::string& eventString) {
    EventLogger::Instance().LogEventTotal(eventString, "action",
                                          LevelStyleManager::Instance()->GetCurrentGameTypeLogName());
}

void ItemManager::Store() {
    engine::PlayerPrefs::SetString(ITEM_MODEL, itemModel.ToJson());
    engine::PlayerPrefs::Save();
}

void ItemManager::Broadcast() {
    if (Messenger<int>::CheckListener(MessageDefines::RefreshItem))
        Messenger<int>::Broadcast<MessageDefines::RefreshItem>(itemModel.item);
}
