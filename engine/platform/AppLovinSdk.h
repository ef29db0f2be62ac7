#pragma once
// Stand-in for the AppLovin SDK: started with the SDK key, it loads rewarded ads and preloads
// interstitials by zone and tells how they went in text messages ("LOADEDREWARDED",
// "HIDDENINTER", ...) to the scene object registered as its listener. The messages arrive off
// the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/AdNetworkStandIn.h"

namespace engine::platform {

class AppLovinSdk {
public:
    virtual ~AppLovinSdk() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetHasUserConsent(const std::string& consent) = 0;
    // The scene object that receives the messages.
    virtual void SetUnityAdListener(const std::string& objectName) = 0;
    virtual void LoadRewardedInterstitial(const std::string& zone) = 0;
    virtual bool IsIncentInterstitialReady(const std::string& zone) const = 0;
    virtual void ShowRewardedInterstitial(const std::string& zone) = 0;
    virtual void PreloadInterstitial(const std::string& zone) = 0;
    virtual bool HasPreloadedInterstitial(const std::string& zone) const = 0;
    virtual void ShowInterstitial(const std::string& zone) = 0;

    // How messages reach scene objects: (object name, message). Set by the engine side that
    // owns the object.
    virtual void SetMessageSink(
        std::function<void(const std::string& objectName, const std::string& msg)> sink) = 0;

    // The SDK the game uses; a DesktopAppLovin until one is set (null restores a fresh one).
    static AppLovinSdk& Instance();
    static void SetInstance(std::shared_ptr<AppLovinSdk> sdk);
};

// Records every call by its name (zone, object or consent as parameters); the key is kept in
// sdkKey, never recorded. Messages sent while no listener is set are lost.
class DesktopAppLovin : public AppLovinSdk, public AdNetworkStandIn {
public:
    DesktopAppLovin() : AdNetworkStandIn(true) {}
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override { Record("InitializeSdk", {}); }
    void SetHasUserConsent(const std::string& consent) override;
    void SetUnityAdListener(const std::string& objectName) override;
    void LoadRewardedInterstitial(const std::string& zone) override;
    bool IsIncentInterstitialReady(const std::string& zone) const override;
    void ShowRewardedInterstitial(const std::string& zone) override;
    void PreloadInterstitial(const std::string& zone) override;
    bool HasPreloadedInterstitial(const std::string& zone) const override;
    void ShowInterstitial(const std::string& zone) override;
    void SetMessageSink(std::function<void(const std::string&, const std::string&)> sink) override;

    // Sends a message as the SDK would (tests).
    void Send(const std::string& msg);

    std::string sdkKey;

private:
    // Read when a message fires: the listener is registered after the first load.
    struct Route {
        std::string listener;
        std::function<void(const std::string&, const std::string&)> sink;
    };
    std::shared_ptr<Route> m_route = std::make_shared<Route>();
    std::map<std::string, bool> m_rewarded;
    std::map<std::string, bool> m_inter;
};

}  // namespace engine::platform
