/*
 * Makes the escape mode's components known to the layouts and its level list known to the
 * catalogue, after registering the shared block view components.
 */
#include "modes/block/escape/RegisterEscapeMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/block/escape/EscapeGuideHand.h"
#include "modes/block/escape/EscapeLevelManager.h"
#include "modes/block/escape/EscapeManager.h"
#include "modes/block/views/BlockViewsComponents.h"

void RegisterEscapeMode() {
    RegisterBlockViewsComponents();
    static std::once_flag once;
    // A second thread that arrives during the first call waits here until both components are
    // registered.
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<EscapeManager>("EscapeManager");
        R::Register<EscapeGuideHand>("EscapeGuideHand");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<EscapeLevelManager>(GameType::EscapeGame,
                                                        LevelStyleManager::ESCAPE_GAME_LEVEL);
}
