/*
 * Makes the jigsaw known to the rest of the program: its components go into the layout registry
 * under the names that layouts use, and its level manager is registered for the Jigsaw game type.
 * The component part runs once per process, while the shared block views and the level list are
 * registered at each call.
 */
#include "modes/block/jigsaw/RegisterJigsawMode.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutProps.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/block/jigsaw/CustomMeshImage.h"
#include "modes/block/jigsaw/JigsawBlock.h"
#include "modes/block/jigsaw/JigsawController.h"
#include "modes/block/jigsaw/JigsawInput.h"
#include "modes/block/jigsaw/JigsawLevelManager.h"
#include "modes/block/jigsaw/JigsawShadow.h"
#include "modes/block/views/BlockViewsComponents.h"

void RegisterJigsawMode() {
    RegisterBlockViewsComponents();
    static std::once_flag once;
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<CustomMeshImage>("CustomMeshImage", [](CustomMeshImage& m, engine::LayoutProps& p) {
            engine::Color c = m.color();
            if (p.Get("color", c)) m.SetColor(c);
            bool b = true;
            if (p.Get("raycastTarget", b)) m.SetRaycastTarget(b);
            std::string path;
            // A texture property that is present but empty takes the picture away; when Get
            // returns false, the setter is skipped and the image keeps what it has.
            if (p.Get("texture", path)) m.SetTexture(path.empty() ? nullptr : engine::Texture2D::Load(path));
        });
        R::Register<JigsawBlock>("JigsawBlock");
        R::Register<JigsawShadow>("JigsawShadow");
        R::Register<JigsawInput>("JigsawInput");
        R::Register<JigsawController>("JigsawController");
    });
    // Not behind the once: tests empty the catalogue's list of modes between cases.
    LevelStyleManager::RegisterMode<JigsawLevelManager>(GameType::Jigsaw,
                                                        LevelStyleManager::JIGSAW_GAME_LEVEL);
}
