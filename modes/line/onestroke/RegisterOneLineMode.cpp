/*
 * Hooks the one-stroke mode into the engine and the catalogue: its component types are registered
 * under the names given here once per process, its level list on every call.
 */
#include "modes/line/onestroke/RegisterOneLineMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/blocks/LineBlocksComponents.h"
#include "modes/line/onestroke/OneLineBlock.h"
#include "modes/line/onestroke/OneLineBlockInput.h"
#include "modes/line/onestroke/OneLineBlockManager.h"
#include "modes/line/onestroke/OneLineLevelManager.h"
#include "modes/line/onestroke/OneLine_line.h"

void RegisterOneLineMode() {
    RegisterLineBlocksComponents();
    static std::once_flag once;
    // When several threads call in together, one runs this body and the others wait until it has
    // finished, so none goes on with half the types registered.
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<OneLineBlock>("OneLineBlock");
        R::Register<OneLine_line>("OneLine_line");
        R::Register<OneLineBlockInput>("OneLineBlockInput");
        R::Register<OneLineBlockManager>("OneLineBlockManager");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<OneLineLevelManager>(GameType::OneLineGame,
                                                         LevelStyleManager::ONELINE_GAME_LEVEL);
}
