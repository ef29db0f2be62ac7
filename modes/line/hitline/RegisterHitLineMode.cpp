/*
 * Hooks the hit-line mode into two registries: four components, each under its string name, once
 * per process, and the level manager for RollingGame on every call.
 */
#include "modes/line/hitline/RegisterHitLineMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/hitline/HitLineBlock.h"
#include "modes/line/hitline/HitLineController.h"
#include "modes/line/hitline/HitLineInput.h"
#include "modes/line/hitline/HitLineLevelManager.h"
#include "modes/line/hitline/HitLinePaint.h"

void RegisterHitLineMode() {
    static std::once_flag once;
    // Threads that call at the same time wait here until the first has registered the components,
    // so none goes on with half of them.
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<HitLineBlock>("HitLineBlock");
        R::Register<HitLinePaint>("HitLinePaint");
        R::Register<HitLineController>("HitLineController");
        R::Register<HitLineInput>("HitLineInput");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<HitLineLevelManager>(GameType::RollingGame,
                                                         LevelStyleManager::ROLLING_GAME_LEVEL);
}
