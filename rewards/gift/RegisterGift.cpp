/*
 * Registers the gift window once, after the general reward registration it builds on; further
 * calls do nothing.
 */
#include "rewards/gift/RegisterGift.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "rewards/RegisterRewards.h"
#include "rewards/gift/GiftWindow.h"

void RegisterGift() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterRewards();
        engine::ComponentRegistry::Register<GiftWindow>("GiftWindow", "BaseUIWindow");
    });
}
