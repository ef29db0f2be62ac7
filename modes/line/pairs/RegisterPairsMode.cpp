/*
 * Makes the pairs mode available: the shared line block components first, then its own four
 * component types, then its level list under GameType::LineGame. A repeated call runs the shared
 * registration and the catalogue entry again, but not the component block.
 */
#include "modes/line/pairs/RegisterPairsMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/blocks/LineBlocksComponents.h"
#include "modes/line/pairs/SquareBlock.h"
#include "modes/line/pairs/SquareBlockBrush.h"
#include "modes/line/pairs/SquareBlockManager.h"
#include "modes/line/pairs/SquareLevelManager.h"
#include "modes/line/pairs/SquareLevelScoreController.h"

void RegisterPairsMode() {
    RegisterLineBlocksComponents();
    static std::once_flag once;
    // Later calls skip this block, and a concurrent first caller waits until it has run.
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<SquareBlock>("SquareBlock");
        R::Register<SquareBlockBrush>("SquareBlockBrush");
        R::Register<SquareBlockManager>("SquareBlockManager");
        R::Register<SquareLevelScoreController>("SquareLevelScoreController");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<SquareLevelManager>(GameType::LineGame,
                                                        LevelStyleManager::LINE_GAME_LEVEL);
}
