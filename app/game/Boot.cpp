#include "app/game/Boot.h"

#include "engine/anim/AnimLayouts.h"
#include "engine/audio/AudioLayouts.h"
#include "engine/ui/Layouts.h"
#include "framework/FrameworkComponents.h"

namespace game {

void RegisterGameLibraries() {
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    RegisterFrameworkComponents();
}

Showcase* Boot() {
    RegisterGameLibraries();
    return Showcase::Launch();
}

}  // namespace game
