#pragma once
// Stand-in for the app-events side of the Facebook SDK: whether the SDK is initialised, the
// app-activation call, and app events with an optional value to sum and a parameter map.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/SdkCallLog.h"

namespace engine::platform {

class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                             const SdkParams& parameters) = 0;

    // The SDK the game uses; a DesktopFacebookSdk until one is set (null restores a fresh one).
    static FacebookSdk& Instance();
    static void SetInstance(std::shared_ptr<FacebookSdk> sdk);
};

// Records every call ("ActivateApp"; "LogAppEvent:<name>" with the parameters, and the value
// to sum as "valueToSum" when given) and never reaches a network. It reports itself
// initialised only when told so (tests and the cheat panel steer it).
class DesktopFacebookSdk : public FacebookSdk, public SdkCallLog {
public:
    bool initialized = false;

    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { Record("ActivateApp", {}); }
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const SdkParams& parameters) override;
};

}  // namespace engine::platform
