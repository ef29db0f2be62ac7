#pragma once
// Stand-in for the Audience Network SDK: a rewarded-video or interstitial ad object per
// placement and load, registered with a scene object. It calls back on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdNetworkStandIn.h"

namespace engine::platform {

// Unset handlers are not called.
struct FanAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> showFailed;  // rewarded only
    std::function<void()> complete;    // rewarded only: the video was watched to its end
    std::function<void()> closed;
    std::function<void()> impression;
    std::function<void()> click;
};

class FanAd {
public:
    virtual ~FanAd() = default;
    virtual const std::string& PlacementId() const = 0;
    virtual void SetEvents(FanAdEvents events) = 0;
    virtual void Register(const std::string& objectName) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsValid() const = 0;
    virtual bool Show() = 0;
    virtual void Dispose() = 0;
};

class AudienceNetworkSdk {
public:
    virtual ~AudienceNetworkSdk() = default;
    virtual std::shared_ptr<FanAd> CreateRewardedVideoAd(const std::string& placementId) = 0;
    virtual std::shared_ptr<FanAd> CreateInterstitialAd(const std::string& placementId) = 0;

    // The SDK the game uses; a DesktopAudienceNetwork until one is set (null restores a fresh one).
    static AudienceNetworkSdk& Instance();
    static void SetInstance(std::shared_ptr<AudienceNetworkSdk> sdk);
};

// Records "CreateRewardedVideoAd" / "CreateInterstitialAd" (placement), "Register" (object),
// "LoadAd", "Show" and "Dispose" (placement, kind).
class DesktopAudienceNetwork : public AudienceNetworkSdk, public AdNetworkStandIn {
public:
    DesktopAudienceNetwork() : AdNetworkStandIn(false) {}
    std::shared_ptr<FanAd> CreateRewardedVideoAd(const std::string& placementId) override;
    std::shared_ptr<FanAd> CreateInterstitialAd(const std::string& placementId) override;

private:
    class Ad;
};

}  // namespace engine::platform
