/*
 * Connects the reward classes to the rest of the game. It registers the window and view components
 * under the names layouts use, then hands callbacks to the hint button, the level flow and the
 * data sync, so those reach the wallets and daily tasks through plain functions. Most callbacks
 * fetch their manager when called, not at registration.
 */
#include "rewards/RegisterRewards.h"

#include <mutex>

#include "backend/sync/NetLinkManager.h"
#include "engine/layout/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "framework/widgets/TipItemController.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/PlayRoads.h"
#include "rewards/AchievementController.h"
#include "rewards/AchievementWindow.h"
#include "rewards/CashPanelWindow.h"
#include "rewards/GoldManager.h"
#include "rewards/GoldWithNumberView.h"
#include "rewards/ItemManager.h"
#include "rewards/LeftTimeView.h"
#include "rewards/NextLeftTimeController.h"
#include "rewards/RewardWindow.h"

namespace {

// A won task level marks the game type's task done; a task has no next level.
PlayRoad DailyTaskRoad() {
    return {
        .finish =
            [](LevelStyleManager&, const LevelSolved& solved) {
                // Reports the task of the solved level's game type to the achievement controller.
                AchievementController::Instance()->ChangeTaskState(solved.gameType, 1, true);
            },
        .next = nullptr,
        .titleLevel = nullptr,
    };
}

}  // namespace

void RegisterRewards() {
    static std::once_flag once;
    // Later calls return without registering again, and a call from another thread waits until the
    // first has finished. If the body throws, the flag stays unset and the next call runs it
    // again.
    std::call_once(once, [] {
        RegisterFrameworkComponents();
        engine::ComponentRegistry::Register<RewardWindow>("RewardWindow", "BaseUIWindow");
        engine::ComponentRegistry::Register<CashPanelWindow>("CashPanelWindow", "BaseUIWindow");
        engine::ComponentRegistry::Register<AchievementWindow>("AchievementWindow", "BaseUIWindow");
        // The countdowns the daily features' windows share.
        engine::ComponentRegistry::Register<LeftTimeView>("LeftTimeView");
        engine::ComponentRegistry::Register<GoldWithNumberItem>("GoldWithNumberItem");
        engine::ComponentRegistry::Register<GoldWithNumberView>("GoldWithNumberView");
        engine::ComponentRegistry::Register<NextLeftTimeController>("NextLeftTimeController");
        engine::ComponentRegistry::Register<TimeButton>("TimeButton");
        TipItemController::SetItemCountSource([] { return ItemManager::Instance()->GetItemCount(); });
        // The result of TakeOffGold goes back to the caller, so a false means nothing was spent
        // and the purchase must not go ahead. The item spender below follows the same rule.
        FeatureHooks::SetGoldSpender([](int32_t gold) { return GoldManager::Instance()->TakeOffGold(gold); });
        FeatureHooks::SetItemSpender(
            [](int32_t items) { return ItemManager::Instance()->TakeOffItem(items); });
        FeatureHooks::SetTaskMarkQuery([] { return AchievementController::Instance()->NeedShowNewIcon(); });
        PlayRoads::Register(PlayType::Task, DailyTaskRoad());
        // Taken by reference, so the assignments below reach the shared hooks; a copy would be
        // lost at the end of this function.
        auto& sync = NetLinkManager::GetHooks();
        sync.initAchieveDataFromLocal = [] { AchievementController::Instance()->InitAchieveDataFromLocal(); };
        sync.newDayTasks = [] { AchievementController::Instance()->InitAchieveDataFromStr("", true); };
    });
}
