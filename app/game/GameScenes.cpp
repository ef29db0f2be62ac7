/*
 * Ties each scene name to the callback that runs for its scene; the loading one instantiates its
 * layout and logs an error, without throwing, when that yields nothing.
 */
#include "app/game/GameScenes.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Layouts.h"
#include "framework/ui/ScenesManager.h"

namespace game {

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(LOADING_SCENE, [](engine::Scene&) {
        if (!engine::Layouts::Instantiate(LOADING_LAYOUT))
            engine::Log::Error(std::string("The loading scene's layout \"") + LOADING_LAYOUT +
                               "\" cannot be made");
    });
    engine::SceneManager::RegisterScene(ScenesDefine::MAIN, [](engine::Scene&) {});
}

}  // namespace game
