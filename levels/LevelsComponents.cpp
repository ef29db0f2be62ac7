#include "levels/LevelsComponents.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "levels/home/HomePlayGameButton.h"
#include "levels/home/LastPlayWindow.h"
#include "levels/home/StartWindow.h"
#include "levels/select/LevelIndexButton.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleButton.h"
#include "levels/select/LevelStyleWindow.h"
#include "levels/unlock/UnlockShopPage.h"
#include "levels/unlock/UnlockStagePage.h"

void RegisterLevelsComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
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
    });
}
