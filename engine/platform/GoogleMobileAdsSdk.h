#pragma once
// Stand-in for the Google Mobile Ads SDK: one rewarded-video object for the process, and
// interstitial objects of which each load needs a new one. Its events arrive off the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdNetworkStandIn.h"

namespace engine::platform {

struct GoogleAdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
};

// Unset handlers are not called.
struct GoogleAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;   // rewarded only
    std::function<void()> rewarded;  // rewarded only
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

class GoogleRewardBasedVideo {
public:
    virtual ~GoogleRewardBasedVideo() = default;
    virtual void SetEvents(GoogleAdEvents events) = 0;
    virtual void LoadAd(const GoogleAdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class GoogleInterstitialAd {
public:
    virtual ~GoogleInterstitialAd() = default;
    virtual void SetEvents(GoogleAdEvents events) = 0;
    virtual void LoadAd(const GoogleAdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class GoogleMobileAdsSdk {
public:
    virtual ~GoogleMobileAdsSdk() = default;
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    virtual GoogleRewardBasedVideo& RewardBasedVideo() = 0;
    virtual std::shared_ptr<GoogleInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;

    // The SDK the game uses; a DesktopGoogleMobileAds until one is set (null restores a fresh one).
    static GoogleMobileAdsSdk& Instance();
    static void SetInstance(std::shared_ptr<GoogleMobileAdsSdk> sdk);
};

// Records "Initialize", "LoadRewarded" (adUnit, keywords, testDevices), "ShowRewarded",
// "CreateInterstitial" (adUnit), "LoadInterstitial", "ShowInterstitial", "DestroyInterstitial".
// A load fills while `fill` is on; a loaded ad stays ready only while `fill` stays on.
class DesktopGoogleMobileAds : public GoogleMobileAdsSdk, public AdNetworkStandIn {
public:
    DesktopGoogleMobileAds();
    ~DesktopGoogleMobileAds() override;
    void SetiOSAppPauseOnBackground(bool pause) override;
    void Initialize(const std::string& appId) override;
    GoogleRewardBasedVideo& RewardBasedVideo() override;
    std::shared_ptr<GoogleInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    std::string appId;

private:
    class Rewarded;
    class Interstitial;
    std::unique_ptr<Rewarded> m_rewarded;
};

}  // namespace engine::platform
