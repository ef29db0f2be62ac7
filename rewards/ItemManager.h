#pragma once
// The hint-item wallet: the only code that changes the number of hint items. The count lives on
// the device, under "item" in the engine's preference store, flushed after every write.
//
//   if (ItemManager::Instance()->TakeOffItem(1)) ShowHint();
//
// Counts of 0 or less, overdrafts and a change past the 32-bit range are refused: false, and
// nothing is stored, sounded, logged or broadcast. RefreshItem (20) carries the new count to
// whoever listens (the hint button, the currency panel).
#include <cstdint>
#include <string>

#include "framework/singleton/MonoSingleton.h"
#include "rewards/ItemModel.h"

class ItemManager : public tarvolen::MonoSingleton<ItemManager> {
public:
    static constexpr const char* ITEM_MODEL = "item";

    ItemModel itemModel;

    bool AddItem(int32_t i);
    // As AddItem without telling the panel; the reward popup tells it on confirm.
    bool AddItemNoAnimation(int32_t i);
    // Plays the hint sound, spends, tells the panel and logs "props".
    bool TakeOffItem(int32_t i);
    void ClearItem();
    void RefreshItemShow();
    int32_t GetItemCount() const { return itemModel.item; }
    // `eventString` with the log name of the mode being played.
    void LogEvent(const std::string& eventString);

protected:
    // Reads the stored wallet; a missing or unreadable one is 0 items, stored at the first change.
    void Awake() override;

private:
    bool Add(int32_t i, bool broadcast);
    void Store();
    void Broadcast();
};
