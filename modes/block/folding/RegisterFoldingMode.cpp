/*
 * Makes the folding mode known to the layout registry, once per process, and to the level
 * catalogue, on each call.
 */
#include "modes/block/folding/RegisterFoldingMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/block/folding/FloadingLevelManager.h"
#include "modes/block/folding/FlodingBlock.h"
#include "modes/block/folding/FlodingManager.h"
#include "modes/block/folding/FlodingTipHand.h"

void RegisterFoldingMode() {
    static std::once_flag once;
    // A caller arriving while another is inside call_once waits for it, so on return the three
    // components are in the registry for both.
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<FlodingManager>("FlodingManager");
        R::Register<FlodingBlockTouch>("FlodingBlockTouch");
        R::Register<FlodingTipHand>("FlodingTipHand");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<FloadingLevelManager>(GameType::FlodingGame,
                                                          LevelStyleManager::FLOADING_GAME_LEVEL);
}
