#include "modes/line/fill/RegisterFillMode.h"

#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/fill/FillLevelManger.h"

void RegisterFillMode() {
    // Not behind a once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<FillLevelManger>(GameType::FillGame, LevelStyleManager::FILL_GAME_LEVEL);
}
