#pragma once
// The native services the framework asks of the device (sharing, vibration). They belong to
// the backend's device-bridge facade, which stands above this library, so the facade fills
// this in when the game boots (RegisterDeviceBridgeServices in backend/device).
#include <cstdint>
#include <memory>

#include "engine/platform/DeviceBridge.h"

namespace tarvolen {

class IDeviceServices {
public:
    virtual ~IDeviceServices() = default;
    virtual void ShareContent(const engine::platform::ShareRequest& content) = 0;
    virtual void Vibrate(int64_t milliseconds, int32_t max) = 0;
};

class DeviceServices {
public:
    // Replaces the services in use; null takes them away.
    static void Set(std::shared_ptr<IDeviceServices> services);
    // The services in use; null until the boot has set them (callers log and skip the call).
    static std::shared_ptr<IDeviceServices> Get();
};

}  // namespace tarvolen
