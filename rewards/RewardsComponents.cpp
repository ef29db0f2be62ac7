/*
 * Registers the reward windows under the names layouts use and connects the framework's hint
 * button to the item wallet. The framework's components are registered first, and the once flag
 * makes repeated calls harmless.
 */
#include "rewards/RewardsComponents.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkComponents.h"
#include "framework/widgets/TipItemController.h"
#include "rewards/CashPanelWindow.h"
#include "rewards/ItemManager.h"
#include "rewards/RewardWindow.h"

void RegisterRewardsComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterFrameworkComponents();
        engine::ComponentRegistry::Register<RewardWindow>("RewardWindow", "BaseUIWindow");
        engine::ComponentRegistry::Register<CashPanelWindow>("CashPanelWindow", "BaseUIWindow");
        // Passed as a callback, so ItemManager is asked for the count when it is needed, not
        // during registration.
        TipItemController::SetItemCountSource([] { return ItemManager::Instance()->GetItemCount(); });
    });
}
