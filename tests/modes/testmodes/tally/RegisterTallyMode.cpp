#include "tests/modes/testmodes/tally/RegisterTallyMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "tests/modes/testmodes/tally/TallyBoardView.h"

void RegisterTallyMode() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::ComponentRegistry::Register<testmodes::tally::TallyBoardView>("TallyBoardView");
    });
}
