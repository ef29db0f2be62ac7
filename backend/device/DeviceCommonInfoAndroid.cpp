/*
 * Passes device questions and actions on to the native bridge, mostly as direct calls. The
 * advertising id takes a longer way: StartFetch requests it, the callback stores it, and
 * AdvertiseId returns what was stored. Sharing also waits for an answer, which may then run the
 * share-success hook.
 */
#include "backend/device/DeviceCommonInfoAndroid.h"

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "engine/core/Log.h"

namespace tarvolen {

void DeviceCommonInfoAndroid::StartFetch(QuonDeviceFetchResult resultHandler) {
    // The callback captures the shared holder by value and not this object, so a late answer still
    // has a place to write if the object is gone.
    bool unsupported = Bridge().RequestAdvertisingId(
        [stored = advertiseId, resultHandler](const std::string& id, bool trackingEnabled,
                                              const std::string& error) {
            // The id itself stays out of the log.
            engine::Log::Info(std::string("advertisingId ") + (id.empty() ? "(empty)" : "(received)") + " " +
                              (trackingEnabled ? "True" : "False") + " " + error);
            *stored = id;
            // Reports true even for an empty id or an error text, so true means the fetch has
            // ended, not that an id exists.
            if (resultHandler) resultHandler(true);
        });
    // A true return is answered here, so the caller is not left waiting; the stored id is not
    // touched on this path.
    if (unsupported && resultHandler) resultHandler(true);
}

std::string DeviceCommonInfoAndroid::CountryCode() {
    return Bridge().CountryCode();
}
int DeviceCommonInfoAndroid::TimeZone() {
    return Bridge().TimeZone();
}
std::string DeviceCommonInfoAndroid::DeviceId() {
    return Bridge().DeviceId();
}
std::string DeviceCommonInfoAndroid::DeviceModel() {
    return Bridge().DeviceModel();
}
std::string DeviceCommonInfoAndroid::OSTypeVersion() {
    return Bridge().OSTypeVersion();
}
std::optional<std::string> DeviceCommonInfoAndroid::Carrier() {
    return Bridge().Carrier();
}
std::string DeviceCommonInfoAndroid::DeviceSavedUserName() {
    return Bridge().DeviceSavedUserName();
}
std::string DeviceCommonInfoAndroid::LocalGroup() {
    return Bridge().LocalGroup();
}

void DeviceCommonInfoAndroid::shareContent(const ShareContent&) {
    ShareContent fixed;
    fixed.linkUrl = QuonDeviceCommonInfoFetcher::SharePageUrl();
    Bridge().Share(fixed, [](const engine::platform::ShareResult& result) {
        if (result.cancelled || !result.error.empty() || !result.postId.empty()) return;
        // The hook is looked up when the share answers, so one set after the share began is still
        // used.
        if (const auto& handler = QuonDeviceCommonInfoFetcher::ShareSuccessHandler()) handler();
    });
}

void DeviceCommonInfoAndroid::toEmail() {
    Bridge().CallNative("toEmall", {});
}
void DeviceCommonInfoAndroid::showToast(const std::string& text) {
    Bridge().ShowToast(text);
}
void DeviceCommonInfoAndroid::vibrate(int64_t milliseconds, int32_t max) {
    Bridge().Vibrate(milliseconds, max);
}
void DeviceCommonInfoAndroid::vibrateCanel() {
    Bridge().VibrateCancel();
}
void DeviceCommonInfoAndroid::Quit() {
    Bridge().Quit();
}

}  // namespace tarvolen
