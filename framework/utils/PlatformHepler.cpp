#include "framework/utils/PlatformHepler.h"

#include "engine/core/GameObject.h"

void PlatformHepler::Awake() {
    if (engine::GameObject* go = engine::GameObject::FindByName("Platform_oc"))
        engine::GameObject::DontDestroyOnLoad(go);
}

void PlatformHepler::ShareContent(const engine::platform::ShareRequest& content) {
    engine::platform::DeviceBridge::Instance().Share(content);
}

engine::Task PlatformHepler::DelayAction(std::function<void()> action, float delay) {
    co_await engine::Seconds(delay);
    if (action) action();
}
