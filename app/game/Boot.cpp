#include "app/game/Boot.h"

#include <mutex>

#include "app/game/GMHelper.h"
#include "app/game/GMWindow.h"
#include "app/game/GameController.h"
#include "app/game/GameScenes.h"
#include "app/game/LoadingProcessController.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "rewards/AchievementController.h"

namespace game {

void RegisterGameComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<LoadingProcessController>("LoadingProcessController");
        R::Register<GMWindow>("GMWindow", "BaseUIWindow");
        R::Register<GMHelper>("GMHelper");
        // The daily tasks wait for the end of loading; the loading scene tells.
        AchievementController::SetLoadingOverQuery([] { return LoadingProcessController::LoadingOver(); });
    });
}

LoadingProcessController* Boot() {
    RegisterGameLibraries();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(LOADING_SCENE);
    return LoadingProcessController::Instance();
}

bool ReachedHome() {
    auto* controller = engine::GameObject::FindObjectOfType<GameController>();
    return controller && controller->MainWindowsShown();
}

}  // namespace game
