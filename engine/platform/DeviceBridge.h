#pragma once
// Stand-in for the phone's native side: device facts and a few native
// services. The game reaches it only through this interface; the desktop
// build answers from the machine, tests use the recording bridge.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct ShareRequest {
    std::string imageUrl, linkUrl, title, content, quote, referenceTxt;
};

// How a share ended: cancelled by the player, an error text (empty: none), the post id.
struct ShareResult {
    bool cancelled = false;
    std::string error;
    std::string postId;
};

class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;

    virtual std::string CountryCode() = 0;
    virtual int TimeZone() = 0;
    virtual std::string DeviceId() = 0;
    virtual std::string DeviceModel() = 0;
    virtual std::string OSTypeVersion() = 0;
    // Null where the device has none.
    virtual std::optional<std::string> Carrier() = 0;
    virtual std::string DeviceSavedUserName() = 0;
    virtual std::string LocalGroup() = 0;
    // The engine's own identifier of this device (not the native side's DeviceId).
    virtual std::string UniqueIdentifier() = 0;
    // The system language as a two-letter code ("en").
    virtual std::string LanguageCode() = 0;

    // Asks for the advertising id. `unsupported` true: the request cannot be
    // made here and the callback is not called. Otherwise the callback runs
    // later on the main thread with (id, trackingEnabled, errorText).
    using AdIdCallback = std::function<void(const std::string&, bool, const std::string&)>;
    virtual bool RequestAdvertisingId(AdIdCallback callback) = 0;

    virtual void OpenUrl(const std::string& url) = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void Vibrate(int64_t milliseconds, int max) = 0;
    virtual void VibrateCancel() = 0;
    virtual void Quit() = 0;
    virtual void OpenStorePage() = 0;
    // Shares a link; `onDone` (may be empty) runs on the main thread when the share ends.
    using ShareCallback = std::function<void(const ShareResult&)>;
    virtual void Share(const ShareRequest& request, ShareCallback onDone) = 0;
    void Share(const ShareRequest& request) { Share(request, nullptr); }
    // A named call into the native side with text arguments (test buttons);
    // answers the native result text.
    virtual std::string CallNative(const std::string& method, const std::vector<std::string>& args) = 0;

    // The bridge the game uses; a RecordingDeviceBridge until one is set.
    static DeviceBridge& Instance();
    static void SetInstance(std::shared_ptr<DeviceBridge> bridge);
};

// Records every call and answers what it was told. Used by tests and as the
// default so nothing ever reaches a real service by accident.
class RecordingDeviceBridge : public DeviceBridge {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    std::string countryCode = "US";
    int timeZone = 8;
    std::string deviceId = "desktop-device";
    std::string deviceModel = "Desktop";
    std::string osVersion = "1.0";
    std::optional<std::string> carrier;
    std::string savedUserName;
    std::string localGroup = "0";
    std::string uniqueIdentifier = "desktop-unique-id";
    std::string languageCode = "en";
    bool adIdSupported = true;
    std::string nativeAnswer;

    std::string CountryCode() override { return countryCode; }
    int TimeZone() override { return timeZone; }
    std::string DeviceId() override { return deviceId; }
    std::string DeviceModel() override { return deviceModel; }
    std::string OSTypeVersion() override { return osVersion; }
    std::optional<std::string> Carrier() override { return carrier; }
    std::string DeviceSavedUserName() override { return savedUserName; }
    std::string LocalGroup() override { return localGroup; }
    std::string UniqueIdentifier() override { return uniqueIdentifier; }
    std::string LanguageCode() override { return languageCode; }
    bool RequestAdvertisingId(AdIdCallback callback) override;
    // Answers a pending advertising-id request (tests decide when).
    void AnswerAdvertisingId(const std::string& id, bool tracking, const std::string& error);

    void OpenUrl(const std::string& url) override { Record("OpenUrl", {url}); }
    void ShowToast(const std::string& text) override { Record("ShowToast", {text}); }
    void Vibrate(int64_t ms, int max) override {
        Record("Vibrate", {std::to_string(ms), std::to_string(max)});
    }
    void VibrateCancel() override { Record("VibrateCancel", {}); }
    void Quit() override { Record("Quit", {}); }
    void OpenStorePage() override { Record("OpenStorePage", {}); }
    using DeviceBridge::Share;
    void Share(const ShareRequest& r, ShareCallback onDone) override {
        Record("Share", {r.imageUrl, r.linkUrl, r.title, r.content, r.quote, r.referenceTxt});
        if (onDone) m_pendingShare.push_back(std::move(onDone));
    }
    // Ends the pending shares with this result (tests decide when).
    void AnswerShare(const ShareResult& result);
    std::string CallNative(const std::string& method, const std::vector<std::string>& args) override {
        Record("CallNative:" + method, args);
        return nativeAnswer;
    }

    const std::vector<Call>& Calls() const { return m_calls; }
    size_t CountOf(const std::string& method) const;
    void ClearCalls() { m_calls.clear(); }

protected:
    void Record(std::string method, std::vector<std::string> args) {
        m_calls.push_back({std::move(method), std::move(args)});
    }

private:
    std::vector<Call> m_calls;
    std::vector<AdIdCallback> m_pendingAdId;
    std::vector<ShareCallback> m_pendingShare;
};

}  // namespace engine::platform
