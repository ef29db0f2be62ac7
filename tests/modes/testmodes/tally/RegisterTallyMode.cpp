/*
 * Registers the tally board view once per process under the name layouts use, and its level
 * manager on each call.
 */
#include "tests/modes/testmodes/tally/RegisterTallyMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "tests/modes/testmodes/tally/TallyBoardView.h"
#include "tests/modes/testmodes/tally/TallyLevelManager.h"

void RegisterTallyMode() {
    static std::once_flag once;
    // Later calls skip this lambda, while the catalogue registration below still runs again.
    std::call_once(once, [] {
        engine::ComponentRegistry::Register<testmodes::tally::TallyBoardView>("TallyBoardView");
    });
    // Outside the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<testmodes::tally::TallyLevelManager>(
        GameType::FillGame, testmodes::tally::TallyLevelManager::CATALOGUE_ASSET);
}
