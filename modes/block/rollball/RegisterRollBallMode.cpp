/*
 * Binds the component names to their classes once per process, under a flag that also makes
 * concurrent first callers wait, and hands the mode's level list to the catalogue on every call.
 */
#include "modes/block/rollball/RegisterRollBallMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/block/rollball/RollBallBlock.h"
#include "modes/block/rollball/RollBallController.h"
#include "modes/block/rollball/RollBallLevelManager.h"

void RegisterRollBallMode() {
    static std::once_flag once;
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<RollBallBlock>("RollBallBlock");
        R::Register<RollBallController>("RollBallController");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<RollBallLevelManager>(GameType::RollBall,
                                                          LevelStyleManager::ROLLBALL_GAME_LEVEL);
}
