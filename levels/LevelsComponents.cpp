#include "levels/LevelsComponents.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "levels/home/StartWindow.h"

void RegisterLevelsComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterFrameworkComponents();
        using R = engine::ComponentRegistry;
        R::Register<StartWindow>("StartWindow", "BaseUIWindow");
    });
}
