#pragma once
// Stand-in for the AppsFlyer SDK: its start with a developer key and an app id, the conversion
// (attribution) data it then delivers to a receiver, and rich in-app events with a value map.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/SdkCallLog.h"

namespace engine::platform {

// Where the SDK delivers its messages; any member may be empty. Conversion data is a JSON
// object text; nullopt is a delivery without any text.
struct ConversionReceiver {
    std::function<void(const std::optional<std::string>&)> didReceiveConversionData;
    std::function<void(const std::string&)> didReceiveConversionDataWithError;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

class AppsFlyerSdk {
public:
    virtual ~AppsFlyerSdk() = default;

    virtual void Start(const std::string& devKey, const std::string& appId, ConversionReceiver receiver) = 0;
    virtual void TrackRichEvent(const std::string& eventName, const SdkParams& values) = 0;

    // The SDK the game uses; a DesktopAppsFlyerSdk until one is set (null restores a fresh one).
    static AppsFlyerSdk& Instance();
    static void SetInstance(std::shared_ptr<AppsFlyerSdk> sdk);
};

// Records every call ("Start" with "appId"; "TrackRichEvent:<name>" with the values) and never
// reaches a network. The developer key is not recorded. Conversion data comes only when told:
// `conversionData` set before Start is delivered on the first frame after it, and Deliver
// sends one on the next frame (tests and the cheat panel steer it). Deliveries always come on a
// later frame than the call, on the main thread, as the SDK's do.
class DesktopAppsFlyerSdk : public AppsFlyerSdk, public SdkCallLog {
public:
    // What Start delivers; none by default (an install whose attribution never arrives).
    std::optional<std::string> conversionData;

    void Start(const std::string& devKey, const std::string& appId, ConversionReceiver receiver) override;
    void TrackRichEvent(const std::string& eventName, const SdkParams& values) override {
        Record("TrackRichEvent:" + eventName, values);
    }

    bool Started() const { return m_started; }
    // Delivers `data` (nullopt: a delivery without text) to the receiver of the last Start on
    // the next frame; before any Start it is dropped and answers false.
    bool Deliver(std::optional<std::string> data);
    bool DeliverError(std::string error);

private:
    bool m_started = false;
    std::shared_ptr<ConversionReceiver> m_receiver;
};

}  // namespace engine::platform
