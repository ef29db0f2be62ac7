#include "modes/line/blocks/LineBlocksComponents.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "modes/line/blocks/SquareBlockInput.h"

void RegisterLineBlocksComponents() {
    // Each line mode that uses the relay calls this; the registry wants one registration.
    static std::once_flag once;
    std::call_once(once, [] { engine::ComponentRegistry::Register<SquareBlockInput>("SquareBlockInput"); });
}
