/*
 * Decides whether a game type may be played and keeps the bought types and the pending unlock
 * effects in one stored record. Awake loads that record into unlockInfo and has to run before the
 * other methods use it, since a store writes the whole record and not just the change. While
 * enabled, the controller hears unlock announcements; these queue an effect for the home window
 * and do not themselves open the type, which for a bought one is the work of AddUnlockGameType.
 */
#include "levels/unlock/UnlockGameTypeController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "framework/storage/CommonDataManager.h"
#include "levels/settlement/SettlementController.h"
#include "levels/types/Messages.h"

namespace {

bool Contains(const std::vector<GameType>& list, GameType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

void UnlockGameTypeController::Awake() {
    auto& common = CommonDataManager::Instance();
    const std::string text = common.UnlockGameInfo();
    std::string error;
    // An empty text also gives a record, with two empty lists, so a player without stored unlocks
    // does not reach the "_corrupt" branch below.
    if (auto stored = UnlockGameTypeInfo::FromJson(text, error)) {
        unlockInfo = *stored;
        // Only puzzle modes can be unlocked: other numbers in a damaged record are dropped.
        auto notAMode = [](GameType t) { return static_cast<int>(t) < 1 || static_cast<int>(t) > 9; };
        // Both lists are counted together before the erasures: sizes 3 and 1 with one bad entry
        // give 4 - 3 - 0 = 1 dropped. The cleaned lists stay in memory until the next Store.
        const size_t count = unlockInfo.unlockTypes.size() + unlockInfo.showUnlockTypes.size();
        std::erase_if(unlockInfo.unlockTypes, notAMode);
        std::erase_if(unlockInfo.showUnlockTypes, notAMode);
        const size_t dropped = count - unlockInfo.unlockTypes.size() - unlockInfo.showUnlockTypes.size();
        if (dropped > 0)
            engine::Log::Warning(std::string("UnlockGameTypeController: the stored \"") +
                                 CommonDataManager::KEY_UNLOCKGAMEINFO + "\" names " +
                                 std::to_string(dropped) +
                                 " game types that are no puzzle mode; they are dropped");
        return;
    }
    // Kept aside, so the next store does not destroy what the player bought unseen.
    const std::string aside = std::string(CommonDataManager::KEY_UNLOCKGAMEINFO) + "_corrupt";
    common.SaveValue<std::string>(aside, text);
    engine::Log::Error(std::string("UnlockGameTypeController: the stored \"") +
                       CommonDataManager::KEY_UNLOCKGAMEINFO + "\" is not a record (" + error +
                       "); it is kept under \"" + aside + "\" and read as empty");
}

void UnlockGameTypeController::OnEnable() {
    Messenger<GameType>::AddListener<MessageDefines::OnUnlockGame>(this,
                                                                   &UnlockGameTypeController::OnUnlockGame);
    Messenger<>::AddListener<MessageDefines::OnSettlementAddCount>(
        this, &UnlockGameTypeController::OnSettlementAddCount);
}

void UnlockGameTypeController::OnDisable() {
    Messenger<GameType>::RemoveListener<MessageDefines::OnUnlockGame>(
        this, &UnlockGameTypeController::OnUnlockGame);
    Messenger<>::RemoveListener<MessageDefines::OnSettlementAddCount>(
        this, &UnlockGameTypeController::OnSettlementAddCount);
}

bool UnlockGameTypeController::IsUnlock(GameType gameType) const {
    if (Contains(defaultOpenTypes, gameType)) return true;
    auto it = passUnlockConditionDict.find(gameType);
    // The threshold is inclusive: a type set to 20 opens once the settled count is 20. A type
    // without an entry falls through to the bought list.
    if (it != passUnlockConditionDict.end() && SettlementController::Instance()->GetCount() >= it->second)
        return true;
    return Contains(unlockInfo.unlockTypes, gameType);
}

void UnlockGameTypeController::AddUnlockGameType(GameType gameType) {
    // A type already bought returns here, so the list holds it once and nothing is written.
    if (Contains(unlockInfo.unlockTypes, gameType)) return;
    unlockInfo.unlockTypes.push_back(gameType);
    Store();
    // Save comes after Store so that the flush includes the new purchase.
    engine::PlayerPrefs::Save();
}

void UnlockGameTypeController::OnUnlockGame(GameType unlockType) {
    // Default types have no unlock effect to wait for. For others a repeated announcement keeps a
    // single entry, though the record is written again.
    if (Contains(defaultOpenTypes, unlockType)) return;
    if (!Contains(unlockInfo.showUnlockTypes, unlockType)) unlockInfo.showUnlockTypes.push_back(unlockType);
    Store();
}

void UnlockGameTypeController::ClearShowUnlockEffectType() {
    unlockInfo.showUnlockTypes.clear();
    Store();
}

// Gives 0 for a type without a threshold, the same answer as for a threshold of 0.
int UnlockGameTypeController::GetPassUnlockLevelNum(GameType gt) const {
    auto it = passUnlockConditionDict.find(gt);
    return it == passUnlockConditionDict.end() ? 0 : it->second;
}

void UnlockGameTypeController::Store() const {
    CommonDataManager::Instance().SetUnlockGameInfo(unlockInfo.ToJson());
}
