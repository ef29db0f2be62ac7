#pragma once
// The framework's device services answered by the device-bridge facade: a share goes to the
// facade's shareContent (the fixed share page, then the share-success hook), a vibration to
// its Vibrate.
#include "framework/utils/DeviceServices.h"

namespace tarvolen {

class DeviceBridgeServices : public IDeviceServices {
public:
    void ShareContent(const engine::platform::ShareRequest& content) override;
    void Vibrate(int64_t milliseconds, int32_t max) override;
};

// The backend's registration, called by the game's boot: puts the facade behind the framework's
// device services and registers the consent dialog for layouts.
void RegisterDeviceBridgeServices();

}  // namespace tarvolen
