/*
 * Brings the game up in three moves: component registration for all libraries, scene registration,
 * then the load of the loading scene. Later progress is not returned from here; ReachedHome asks
 * the GameController for it.
 */
#include "app/game/Boot.h"

#include <mutex>

#include "app/game/GMHelper.h"
#include "app/game/GMWindow.h"
#include "app/game/GameController.h"
#include "app/game/GameScenes.h"
#include "app/game/LoadingProcessController.h"
#include "backend/device/DeviceBridgeServices.h"
#include "engine/anim/AnimLayouts.h"
#include "engine/audio/AudioLayouts.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Layouts.h"
#include "framework/FrameworkComponents.h"
#include "levels/LevelsComponents.h"
#include "modes/block/escape/RegisterEscapeMode.h"
#include "modes/line/fill/RegisterFillMode.h"
#include "modes/line/hitline/RegisterHitLineMode.h"
#include "modes/line/onestroke/RegisterOneLineMode.h"
#include "modes/line/pairs/RegisterPairsMode.h"
#include "rewards/AchievementController.h"
#include "rewards/RewardsComponents.h"

namespace game {

namespace {

// The start-up pieces and the cheat panel, which stand above every library.
void RegisterGameComponents() {
    // One flag for the whole process, so a second boot neither registers these names again nor
    // sets the achievement query twice.
    static std::once_flag once;
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<LoadingProcessController>("LoadingProcessController");
        // The second name is the window's base class, matching GMWindow's declaration.
        R::Register<GMWindow>("GMWindow", "BaseUIWindow");
        R::Register<GMHelper>("GMHelper");
        // The daily tasks wait for the end of loading; the loading scene tells.
        AchievementController::SetLoadingOverQuery([] { return LoadingProcessController::LoadingOver(); });
    });
}

}  // namespace

void RegisterGameLibraries() {
    // The engine's own sets come before the framework, and the game's own pieces last, because
    // they stand on everything above them.
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    RegisterFrameworkComponents();
    // The framework shares and vibrates through the backend's device-bridge facade.
    tarvolen::RegisterDeviceBridgeServices();
    RegisterLevelsComponents();
    RegisterFillMode();
    RegisterHitLineMode();
    RegisterRewardsComponents();
    RegisterPairsMode();
    RegisterOneLineMode();
    RegisterEscapeMode();
    RegisterGameComponents();
}

LoadingProcessController* Boot() {
    RegisterGameLibraries();
    // The scenes have to be known before LoadScene asks for one by name.
    RegisterGameScenes();
    engine::SceneManager::LoadScene(LOADING_SCENE);
    // Read only after the load, as the controller comes with the loading scene.
    return LoadingProcessController::Instance();
}

bool ReachedHome() {
    auto* controller = engine::GameObject::FindObjectOfType<GameController>();
    // Without a GameController in the scene the answer is false, so this can be polled from the
    // first frame on.
    return controller && controller->MainWindowsShown();
}

}  // namespace game
