#pragma once
// The platform helper: sharing through the device bridge and a delayed-action task.
#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "engine/platform/DeviceBridge.h"
#include "framework/singleton/MonoSingleton.h"

class PlatformHepler : public MonoSingleton<PlatformHepler> {
public:
    void Init() {}
    // Hands the share record to the device bridge's share operation (DeviceServices).
    void ShareContent(const engine::platform::ShareRequest& content);
    void ShareImg(const std::string&) {}
    void ShareImgSuccessCallback(const std::string&) {}
    void ShareImgFailCallback(const std::string&) {}

    // A task that waits `delay` seconds of game time, then runs `action`; the caller starts it.
    engine::Task DelayAction(std::function<void()> action, float delay);

protected:
    // Keeps the scene object "Platform_oc" across scene loads.
    void Awake() override;
};
