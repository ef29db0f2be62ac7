/*
 * Ties the level flow to the layout system and to the code below it. It enters each window and
 * button class in the component registry under the name a layout uses, then hands callbacks to the
 * rate prompt and the device bridge. Those callbacks look up the trigger controller and the UI
 * manager when they run, so registering touches neither of them.
 */
#include "levels/LevelsComponents.h"

#include <limits>
#include <mutex>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/rating/RateAppWindow.h"
#include "engine/layout/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "framework/ui/UIManager.h"
#include "levels/home/HomePlayGameButton.h"
#include "levels/home/LastPlayWindow.h"
#include "levels/home/StartWindow.h"
#include "levels/play/SettlementWindow.h"
#include "levels/play/SquareBlockPlayWindow.h"
#include "levels/select/LevelIndexButton.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleButton.h"
#include "levels/select/LevelStyleWindow.h"
#include "levels/settings/LanguageWindow.h"
#include "levels/settings/SettingWindow.h"
#include "levels/settlement/TriggerController.h"
#include "levels/tutorial/GuidanceUIPanel.h"
#include "levels/unlock/UnlockShopPage.h"
#include "levels/unlock/UnlockStagePage.h"

void RegisterLevelsComponents() {
    static std::once_flag once;
    // A second thread that calls this during the first run waits until it has finished, so no
    // caller returns with half the names registered.
    std::call_once(once, [] {
        // The framework's own registration runs first, so a caller of this function does not have
        // to make that call separately.
        RegisterFrameworkComponents();
        using R = engine::ComponentRegistry;
        R::Register<HomePlayGameButton>("HomePlayGameButton");
        R::Register<StartWindow>("StartWindow", "BaseUIWindow");
        R::Register<LevelStyleWindow>("LevelStyleWindow", "BaseUIWindow");
        R::Register<LevelStyleButton>("LevelStyleButton");
        R::Register<LevelIndexWindow>("LevelIndexWindow", "BaseUIWindow");
        R::Register<LevelIndexButton>("LevelIndexButton");
        R::Register<UnlockShopPage>("UnlockShopPage", "BaseUIWindow");
        R::Register<UnlockStagePage>("UnlockStagePage", "BaseUIWindow");
        R::Register<LastPlayWindow>("LastPlayWindow", "BaseUIWindow");
        R::Register<GuidanceUIPanel>("GuidanceUIPanel", "BaseUIWindow");
        // One class for every mode's page; each page type has its own layout.
        R::Register<SquareBlockPlayWindow>("SquareBlockPlayWindow", "BaseUIWindow");
        R::Register<SettlementWindow>("SettlementWindow", "BaseUIWindow");
        R::Register<RateAppWindow>("RateAppWindow", "BaseUIWindow");
        // The rate prompt's press is paced here: the trip to the store pays on return, once.
        auto& pacing = RateAppWindow::GetPacing();
        // This only raises the flag. Unlike countRate below, it does not save the day model.
        pacing.markGoneToStore = [] { TriggerController::Instance()->goto_RateApp = true; };
        pacing.countRate = [] {
            TriggerController* trigger = TriggerController::Instance();
            // The count stops at 2147483647, because one more would overflow. The day model is
            // saved even when the count stays put.
            if (trigger->GameDay_model.rateApp_time < std::numeric_limits<int32_t>::max())
                ++trigger->GameDay_model.rateApp_time;
            trigger->SaveDayModel();
        };
        R::Register<SettingWindow>("SettingWindow", "BaseUIWindow");
        R::Register<LanguageWindow>("LanguageWindow", "BaseUIWindow");
        // A share that ended well pays on the settlement window, made if it is not yet.
        tarvolen::QuonDeviceCommonInfoFetcher::SetShareSuccessHandler([] {
            // If no window comes back, the share ends here without a reward.
            if (auto* w = UIManager::Instance()->GetUIWindow<SettlementWindow>(UIWindowType::Settlement_Page))
                w->SuccessSare();
        });
    });
}
