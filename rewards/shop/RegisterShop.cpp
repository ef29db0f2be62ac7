/*
 * Makes MallWindow available to layouts by name, once per process, after the shared reward
 * registrations have run.
 */
#include "rewards/shop/RegisterShop.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "rewards/RegisterRewards.h"
#include "rewards/shop/MallWindow.h"

void RegisterShop() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterRewards();
        engine::ComponentRegistry::Register<MallWindow>("MallWindow", "BaseUIWindow");
    });
}
