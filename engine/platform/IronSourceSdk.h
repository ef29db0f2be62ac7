#pragma once
// Stand-in for the ironSource SDK: initialised with the app key for its ad units, it loads
// rewarded videos by itself and reports through events on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdNetworkStandIn.h"

namespace engine::platform {

struct IronSourceEvents {
    std::function<void(const std::string& placement)> rewarded;
    std::function<void(const std::string& error)> showFailed;
    std::function<void()> closed;
    std::function<void()> ended;
    std::function<void()> clicked;
    std::function<void(bool available)> availabilityChanged;
};

class IronSourceSdk {
public:
    virtual ~IronSourceSdk() = default;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void SetEvents(IronSourceEvents events) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    // The SDK the game uses; a DesktopIronSource until one is set (null restores a fresh one).
    static IronSourceSdk& Instance();
    static void SetInstance(std::shared_ptr<IronSourceSdk> sdk);
};

// Records "Init" (adUnits), "SetConsent", "OnApplicationPause", "ShowRewardedVideo"; the key is
// kept in appKey, never recorded.
class DesktopIronSource : public IronSourceSdk, public AdNetworkStandIn {
public:
    DesktopIronSource() : AdNetworkStandIn(false) {}
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void SetConsent(bool consent) override;
    void OnApplicationPause(bool paused) override;
    void SetEvents(IronSourceEvents events) override { m_events = std::move(events); }
    bool IsRewardedVideoAvailable() const override { return fill; }
    void ShowRewardedVideo() override;

    std::string appKey;

private:
    IronSourceEvents m_events;
};

}  // namespace engine::platform
