/*
 * Registers the wheel's three component types by name, after those of the rewards they build on,
 * and does so once per process.
 */
#include "rewards/wheel/RegisterWheel.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "rewards/RegisterRewards.h"
#include "rewards/wheel/DiscspinningController.h"
#include "rewards/wheel/DiscspinningItemButton.h"
#include "rewards/wheel/DiscspinningWindow.h"

void RegisterWheel() {
    static std::once_flag once;
    // A repeated call does nothing, and one from another thread waits until the first has finished
    // registering.
    std::call_once(once, [] {
        RegisterRewards();
        engine::ComponentRegistry::Register<DiscspinningItemButton>("DiscspinningItemButton");
        engine::ComponentRegistry::Register<DiscspinningController>("DiscspinningController");
        engine::ComponentRegistry::Register<DiscspinningWindow>("DiscspinningWindow", "BaseUIWindow");
    });
}
