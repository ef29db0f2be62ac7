/*
 * Hands the framework's share and vibration calls on to the static device facade and, at boot,
 * installs that adapter and registers two layout components.
 */
#include "backend/device/DeviceBridgeServices.h"

#include <memory>
#include <mutex>

#include "backend/device/GDPRManager.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "engine/layout/ComponentRegistry.h"

namespace tarvolen {

void DeviceBridgeServices::ShareContent(const engine::platform::ShareRequest& content) {
    QuonDeviceCommonInfoFetcher::shareContent(content);
}

void DeviceBridgeServices::Vibrate(int64_t milliseconds, int32_t max) {
    QuonDeviceCommonInfoFetcher::Vibrate(milliseconds, max);
}

void RegisterDeviceBridgeServices() {
    DeviceServices::Set(std::make_shared<DeviceBridgeServices>());
    // A repeated call installs a fresh service object, but the component names are registered just
    // once.
    static std::once_flag once;
    std::call_once(once, [] {
        using R = engine::ComponentRegistry;
        R::Register<GDPRDialog>("GDPRDialog");
        R::Register<Demo>("Demo");
    });
}

}  // namespace tarvolen
