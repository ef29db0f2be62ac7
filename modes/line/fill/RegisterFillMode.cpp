/*
 * Makes the fill mode known to the program: the shared line components first, then the two fill
 * components once per process, then the level list on each call.
 */
#include "modes/line/fill/RegisterFillMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/blocks/LineBlocksComponents.h"
#include "modes/line/fill/FillBlock.h"
#include "modes/line/fill/FillLevelManger.h"
#include "modes/line/fill/FillManager.h"

void RegisterFillMode() {
    RegisterLineBlocksComponents();
    static std::once_flag once;
    // A second thread arriving here waits until both names are registered.
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<FillBlock>("FillBlock");
        R::Register<FillManager>("FillManager");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<FillLevelManger>(GameType::FillGame, LevelStyleManager::FILL_GAME_LEVEL);
}
