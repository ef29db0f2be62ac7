#include "modes/line/hitline/RegisterHitLineMode.h"

#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/hitline/HitLineLevelManager.h"

void RegisterHitLineMode() {
    // Not behind a once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<HitLineLevelManager>(GameType::RollingGame,
                                                         LevelStyleManager::ROLLING_GAME_LEVEL);
}
