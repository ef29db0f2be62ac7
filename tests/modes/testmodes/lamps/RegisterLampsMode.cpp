/*
 * Does two registrations with different lifetimes: the row view's component name once per process,
 * the level manager on each call.
 */
#include "tests/modes/testmodes/lamps/RegisterLampsMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "tests/modes/testmodes/lamps/LampsLevelManager.h"
#include "tests/modes/testmodes/lamps/LampsRowView.h"

void RegisterLampsMode() {
    // The static flag lasts across calls, and call_once makes concurrent first callers wait until
    // the component is registered.
    static std::once_flag once;
    std::call_once(
        once, [] { engine::ComponentRegistry::Register<testmodes::lamps::LampsRowView>("LampsRowView"); });
    // Outside the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<testmodes::lamps::LampsLevelManager>(
        GameType::LineGame, testmodes::lamps::LampsLevelManager::CATALOGUE_ASSET);
}
