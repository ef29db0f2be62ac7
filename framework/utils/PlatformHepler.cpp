/*
 * Forwards shares to the services registered at the moment of the call and runs delayed actions as
 * coroutines.
 */
#include "framework/utils/PlatformHepler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/utils/DeviceServices.h"

void PlatformHepler::Awake() {
    if (engine::GameObject* go = engine::GameObject::FindByName("Platform_oc"))
        engine::GameObject::DontDestroyOnLoad(go);
}

void PlatformHepler::ShareContent(const engine::platform::ShareRequest& content) {
    auto services = tarvolen::DeviceServices::Get();
    if (!services) {
        engine::Log::Error("PlatformHepler: no device services are registered; the share is dropped");
        return;
    }
    services->ShareContent(content);
}

// The action is taken by value so that the coroutine owns it throughout the wait; an empty one is
// skipped.
engine::Task PlatformHepler::DelayAction(std::function<void()> action, float delay) {
    co_await engine::Seconds(delay);
    if (action) action();
}
