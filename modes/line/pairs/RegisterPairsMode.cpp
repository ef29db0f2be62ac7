#include "modes/line/pairs/RegisterPairsMode.h"

#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/blocks/LineBlocksComponents.h"
#include "modes/line/pairs/SquareLevelManager.h"

void RegisterPairsMode() {
    RegisterLineBlocksComponents();
    // A second call registers the same again. Not behind a once: tests empty the catalogue's
    // list of modes between cases.
    LevelStyleManager::RegisterMode<SquareLevelManager>(GameType::LineGame,
                                                        LevelStyleManager::LINE_GAME_LEVEL);
}
