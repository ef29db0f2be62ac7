#pragma once
// The game's one door to device facts and native services; forwards to an
// IDeviceCommonInfo (DeviceCommonInfoAndroid unless another is set).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/device/IDeviceCommonInfo.h"

namespace tarvolen {

class QuonDeviceCommonInfoFetcher {
public:
    static void StartFetch(QuonDeviceFetchResult resultHandler);
    static std::string CountryCode();
    static int TimeZone();
    static std::string DeviceId();
    static std::optional<std::string> AdvertiseId();
    static std::string LocalizedModel();
    static std::string DeviceModel();
    static std::string OSTypeVersion();
    static bool IsDeviceOutOfControl();
    static std::string Platform();
    static std::string NewtworkConfig();
    static std::optional<std::string> Carrier();
    static std::string DeviceSavedUserName();
    static void DeleteUserFromDevice();
    static std::string LocalGroup();
    static void shareContent(const ShareContent& content);
    static void showToast(const std::string& text);
    static void Vibrate(int64_t milliseconds, int32_t max);
    static void VibrateCanel();
    static void Quit();

    // Opens a mail to support with the app's version and platform in the body.
    static void toEmail();
    // The engine's URL escaping, with every "+" then written as "%20".
    static std::string MyEscapeURL(const std::string& text);

    // Settings (their values are the operator's).
    static void SetSupportEmail(std::string address);
    static std::string SupportEmail();
    static void SetSharePageUrl(std::string url);
    static std::string SharePageUrl();

    // Runs when a share ends neither cancelled nor failed and without a post id;
    // the settlement window registers its share reward here.
    static void SetShareSuccessHandler(std::function<void()> handler);
    static const std::function<void()>& ShareSuccessHandler();

    // The implementation in use; tests and the editor set their own.
    static IDeviceCommonInfo& commonInfo();
    static void SetCommonInfo(std::shared_ptr<IDeviceCommonInfo> info);
};

// The engine's URL escaping: printable ASCII stays except @&;:<>=?"'/\!#%+$,{}|^[]`,
// a space becomes "+", every other byte "%xx" (lower-case hex, UTF-8 bytes).
std::string EscapeURL(const std::string& text);

}  // namespace tarvolen
