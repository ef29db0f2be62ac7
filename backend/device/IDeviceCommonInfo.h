#pragma once
// Device facts and native services, as the game asks for them. Implementations:
// DeviceCommonInfoAndroid (over the platform's native bridge) and
// DeviceCommonInfoVendaEditor (fixed answers).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/DeviceBridge.h"

namespace tarvolen {

// Called when a device-information fetch ends.
using QuonDeviceFetchResult = std::function<void(bool success)>;

// The record the sharing callers fill: imageUrl, linkUrl, title, content, quote, referenceTxt.
using ShareContent = engine::platform::ShareRequest;

class IDeviceCommonInfo {
public:
    virtual ~IDeviceCommonInfo() = default;

    virtual void StartFetch(QuonDeviceFetchResult resultHandler) = 0;
    virtual std::string CountryCode() = 0;
    virtual int TimeZone() = 0;
    virtual std::string DeviceId() = 0;
    // None until a fetch has answered.
    virtual std::optional<std::string> AdvertiseId() = 0;
    virtual std::string LocalizedModel() = 0;
    virtual std::string DeviceModel() = 0;
    virtual std::string OSTypeVersion() = 0;
    virtual bool IsDeviceOutOfControl() = 0;
    virtual std::string Platform() = 0;
    virtual std::string NewtworkConfig() = 0;
    virtual std::optional<std::string> Carrier() = 0;
    virtual std::string DeviceSavedUserName() = 0;
    virtual void DeleteUserFromDevice() = 0;
    virtual std::string LocalGroup() = 0;
    virtual void shareContent(const ShareContent& content) = 0;
    virtual void toEmail() = 0;
    virtual void showToast(const std::string& text) = 0;
    virtual void vibrate(int64_t milliseconds, int32_t max) = 0;
    virtual void vibrateCanel() = 0;
    virtual void Quit() = 0;
};

}  // namespace tarvolen
