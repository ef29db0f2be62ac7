/*
 * Enters the mode's components by name in the component registry and its level manager in the
 * catalogue. The names are entered once per process, while the physics and catalogue registrations
 * are called every time.
 */
#include "modes/block/hexfill/RegisterHexFillMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "engine/physics2d/Physics2DLayouts.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/block/hexfill/MovingSixBlockImage.h"
#include "modes/block/hexfill/SixBlock.h"
#include "modes/block/hexfill/SixBlockManager.h"
#include "modes/block/hexfill/SixBlocksRequirement.h"
#include "modes/block/hexfill/SixFillController.h"
#include "modes/block/hexfill/SixFillLevelManager.h"
#include "modes/block/hexfill/SixMovingBlocks.h"
#include "modes/block/hexfill/SixRequirement.h"

void RegisterHexFillMode() {
    // This runs on every call, so it has to bear being repeated.
    engine::RegisterPhysics2DComponents();
    static std::once_flag once;
    // If two threads arrive together, one enters the names and the other waits until it is done,
    // so neither goes on with half a list.
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<SixFillController>("SixFillController");
        R::Register<SixBlockManager>("SixBlockManager");
        R::Register<SixBlock>("SixBlock");
        R::Register<SixBlocksRequirement>("SixBlocksRequirement");
        R::Register<SixRequirement>("SixRequirement");
        R::Register<SixMovingBlocks>("SixMovingBlocks");
        R::Register<MovingSixBlockImage>("MovingSixBlockImage");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<SixFillLevelManager>(GameType::SixFillGame,
                                                         LevelStyleManager::SIXFILL_GAME_LEVEL);
}
