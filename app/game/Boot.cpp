#include "app/game/Boot.h"

#include "backend/device/DeviceBridgeServices.h"
#include "engine/anim/AnimLayouts.h"
#include "engine/audio/AudioLayouts.h"
#include "engine/ui/Layouts.h"
#include "framework/FrameworkComponents.h"
#include "levels/LevelsComponents.h"
#include "modes/line/fill/RegisterFillMode.h"
#include "modes/line/hitline/RegisterHitLineMode.h"
#include "modes/line/onestroke/RegisterOneLineMode.h"
#include "modes/line/pairs/RegisterPairsMode.h"
#include "rewards/RewardsComponents.h"

namespace game {

void RegisterGameLibraries() {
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
}

Showcase* Boot() {
    RegisterGameLibraries();
    return Showcase::Launch();
}

}  // namespace game
