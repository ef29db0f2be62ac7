#pragma once
// Stand-in for the AppsFlyer SDK's in-app events: a rich event with a value map.
#include <memory>
#include <string>

#include "engine/platform/SdkCallLog.h"

namespace engine::platform {

class AppsFlyerSdk {
public:
    virtual ~AppsFlyerSdk() = default;

    virtual void TrackRichEvent(const std::string& eventName, const SdkParams& values) = 0;

    // The SDK the game uses; a DesktopAppsFlyerSdk until one is set (null restores a fresh one).
    static AppsFlyerSdk& Instance();
    static void SetInstance(std::shared_ptr<AppsFlyerSdk> sdk);
};

// Records every call ("TrackRichEvent:<name>" with the values) and never reaches a network.
class DesktopAppsFlyerSdk : public AppsFlyerSdk, public SdkCallLog {
public:
    void TrackRichEvent(const std::string& eventName, const SdkParams& values) override {
        Record("TrackRichEvent:" + eventName, values);
    }
};

}  // namespace engine::platform
