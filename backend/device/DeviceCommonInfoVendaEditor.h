/*
 * Answers the device interface without touching a phone: the questions get constants, except the
 * device id, which comes from the engine, and the actions do nothing. No state is kept, so a fetch
 * changes none of the answers.
 */
#pragma once
// Fixed answers for runs without a phone (the editor).
#include "backend/device/IDeviceCommonInfo.h"

namespace tarvolen {

class DeviceCommonInfoVendaEditor : public IDeviceCommonInfo {
public:
    static constexpr const char* kTestAdvertiseId = "0f8e1c2d3b4a59687766554433221100";
    static constexpr const char* kTestUserName = "5f3e.com.tarvolen.venda";

    // The handler runs before StartFetch returns, so a caller must have its own state ready before
    // the call.
    void StartFetch(QuonDeviceFetchResult resultHandler) override {
        if (resultHandler) resultHandler(true);
    }
    std::string CountryCode() override { return "US"; }
    int TimeZone() override { return 8; }
    // The engine's own identifier of the device.
    std::string DeviceId() override { return engine::platform::DeviceBridge::Instance().UniqueIdentifier(); }
    // Available without a fetch, unlike the phone build, where one has to answer first.
    std::optional<std::string> AdvertiseId() override { return kTestAdvertiseId; }
    std::string LocalizedModel() override { return "iPhone"; }
    std::string DeviceModel() override { return "Black001"; }
    std::string OSTypeVersion() override { return "11.2"; }
    bool IsDeviceOutOfControl() override { return false; }
    std::string Platform() override { return "iOS"; }
    std::string NewtworkConfig() override { return "Without_NetHelper"; }
    std::optional<std::string> Carrier() override { return std::nullopt; }
    std::string DeviceSavedUserName() override { return kTestUserName; }
    void DeleteUserFromDevice() override {}
    std::string LocalGroup() override { return "0"; }
    // Nothing is shared, so no share-success hook runs from here either.
    void shareContent(const ShareContent&) override {}
    void toEmail() override {}
    void showToast(const std::string&) override {}
    void vibrate(int64_t, int32_t) override {}
    void vibrateCanel() override {}
    void Quit() override {}
};

}  // namespace tarvolen
