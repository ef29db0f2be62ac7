#pragma once
// The device information of the phone build: every native call goes to the
// platform's native bridge (engine::platform::DeviceBridge, which stands for
// the app's "com.tarvolen.venda.DeviceInfoBridge" class).
#include <memory>

#include "backend/device/IDeviceCommonInfo.h"

namespace tarvolen {

class DeviceCommonInfoAndroid : public IDeviceCommonInfo {
public:
    static constexpr const char* androidDeviceInfoBridgeClassName = "com.tarvolen.venda.DeviceInfoBridge";

    void StartFetch(QuonDeviceFetchResult resultHandler) override;
    std::string CountryCode() override;
    int TimeZone() override;
    std::string DeviceId() override;
    std::optional<std::string> AdvertiseId() override { return *advertiseId; }
    std::string LocalizedModel() override { return ""; }
    std::string DeviceModel() override;
    std::string OSTypeVersion() override;
    bool IsDeviceOutOfControl() override { return false; }
    std::string Platform() override { return "Android"; }
    std::string NewtworkConfig() override { return ""; }
    std::optional<std::string> Carrier() override;
    std::string DeviceSavedUserName() override;
    void DeleteUserFromDevice() override {}
    std::string LocalGroup() override;
    // Shares the fixed share page; the record itself is not read.
    void shareContent(const ShareContent& content) override;
    void toEmail() override;
    void showToast(const std::string& text) override;
    void vibrate(int64_t milliseconds, int32_t max) override;
    void vibrateCanel() override;
    void Quit() override;

private:
    static engine::platform::DeviceBridge& Bridge() { return engine::platform::DeviceBridge::Instance(); }

    // The last fetched id; none until a fetch answered. Shared with a fetch still running.
    std::shared_ptr<std::optional<std::string>> advertiseId = std::make_shared<std::optional<std::string>>();
};

}  // namespace tarvolen
