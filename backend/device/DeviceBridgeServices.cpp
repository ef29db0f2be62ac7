#include "backend/device/DeviceBridgeServices.h"

#include <memory>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"

namespace tarvolen {

void DeviceBridgeServices::ShareContent(const engine::platform::ShareRequest& content) {
    QuonDeviceCommonInfoFetcher::shareContent(content);
}

void DeviceBridgeServices::Vibrate(int64_t milliseconds, int32_t max) {
    QuonDeviceCommonInfoFetcher::Vibrate(milliseconds, max);
}

void RegisterDeviceBridgeServices() {
    DeviceServices::Set(std::make_shared<DeviceBridgeServices>());
}

}  // namespace tarvolen
